/*
 * Lets vorbisfile read Ogg data from memory, and walks the Ogg pages itself to tell whether a file
 * is complete.
 */
#include "xxx/frame/audio/ogg_memory.h"

#include <AL/al.h>

#include <cstdio>
#include <cstring>

namespace xxx {

bool openOggMemory(const unsigned char* data, size_t size, OggVorbis_File* file) {
    if (!data || size == 0) return false;
    // The stream reads the caller's bytes in place, so they must outlive the decoder. The cast
    // only satisfies fmemopen's signature; "rb" never writes.
    FILE* stream = fmemopen(const_cast<unsigned char*>(data), size, "rb");
    if (!stream) return false;
    if (ov_open(stream, file, nullptr, 0) < 0) {
        std::fclose(stream);  // a failed open leaves the stream to its caller
        return false;
    }
    return true;
}

bool oggEndsWhole(const unsigned char* data, size_t size) {
    constexpr size_t kHeaderBytes = 27;
    constexpr unsigned char kEndOfStream = 0x04;
    if (!data) return false;
    size_t at = 0;
    unsigned char lastFlags = 0;
    while (at < size) {
        if (size - at < kHeaderBytes || std::memcmp(data + at, "OggS", 4) != 0) return false;
        const size_t segments = data[at + 26];
        if (size - at < kHeaderBytes + segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += data[at + kHeaderBytes + i];
        // A page is its header, a table of segment lengths and their bytes: 2 segments of 255 and
        // 10 bytes make 27 + 2 + 265 = 294, and the next page must start there.
        const size_t page = kHeaderBytes + segments + body;
        if (size - at < page) return false;
        lastFlags = data[at + 5];
        at += page;
    }
    // No bytes at all count as not whole. Otherwise the flags of the last page decide.
    return at > 0 && (lastFlags & kEndOfStream) != 0;
}

bool startsAsOgg(const unsigned char* data, size_t size) {
    return data && size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

void oggFormat(OggVorbis_File* file, int* format, int* rate) {
    // -1 asks for the current section of the stream. Without an answer the format falls back to
    // stereo and the rate to 0.
    vorbis_info* info = ov_info(file, -1);
    *format = info && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    *rate = info ? static_cast<int>(info->rate) : 0;
}

}  // namespace xxx
