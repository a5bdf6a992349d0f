#pragma once
#include <AL/al.h>

#include <atomic>
#include <string>

#include "xxx/frame/audio/source.h"

namespace xxx {

// Kind 2: a long Ogg Vorbis file (background music) decoded chunk by chunk on a streaming thread
// that keeps a queue of small OpenAL buffers filled. The control side only sets the atomic
// pause, stop, loop and volume settings; the thread owns every OpenAL object of the stream.
class StreamSource : public Source {
public:
    static constexpr int kChunkBytes = 4096;
    static constexpr int kQueuedBuffers = 32;

    // Reads the whole compressed file now, so a missing file shows at load time. `loops` is the
    // number of passes (0 and 1: once; negative: endless).
    StreamSource(const std::string& name, int loops, bool localize);
    // Stops the stream and waits for its thread to end.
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
    // Applied by the thread before the next chunk it reads.
    void setVolume(float volume) override;
    float getVolume() override;

    // Whether a streaming thread is alive.
    bool isRunning() const { return running; }
    int getLoops() const { return loops; }
    const std::string& getFileName() const { return fileName; }

    // Body of the streaming thread; `stream` is the source.
    static void* run(void* stream);

private:
    // One pass through the file; false when the stream must end (stopped, or nothing decodable).
    bool playPass();
    // Waits for a played buffer (untilProcessed) or for the source to stop playing, handling pause
    // and stop meanwhile; false when stopped.
    bool waitWhileBusy(bool untilProcessed);
    ALint sourceState() const;
    ALint sourceInt(ALenum what) const;
    void endThread();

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
};

}  // namespace xxx
