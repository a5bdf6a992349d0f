#pragma once
#include <cstdint>

#include "xxx/frame/audio/audio_buffer.h"

namespace xxx {

// The canonical 44-byte header at the start of a PCM WAV file, little-endian.
struct BasicWAVEHeader {
    char riff[4];
    uint32_t riffSize;
    char wave[4];
    char fmt[4];
    uint32_t fmtSize;
    uint16_t format;
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t bytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    char data[4];
    uint32_t dataSize;
};
static_assert(sizeof(BasicWAVEHeader) == 44, "the WAV header is 44 bytes");

// A canonical 44-byte-header PCM WAV file (8 or 16 bits) in one buffer. `name` is the asset path.
class WavBuffer : public AudioBuffer {
public:
    WavBuffer(const std::string& name, bool localize);
    void load() override;

    // The whole file, its first 44 bytes copied into `header`; null (with a log line) when the file
    // cannot be read, is shorter than the header, or its data size runs past its end. The caller
    // releases the bytes with delete[].
    unsigned char* readWAV(const std::string& path, BasicWAVEHeader* header);
    // A new OpenAL buffer of the header's data size bytes after the header; 0 for a sample size
    // other than 8 or 16 bits.
    ALuint createBufferFromWave(const unsigned char* data, const BasicWAVEHeader& header);

    bool localize;
};

}  // namespace xxx
