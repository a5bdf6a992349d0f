#pragma once
#include "xxx/frame/audio/audio_buffer.h"

namespace xxx {

// A whole Ogg Vorbis file decoded into one 16-bit buffer.
class OggBuffer : public AudioBuffer {
public:
    // With `localize`, `name` is a sound name mapped to the language's Ogg file; else an asset path.
    OggBuffer(const std::string& name, bool localize);
    void load() override;

    bool localize;
};

}  // namespace xxx
