#include "xxx/frame/audio/stream_source.h"

#include "engine/base/log.h"
#include "xxx/frame/audio/ogg_memory.h"
#include "xxx/frame/config/localize.h"

namespace xxx {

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
    // The decoder reads from fileData, so the bytes may go only after the streaming work has seen
    // the stop and ended.
    stopped = true;
    awaitEnd();
    delete[] fileData;
}

void StreamSource::play() {
    if (!hasContext()) return;
    // A paused stream is still running and not stopped, so play skips the restart and just lifts
    // the pause.
    if (!running || stopped) {
        awaitEnd();  // the previous streaming of a stopped stream is ending
        paused = false;
        // Set before the start, because an unreadable stream can end and clear running before
        // startStreaming returns.
        running = true;
        stopped = false;
        if (!startStreaming()) {
            engine::log("StreamSource: cannot start the streaming thread of \"%s\"", fileName.c_str());
            stopped = true;
            running = false;
            return;
        }
    }
    if (paused) paused = false;
}

void StreamSource::stop() {
    if (!running) return;
    stopped = true;
    applyControls();
}

void StreamSource::pause() {
    if (!running || stopped) return;
    paused = true;
    applyControls();
}

void StreamSource::resume() {
    if (!running || stopped || !paused) return;
    paused = false;
    applyControls();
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
    if (running && !stopped) applyControls();
}
float StreamSource::getVolume() {
    return volume;
}

void StreamSource::applyVolume() {
    const float wanted = volume;
    if (wanted == appliedVolume) return;
    alSourcef(sourceId, AL_GAIN, wanted);
    appliedVolume = wanted;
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

void StreamSource::releaseSource() {
    // Buffers still queued after a stop are released from the source and deleted with it.
    alSourceStop(sourceId);
    ALint queued = sourceInt(AL_BUFFERS_QUEUED);
    for (ALint i = 0; i < queued; ++i) {
        alSourceUnqueueBuffers(sourceId, 1, &bufferId);
        alDeleteBuffers(1, &bufferId);
    }
    alDeleteSources(1, &sourceId);
    // Must stay last here: in the threaded build a waiting destructor may free the object right
    // after.
    running = false;
}

}  // namespace xxx
