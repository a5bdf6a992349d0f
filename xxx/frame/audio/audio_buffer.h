#pragma once
#include <AL/al.h>

#include <string>

namespace xxx {

// Decoded sample data of one sound in one OpenAL buffer.
class AudioBuffer {
public:
    // Makes sure the sound manager (and so the OpenAL context) exists before any buffer is made.
    explicit AudioBuffer(const std::string& name);
    virtual ~AudioBuffer();
    // Decodes the file into bufferId; bufferId stays 0 when nothing could be made.
    virtual void load() = 0;
    // Hands the OpenAL buffer to a source, which deletes it after its own voices.
    ALuint takeBufferId();

    std::string name;
    ALuint bufferId = 0;
};

}  // namespace xxx
