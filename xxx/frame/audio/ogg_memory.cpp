#include "xxx/frame/audio/ogg_memory.h"

#include <AL/al.h>

#include <cstdio>

namespace xxx {

bool openOggMemory(const unsigned char* data, size_t size, OggVorbis_File* file) {
    if (!data || size == 0) return false;
    FILE* stream = fmemopen(const_cast<unsigned char*>(data), size, "rb");
    if (!stream) return false;
    if (ov_open(stream, file, nullptr, 0) < 0) {
        std::fclose(stream);  // a failed open leaves the stream to its caller
        return false;
    }
    return true;
}

void oggFormat(OggVorbis_File* file, int* format, int* rate) {
    vorbis_info* info = ov_info(file, -1);
    *format = info && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    *rate = info ? static_cast<int>(info->rate) : 0;
}

}  // namespace xxx
