#pragma once
#include <AL/al.h>

#include <atomic>

#include "xxx/frame/audio/source.h"

namespace xxx {

class AudioBuffer;

// Kind 1: three OpenAL voices sharing one decoded buffer, started in turn, so that up to three
// plays of one effect overlap.
class EffectSource : public Source {
public:
    static constexpr int kVoices = 3;

    explicit EffectSource(AudioBuffer* buffer);
    ~EffectSource() override;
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

    // Every play of any effect is numbered in order; playsSoFar is the number of the latest.
    static unsigned long playsSoFar();
    // Stops the voices whose play is numbered `lastPlay` or earlier; later plays go on.
    void stopPlayedUpTo(unsigned long lastPlay);

    // The effect volume shared by every effect; storing it changes no voice.
    static void setVolumeAll(float volume);
    static float getVolumeAll();

    ALuint sourceIds[kVoices] = {0, 0, 0};
    int nextVoice = 0;

private:
    bool anyVoiceIn(ALint wanted) const;
    ALuint bufferId_ = 0;
    unsigned long playNumbers_[kVoices] = {0, 0, 0};
    static std::atomic<float> m_effect_volume;
    static std::atomic<unsigned long> plays_;
};

}  // namespace xxx
