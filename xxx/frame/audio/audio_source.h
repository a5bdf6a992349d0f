#pragma once
#include <AL/al.h>

#include "xxx/frame/audio/source.h"

namespace xxx {

class AudioBuffer;

// Kind 0: one OpenAL source playing one fully decoded buffer (spoken sounds).
class AudioSource : public Source {
public:
    // Loads the buffer and binds it; the buffer object can be destroyed afterwards.
    explicit AudioSource(AudioBuffer* buffer);
    ~AudioSource() override;
    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void setLoop(bool loop) override;
    bool isPlaying() override;
    bool isStopped() override;
    bool isPause() override;
    void setFrequency(float frequency) override;
    void setVolume(float volume) override;
    float getVolume() override;
    size_t bufferBytes() const override;
    bool playback(float& position, float& length) override;

    ALuint sourceId = 0;

private:
    ALint state() const;
    ALuint bufferId_ = 0;
};

}  // namespace xxx
