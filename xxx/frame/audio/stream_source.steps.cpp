#include "xxx/frame/audio/stream_source.h"

#include "engine/base/log.h"
#include "engine/core/scheduler.h"
#include "xxx/frame/audio/buffer_data.h"
#include "xxx/frame/audio/ogg_memory.h"

namespace xxx {

// The streaming of one play in steps on the main loop: a scheduler hook tops the queue up every
// frame. It decodes only as many chunks as buffers have been played (all of them when the stream
// starts), which is far less than a frame's time; the 32 queued buffers hold about 0.7 s of
// 44100 Hz stereo sound, so a steady frame rate never lets the queue run dry. The loop rule and
// the pause and stop handling are those of the streaming thread, but done at the call (the control
// side runs on this thread), so they need no frame; a next pass is queued behind the end of the
// last one instead of after its play-out, which would leave up to a frame of silence.
struct StreamSource::Streamer {
    OggVorbis_File file{};
    bool fileOpen = false;
    int format = 0;
    int rate = 0;
    int section = 0;
    bool decoded = false;
    bool sourcePaused = false;
    // Played since the streaming began, or since it ran dry.
    bool started = false;
    int hookId = 0;

    // One frame's work; the stream may be over (and this streamer gone) afterwards.
    static void step(StreamSource& source);
    // Acts on the stop, pause and volume settings; false when the stream is over (and this
    // streamer gone).
    static bool control(StreamSource& source);
    // Opens the next pass through the file; false when the bytes are no Ogg Vorbis stream.
    static bool openPass(StreamSource& source);
    // Queues decoded chunks into free buffers, from one pass into the next while the loop rule
    // asks for more; closes the file at its end.
    static void fill(StreamSource& source);
    // At the end of a pass: closes the file and opens it again when another pass is due.
    static bool nextPass(StreamSource& source);
    static void play(StreamSource& source);
    // Deletes the played buffers of the queue.
    static void dropProcessed(StreamSource& source);
    static void end(StreamSource& source);
};

void StreamSource::StreamerDeleter::operator()(Streamer* streamer) const {
    delete streamer;
}

bool StreamSource::startStreaming() {
    streamer_.reset(new Streamer());
    alGenSources(1, &sourceId);
    appliedVolume = 1.0f;
    streamer_->hookId = engine::Scheduler::shared()->addHook([this](float) { Streamer::step(*this); });
    if (!Streamer::openPass(*this)) {
        Streamer::end(*this);
        return true;  // started and over at once, as a thread that found no sound
    }
    Streamer::fill(*this);
    return true;
}

void StreamSource::awaitEnd() {
    if (streamer_) Streamer::end(*this);
}

void StreamSource::applyControls() {
    if (streamer_) Streamer::control(*this);
}

bool StreamSource::Streamer::openPass(StreamSource& source) {
    Streamer& self = *source.streamer_;
    if (!source.fileData) return false;  // said when the file was read
    if (!openOggMemory(source.fileData, source.fileSize, &self.file)) {
        engine::log("StreamSource: not an Ogg Vorbis file \"%s\"", source.fileName.c_str());
        return false;
    }
    oggFormat(&self.file, &self.format, &self.rate);
    self.fileOpen = true;
    self.section = 0;
    self.decoded = false;
    return true;
}

void StreamSource::Streamer::dropProcessed(StreamSource& source) {
    while (source.sourceInt(AL_BUFFERS_PROCESSED) > 0) {
        alSourceUnqueueBuffers(source.sourceId, 1, &source.bufferId);
        alDeleteBuffers(1, &source.bufferId);
    }
}

void StreamSource::Streamer::fill(StreamSource& source) {
    Streamer& self = *source.streamer_;
    char chunk[kChunkBytes];
    // A source that ran dry (frames far apart) has played its whole queue: it starts again with a
    // new one, not with the old sound.
    if (self.started && source.sourceState() == AL_STOPPED) {
        dropProcessed(source);
        self.started = false;
    }
    for (;;) {
        bool full = source.sourceInt(AL_BUFFERS_QUEUED) >= kQueuedBuffers;
        if (full) {
            if (source.sourceState() != AL_PLAYING) play(source);
            if (source.sourceInt(AL_BUFFERS_PROCESSED) == 0) return;
        }
        long n = ov_read(&self.file, chunk, kChunkBytes, 0, 2, 1, &self.section);
        // The end of the file, or a decode error: the pass ends either way.
        if (n <= 0) {
            if (!nextPass(source)) break;
            continue;
        }
        self.decoded = true;
        source.applyVolume();
        if (full) {
            alSourceUnqueueBuffers(source.sourceId, 1, &source.bufferId);
        } else {
            alGenBuffers(1, &source.bufferId);
        }
        fillBuffer(source.bufferId, self.format, chunk, static_cast<size_t>(n), self.rate);
        alSourceQueueBuffers(source.sourceId, 1, &source.bufferId);
    }
    // Play out the rest; a file of fewer chunks than the queue holds starts here.
    if (source.sourceState() != AL_PLAYING) play(source);
}

bool StreamSource::Streamer::nextPass(StreamSource& source) {
    Streamer& self = *source.streamer_;
    ov_clear(&self.file);
    self.fileOpen = false;
    // A pass that played nothing would make an endless stream spin through the file.
    if (!self.decoded) {
        engine::log("StreamSource: no sound in \"%s\"", source.fileName.c_str());
        return false;
    }
    int left = source.loops;
    bool again = left < 0 || (left > 0 && source.loops.fetch_sub(1) - 1 != 0);
    return again && openPass(source);
}

void StreamSource::Streamer::play(StreamSource& source) {
    alSourcePlay(source.sourceId);
    source.streamer_->started = true;
}

bool StreamSource::Streamer::control(StreamSource& source) {
    Streamer& self = *source.streamer_;
    if (source.stopped) {
        end(source);
        return false;
    }
    source.applyVolume();
    if (source.paused) {
        if (!self.sourcePaused) alSourcePause(source.sourceId);
        self.sourcePaused = true;
    } else if (self.sourcePaused) {
        alSourcePlay(source.sourceId);
        self.sourcePaused = false;
    }
    return true;
}

void StreamSource::Streamer::step(StreamSource& source) {
    if (!control(source) || source.paused) return;
    Streamer& self = *source.streamer_;
    if (self.fileOpen) {
        fill(source);
    } else if (source.sourceState() != AL_PLAYING) {
        end(source);
    }
}

void StreamSource::Streamer::end(StreamSource& source) {
    Streamer& self = *source.streamer_;
    if (self.fileOpen) ov_clear(&self.file);
    engine::Scheduler::shared()->removeHook(self.hookId);
    source.releaseSource();
    source.streamer_.reset();
}

}  // namespace xxx
