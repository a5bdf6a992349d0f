#pragma once
#include <AL/al.h>

#include <atomic>
#include <memory>
#include <string>

#include "xxx/frame/audio/source.h"

namespace xxx {

// Kind 2: a long Ogg Vorbis file (background music) decoded chunk by chunk, keeping a queue of
// small OpenAL buffers filled. The streaming runs on a thread of its own, or in steps on the main
// loop in builds without threads (stream_source.*.cpp, chosen by GAME_THREADS). The control side
// sets the atomic pause, stop, loop and volume settings; the streaming work owns every OpenAL
// object of the stream. Pause, stop and volume are heard at once in both forms: a streaming thread
// acts on them at its next poll (every 5 ms), the steps at the call itself, so they need no frame
// (none runs while the Director is paused).
class StreamSource : public Source {
public:
    static constexpr int kChunkBytes = 4096;
    static constexpr int kQueuedBuffers = 32;

    // Reads the whole compressed file now, so a missing file shows at load time. `loops` is the
    // number of passes (0 and 1: once; negative: endless).
    StreamSource(const std::string& name, int loops, bool localize);
    // Stops the stream and waits for its streaming work to end.
    ~StreamSource() override;

    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    // True: endless; false changes nothing.
    void setLoop(bool loop) override;
    bool isPlaying() override;
    bool isStopped() override;
    bool isPause() override;
    // Streams keep their pitch.
    void setFrequency(float frequency) override;
    void setVolume(float volume) override;
    float getVolume() override;

    // Whether the streaming work (a thread, or the per-frame steps) is alive.
    bool isRunning() const { return running; }
    int getLoops() const { return loops; }
    const std::string& getFileName() const { return fileName; }

private:
    // The streaming work of this build, defined with its variant.
    struct Streamer;
    struct StreamerDeleter {
        void operator()(Streamer* streamer) const;
    };
    friend struct Streamer;

    // Starts the streaming work with `running` set and `stopped` cleared; false when it cannot.
    bool startStreaming();
    // Returns once the streaming work of an earlier play has ended.
    void awaitEnd();
    // Acts on the pause, stop and volume settings now when the streaming runs on this thread; a
    // streaming thread acts on them itself.
    void applyControls();
    // Gives the source the volume setting when it changed; the streaming work's call.
    void applyVolume();
    ALint sourceState() const;
    ALint sourceInt(ALenum what) const;
    // Stops the source, deletes it with the buffers still queued, and clears `running`.
    void releaseSource();

    std::atomic<bool> running{false};
    std::atomic<int> loops;
    std::atomic<bool> paused{false};
    std::atomic<bool> stopped{true};
    unsigned char* fileData = nullptr;
    unsigned long fileSize = 0;
    std::string fileName;
    ALuint sourceId = 0;
    ALuint bufferId = 0;
    std::atomic<float> volume{1.0f};
    // The gain last given to the source (a new source starts at 1); the streaming work's own.
    float appliedVolume = 1.0f;
    std::unique_ptr<Streamer, StreamerDeleter> streamer_;
};

}  // namespace xxx
