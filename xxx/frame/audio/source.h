#pragma once
#include <cstddef>

namespace xxx {

// Kind codes of the sound manager's sources.
enum SourceKind { kAudioKind = 0, kEffectKind = 1, kStreamKind = 2 };

// A named sound of the sound manager: spoken sound, effect or stream.
class Source {
public:
    explicit Source(int kind) : type(kind) {}
    virtual ~Source() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setLoop(bool loop) = 0;
    virtual bool isPlaying() = 0;
    virtual bool isStopped() = 0;
    virtual bool isPause() = 0;
    virtual void setFrequency(float frequency) = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() = 0;
    // Bytes of decoded sound the source holds in OpenAL's buffers.
    virtual size_t bufferBytes() const { return 0; }
    // The play position and the whole length in seconds; false where the kind does not know them.
    virtual bool playback(float& position, float& length) {
        (void)position;
        (void)length;
        return false;
    }

    // Whether an OpenAL context is current; without one every source reports itself stopped.
    static bool hasContext();

    int type;
    // Written by the manager's pauseAll (true when it found the source not playing), read by its
    // resumeAll; true at first, so that resumeAll alone resumes nothing.
    bool keepPaused = true;
};

}  // namespace xxx
