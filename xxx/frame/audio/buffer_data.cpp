/*
 * Puts samples into OpenAL buffers, widening mono to stereo on the way, and reports how many bytes
 * a buffer holds.
 */
#include "xxx/frame/audio/buffer_data.h"

#include <cstring>
#include <vector>

namespace xxx {

namespace {

// Writes each sample twice in a row, so 16-bit samples A B become A A B B. An incomplete last
// sample is dropped: 5 bytes of 16-bit data give 2 samples and 8 bytes out.
std::vector<unsigned char> doubled(const void* data, size_t bytes, size_t sampleBytes) {
    const auto* in = static_cast<const unsigned char*>(data);
    size_t count = bytes / sampleBytes;
    std::vector<unsigned char> out(count * 2 * sampleBytes);
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(&out[2 * i * sampleBytes], in + i * sampleBytes, sampleBytes);
        std::memcpy(&out[(2 * i + 1) * sampleBytes], in + i * sampleBytes, sampleBytes);
    }
    return out;
}

}  // namespace

void fillBuffer(ALuint buffer, ALenum format, const void* data, size_t bytes, ALsizei rate) {
    if (format == AL_FORMAT_MONO8 || format == AL_FORMAT_MONO16) {
        size_t sampleBytes = format == AL_FORMAT_MONO8 ? 1 : 2;
        std::vector<unsigned char> stereo = doubled(data, bytes, sampleBytes);
        // The rate stays as it was, since the number of frames is unchanged; bufferSize later
        // reports the doubled bytes.
        alBufferData(buffer, sampleBytes == 1 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16, stereo.data(),
                     static_cast<ALsizei>(stereo.size()), rate);
        return;
    }
    alBufferData(buffer, format, data, static_cast<ALsizei>(bytes), rate);
}

size_t bufferSize(ALuint buffer) {
    if (buffer == 0) return 0;
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    return size > 0 ? static_cast<size_t>(size) : 0;
}

}  // namespace xxx
