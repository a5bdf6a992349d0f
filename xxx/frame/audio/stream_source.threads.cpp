#include "xxx/frame/audio/stream_source.h"

#include <chrono>
#include <thread>

#include "engine/base/log.h"
#include "xxx/frame/audio/buffer_data.h"
#include "xxx/frame/audio/ogg_memory.h"
#include "xxx/frame/res/thread.h"

namespace xxx {

namespace {

// Waits poll with a short sleep: well within the playing time of one buffer (about 23 ms at
// 44100 Hz stereo, 93 ms at 22050 Hz mono), so the queue never runs dry, and no core is kept busy.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

void nap() {
    std::this_thread::sleep_for(kPollInterval);
}

}  // namespace

// One streaming thread per play; it owns the OpenAL source and buffers of the stream.
struct StreamSource::Streamer {
    // Body of the streaming thread; `stream` is the source.
    static void* run(void* stream);
    // One pass through the file; false when the stream must end (stopped, or nothing decodable).
    static bool playPass(StreamSource& source);
    // Waits for a played buffer (untilProcessed) or for the source to stop playing, handling pause
    // and stop meanwhile; false when stopped.
    static bool waitWhileBusy(StreamSource& source, bool untilProcessed);
};

void StreamSource::StreamerDeleter::operator()(Streamer* streamer) const {
    delete streamer;
}

bool StreamSource::startStreaming() {
    return Thread::create(&Streamer::run, this) == 0;
}

void StreamSource::awaitEnd() {
    while (running) nap();
}

void StreamSource::applyControls() {}  // the streaming thread polls the settings

void* StreamSource::Streamer::run(void* stream) {
    auto* source = static_cast<StreamSource*>(stream);
    alGenSources(1, &source->sourceId);
    source->appliedVolume = 1.0f;
    // running and stopped were set by play before the thread started; setting them again here
    // could undo a stop that arrived in between.
    for (;;) {
        if (!playPass(*source)) break;
        int left = source->loops;
        if (left > 0) {
            if (source->loops.fetch_sub(1) - 1 == 0) break;
        } else if (left == 0) {
            break;
        }
    }
    source->releaseSource();
    return nullptr;  // the source may be gone: releaseSource was the last use
}

bool StreamSource::Streamer::waitWhileBusy(StreamSource& source, bool untilProcessed) {
    for (;;) {
        source.applyVolume();
        if (untilProcessed ? source.sourceInt(AL_BUFFERS_PROCESSED) > 0 : source.sourceState() != AL_PLAYING)
            return true;
        if (source.stopped) {
            alSourceStop(source.sourceId);
            return false;
        }
        if (source.paused) {
            alSourcePause(source.sourceId);
            while (source.paused && !source.stopped) nap();
            if (source.stopped) {
                alSourceStop(source.sourceId);
                return false;
            }
            alSourcePlay(source.sourceId);
            continue;
        }
        nap();
    }
}

bool StreamSource::Streamer::playPass(StreamSource& source) {
    if (!source.fileData) return false;  // said when the file was read
    OggVorbis_File file;
    if (!openOggMemory(source.fileData, source.fileSize, &file)) {
        engine::log("StreamSource: not an Ogg Vorbis file \"%s\"", source.fileName.c_str());
        return false;
    }
    int format = 0;
    int rate = 0;
    oggFormat(&file, &format, &rate);
    int section = 0;
    char chunk[kChunkBytes];
    bool decoded = false;
    for (;;) {
        long n = ov_read(&file, chunk, kChunkBytes, 0, 2, 1, &section);
        if (n <= 0) break;  // end of the file, or a decode error: the pass ends either way
        decoded = true;
        source.applyVolume();
        if (source.sourceInt(AL_BUFFERS_QUEUED) < kQueuedBuffers) {
            alGenBuffers(1, &source.bufferId);
        } else {
            if (source.sourceState() != AL_PLAYING) alSourcePlay(source.sourceId);
            if (!waitWhileBusy(source, true)) break;
            alSourceUnqueueBuffers(source.sourceId, 1, &source.bufferId);
        }
        fillBuffer(source.bufferId, format, chunk, static_cast<size_t>(n), rate);
        alSourceQueueBuffers(source.sourceId, 1, &source.bufferId);
    }
    ov_clear(&file);
    if (source.stopped) return false;
    // Play out the rest; a file of fewer chunks than the queue holds starts here.
    if (source.sourceState() != AL_PLAYING) alSourcePlay(source.sourceId);
    if (!waitWhileBusy(source, false)) return false;
    while (source.sourceInt(AL_BUFFERS_PROCESSED) > 0) {
        alSourceUnqueueBuffers(source.sourceId, 1, &source.bufferId);
        alDeleteBuffers(1, &source.bufferId);
    }
    // A pass that played nothing would make an endless stream spin through the file.
    if (!decoded) engine::log("StreamSource: no sound in \"%s\"", source.fileName.c_str());
    return decoded;
}

}  // namespace xxx
