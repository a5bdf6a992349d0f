/*
 * Decodes a whole file in memory and makes the OpenAL buffer only once there are samples to put in
 * it, so every early return leaves bufferId as it was. The decoder reads straight from the file's
 * bytes, so these are freed only after ov_clear, or after an open that failed.
 */
#include "xxx/frame/audio/ogg_buffer.h"

#include <vector>

#include "engine/base/log.h"
#include "xxx/frame/audio/buffer_data.h"
#include "xxx/frame/audio/ogg_memory.h"
#include "xxx/frame/config/localize.h"

namespace xxx {

namespace {
constexpr int kReadBytes = 32768;
}

OggBuffer::OggBuffer(const std::string& name, bool localize) : AudioBuffer(name), localize(localize) {}

void OggBuffer::load() {
    std::string path = localize ? Localize::getLocalAudio(name) : name;
    unsigned long size = 0;
    unsigned char* data = Localize::getFileData(path, &size);
    if (!data) return;
    OggVorbis_File file;
    if (!openOggMemory(data, size, &file)) {
        engine::log("OggBuffer: not an Ogg Vorbis file \"%s\"", path.c_str());
        delete[] data;
        return;
    }
    // Worked out now because the bytes are freed before the result is used.
    const bool whole = oggEndsWhole(data, size);
    int format = 0;
    int rate = 0;
    oggFormat(&file, &format, &rate);
    std::vector<char> samples;
    char chunk[kReadBytes];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian, 2-byte, signed samples, to match the 16-bit format
        // from oggFormat. A call may return far fewer bytes than the chunk holds, so only 0 means
        // the end.
        long n = ov_read(&file, chunk, kReadBytes, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            // A decode error drops even the samples already read, unlike a cut-off file, whose
            // samples are kept and played.
            engine::log("OggBuffer: decode error in \"%s\"", path.c_str());
            ov_clear(&file);
            delete[] data;
            return;
        }
        samples.insert(samples.end(), chunk, chunk + n);
    }
    ov_clear(&file);
    delete[] data;
    if (samples.empty()) {  // a cut-off file can open and still yield nothing
        engine::log("OggBuffer: no sound in \"%s\"", path.c_str());
        return;
    }
    // What there is plays, but the file is damaged.
    if (!whole) engine::log("OggBuffer: cut-off Ogg Vorbis file \"%s\"", path.c_str());
    alGenBuffers(1, &bufferId);
    fillBuffer(bufferId, format, samples.data(), samples.size(), rate);
}

}  // namespace xxx
