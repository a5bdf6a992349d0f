/*
 * Turns a PCM WAV file into one OpenAL buffer. load has readWAV fetch and check the file, hands
 * the samples behind the header to createBufferFromWave, and then releases the file bytes. A file
 * that fails the checks leaves bufferId as it was, and an unsupported sample size sets it to 0.
 */
#include "xxx/frame/audio/wav_buffer.h"

#include <cstring>

#include "engine/base/log.h"
#include "xxx/frame/audio/buffer_data.h"
#include "xxx/frame/config/localize.h"

namespace xxx {

WavBuffer::WavBuffer(const std::string& name, bool localize) : AudioBuffer(name), localize(localize) {}

unsigned char* WavBuffer::readWAV(const std::string& path, BasicWAVEHeader* header) {
    unsigned long size = 0;
    unsigned char* data = Localize::getFileData(path, &size);
    if (!data) return nullptr;
    if (size < sizeof(BasicWAVEHeader)) {
        engine::log("WavBuffer: shorter than a WAV header \"%s\"", path.c_str());
        delete[] data;
        return nullptr;
    }
    std::memcpy(header, data, sizeof(BasicWAVEHeader));
    // Subtracting from size cannot wrap, as size is at least 44 here, whereas adding 44 to a huge
    // 32-bit dataSize might. A 1044-byte file allows at most 1000 data bytes.
    if (header->dataSize > size - sizeof(BasicWAVEHeader)) {
        engine::log("WavBuffer: data runs past the end of \"%s\"", path.c_str());
        delete[] data;
        return nullptr;
    }
    return data;
}

ALuint WavBuffer::createBufferFromWave(const unsigned char* data, const BasicWAVEHeader& header) {
    ALenum format = 0;
    if (header.bitsPerSample == 8) {
        // Any channel count other than 1 is taken as stereo.
        format = header.channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
    } else if (header.bitsPerSample == 16) {
        format = header.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    } else {
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    fillBuffer(buffer, format, data + sizeof(BasicWAVEHeader), header.dataSize,
               static_cast<ALsizei>(header.samplesPerSec));
    return buffer;
}

void WavBuffer::load() {
    BasicWAVEHeader header;
    unsigned char* data = readWAV(name, &header);
    if (!data) return;
    bufferId = createBufferFromWave(data, header);
    if (bufferId == 0) {
        engine::log("WavBuffer: unsupported sample size of %u bits in \"%s\"",
                    static_cast<unsigned>(header.bitsPerSample), name.c_str());
    }
    delete[] data;
}

}  // namespace xxx
