#include "xxx/frame/audio/stream_source.h"

#include <chrono>
#include <thread>

#include "engine/base/log.h"
#include "xxx/frame/audio/buffer_data.h"
#include "xxx/frame/audio/ogg_memory.h"
#include "xxx/frame/config/localize.h"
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

StreamSource::StreamSource(const std::string& name, int loops, bool localize)
    : Source(kStreamKind), loops(loops), fileName(name) {
    std::string path = localize ? Localize::getLocalAudio(name) : name;
    fileData = Localize::getFileData(path, &fileSize);
    if (!fileData) {
        engine::log("StreamSource: missing music file \"%s\"", path.c_str());
    } else if (startsAsOgg(fileData, fileSize) && !oggEndsWhole(fileData, fileSize)) {
        // Said once here: the file is played again and again, and each pass would say it anew. A
        // file that is no Ogg at all is said to be so when it is played.
        engine::log("StreamSource: cut-off Ogg Vorbis file \"%s\"", path.c_str());
    }
}

StreamSource::~StreamSource() {
    stopped = true;
    while (running) nap();
    delete[] fileData;
}

void StreamSource::play() {
    if (!hasContext()) return;
    if (!running || stopped) {
        while (running) nap();  // the previous thread of a stopped stream is ending
        paused = false;
        running = true;
        stopped = false;
        if (Thread::create(&StreamSource::run, this) != 0) {
            engine::log("StreamSource: cannot start the streaming thread of \"%s\"", fileName.c_str());
            stopped = true;
            running = false;
            return;
        }
    }
    if (paused) paused = false;
}

void StreamSource::stop() {
    if (running) stopped = true;
}

void StreamSource::pause() {
    if (running && !stopped) paused = true;
}

void StreamSource::resume() {
    if (running && !stopped && paused) paused = false;
}

void StreamSource::setLoop(bool loop) {
    if (loop) loops = -1;
}

bool StreamSource::isPlaying() {
    return hasContext() && running && !stopped && !paused;
}
bool StreamSource::isStopped() {
    return !hasContext() || stopped || !running;
}
bool StreamSource::isPause() {
    return hasContext() && paused;
}
void StreamSource::setFrequency(float) {}
void StreamSource::setVolume(float value) {
    volume = value;
}
float StreamSource::getVolume() {
    return volume;
}

ALint StreamSource::sourceInt(ALenum what) const {
    ALint value = 0;
    alGetSourcei(sourceId, what, &value);
    return value;
}

ALint StreamSource::sourceState() const {
    ALint state = AL_STOPPED;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    return state;
}

void* StreamSource::run(void* stream) {
    auto* source = static_cast<StreamSource*>(stream);
    alGenSources(1, &source->sourceId);
    // running and stopped were set by play before the thread started; setting them again here
    // could undo a stop that arrived in between.
    for (;;) {
        if (!source->playPass()) break;
        int left = source->loops;
        if (left > 0) {
            if (source->loops.fetch_sub(1) - 1 == 0) break;
        } else if (left == 0) {
            break;
        }
    }
    source->endThread();
    return nullptr;  // the source may be gone: endThread was the last use
}

bool StreamSource::waitWhileBusy(bool untilProcessed) {
    for (;;) {
        if (untilProcessed ? sourceInt(AL_BUFFERS_PROCESSED) > 0 : sourceState() != AL_PLAYING) return true;
        if (stopped) {
            alSourceStop(sourceId);
            return false;
        }
        if (paused) {
            alSourcePause(sourceId);
            while (paused && !stopped) nap();
            if (stopped) {
                alSourceStop(sourceId);
                return false;
            }
            alSourcePlay(sourceId);
            continue;
        }
        nap();
    }
}

bool StreamSource::playPass() {
    if (!fileData) return false;  // said when the file was read
    OggVorbis_File file;
    if (!openOggMemory(fileData, fileSize, &file)) {
        engine::log("StreamSource: not an Ogg Vorbis file \"%s\"", fileName.c_str());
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
        alSourcef(sourceId, AL_GAIN, volume);
        if (sourceInt(AL_BUFFERS_QUEUED) < kQueuedBuffers) {
            alGenBuffers(1, &bufferId);
        } else {
            if (sourceState() != AL_PLAYING) alSourcePlay(sourceId);
            if (!waitWhileBusy(true)) break;
            alSourceUnqueueBuffers(sourceId, 1, &bufferId);
        }
        fillBuffer(bufferId, format, chunk, static_cast<size_t>(n), rate);
        alSourceQueueBuffers(sourceId, 1, &bufferId);
    }
    ov_clear(&file);
    if (stopped) return false;
    // Play out the rest; a file of fewer chunks than the queue holds starts here.
    if (sourceState() != AL_PLAYING) alSourcePlay(sourceId);
    if (!waitWhileBusy(false)) return false;
    while (sourceInt(AL_BUFFERS_PROCESSED) > 0) {
        alSourceUnqueueBuffers(sourceId, 1, &bufferId);
        alDeleteBuffers(1, &bufferId);
    }
    // A pass that played nothing would make an endless stream spin through the file.
    if (!decoded) engine::log("StreamSource: no sound in \"%s\"", fileName.c_str());
    return decoded;
}

void StreamSource::endThread() {
    // Buffers still queued after a stop are released from the source and deleted with it.
    alSourceStop(sourceId);
    ALint queued = sourceInt(AL_BUFFERS_QUEUED);
    for (ALint i = 0; i < queued; ++i) {
        alSourceUnqueueBuffers(sourceId, 1, &bufferId);
        alDeleteBuffers(1, &bufferId);
    }
    alDeleteSources(1, &sourceId);
    running = false;
}

}  // namespace xxx
