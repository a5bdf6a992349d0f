/*
 * Takes the decoded buffer from an AudioBuffer, attaches it to a fixed ring of voices, and starts
 * the next voice of the ring for each play. Loop, pitch and gain are set on every voice, so they
 * also hold for plays started later. State questions ask OpenAL afresh and answer for the group:
 * one voice in the wanted state is enough. A counter shared by all effects numbers the plays, so a
 * caller can note playsSoFar and later stop just the sounds begun by then.
 */
#include "xxx/frame/audio/effect_source.h"

#include "xxx/frame/audio/audio_buffer.h"
#include "xxx/frame/audio/buffer_data.h"

namespace xxx {

std::atomic<float> EffectSource::m_effect_volume{1.0f};
std::atomic<unsigned long> EffectSource::plays_{0};

EffectSource::EffectSource(AudioBuffer* buffer) : Source(kEffectKind) {
    // Loading comes before the id is taken. From then on this source owns the OpenAL buffer, and
    // the AudioBuffer object is deleted here too.
    buffer->load();
    alGenSources(kVoices, sourceIds);
    bufferId_ = buffer->takeBufferId();
    for (ALuint voice : sourceIds) alSourcei(voice, AL_BUFFER, static_cast<ALint>(bufferId_));
    delete buffer;
}

EffectSource::~EffectSource() {
    // The voices go first, because OpenAL refuses to delete a buffer that is still attached to a
    // source.
    alDeleteSources(kVoices, sourceIds);
    if (bufferId_ != 0) alDeleteBuffers(1, &bufferId_);
}

void EffectSource::play() {
    playNumbers_[nextVoice] = ++plays_;
    alSourcePlay(sourceIds[nextVoice]);
    // The fourth play comes back to voice 0 and restarts it, cutting off whatever it still plays.
    nextVoice = (nextVoice + 1) % kVoices;
}

void EffectSource::stop() {
    for (ALuint voice : sourceIds) alSourceStop(voice);
}

namespace {

ALint stateOf(ALuint voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

unsigned long EffectSource::playsSoFar() {
    return plays_;
}

void EffectSource::stopPlayedUpTo(unsigned long lastPlay) {
    for (int i = 0; i < kVoices; ++i) {
        // A voice remembers just its latest play. With plays 7, 8 and 9 on the voices and lastPlay
        // 8, two stop and play 9 goes on.
        if (playNumbers_[i] <= lastPlay) alSourceStop(sourceIds[i]);
    }
}

void EffectSource::pause() {
    for (ALuint voice : sourceIds) {
        if (stateOf(voice) == AL_PLAYING) alSourcePause(voice);
    }
}

// Only the paused voices go on: an idle or finished voice started here would play the effect again
// from its beginning over the others.
void EffectSource::resume() {
    for (ALuint voice : sourceIds) {
        if (stateOf(voice) == AL_PAUSED) alSourcePlay(voice);
    }
}

void EffectSource::setLoop(bool loop) {
    for (ALuint voice : sourceIds) alSourcei(voice, AL_LOOPING, loop ? 1 : 0);
}

bool EffectSource::anyVoiceIn(ALint wanted) const {
    for (ALuint voice : sourceIds) {
        if (stateOf(voice) == wanted) return true;
    }
    return false;
}

bool EffectSource::isPlaying() {
    return hasContext() && anyVoiceIn(AL_PLAYING);
}
bool EffectSource::isStopped() {
    return !hasContext() || anyVoiceIn(AL_STOPPED);
}
bool EffectSource::isPause() {
    return hasContext() && anyVoiceIn(AL_PAUSED);
}

void EffectSource::setFrequency(float frequency) {
    for (ALuint voice : sourceIds) alSourcef(voice, AL_PITCH, frequency);
}

void EffectSource::setVolume(float volume) {
    for (ALuint voice : sourceIds) alSourcef(voice, AL_GAIN, volume);
}

float EffectSource::getVolume() {
    ALfloat gain = 0;
    alGetSourcef(sourceIds[0], AL_GAIN, &gain);
    return gain;
}

void EffectSource::setVolumeAll(float volume) {
    m_effect_volume = volume;
}
float EffectSource::getVolumeAll() {
    return m_effect_volume;
}

size_t EffectSource::bufferBytes() const {
    return bufferSize(bufferId_);
}

}  // namespace xxx
