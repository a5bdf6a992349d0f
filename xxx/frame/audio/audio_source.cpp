/*
 * Plays one fully decoded sound through one OpenAL source. The constructor loads the buffer
 * object, takes its OpenAL buffer over and binds it; the methods then act on the source directly,
 * and the state queries ask OpenAL each time instead of keeping a copy.
 */
#include "xxx/frame/audio/audio_source.h"

#include "xxx/frame/audio/audio_buffer.h"
#include "xxx/frame/audio/buffer_data.h"

namespace xxx {

AudioSource::AudioSource(AudioBuffer* buffer) : Source(kAudioKind) {
    buffer->load();
    alGenSources(1, &sourceId);
    bufferId_ = buffer->takeBufferId();
    alSourcei(sourceId, AL_BUFFER, static_cast<ALint>(bufferId_));
    delete buffer;
}

AudioSource::~AudioSource() {
    // The source goes first, because OpenAL refuses to delete a buffer that a source still uses.
    alDeleteSources(1, &sourceId);
    if (bufferId_ != 0) alDeleteBuffers(1, &bufferId_);
}

ALint AudioSource::state() const {
    // Stays the answer when OpenAL writes none.
    ALint value = AL_STOPPED;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &value);
    return value;
}

void AudioSource::play() {
    alSourcePlay(sourceId);
}
void AudioSource::stop() {
    alSourceStop(sourceId);
}
void AudioSource::pause() {
    alSourcePause(sourceId);
}
void AudioSource::resume() {
    alSourcePlay(sourceId);
}
void AudioSource::setLoop(bool loop) {
    alSourcei(sourceId, AL_LOOPING, loop ? 1 : 0);
}
bool AudioSource::isPlaying() {
    return hasContext() && state() == AL_PLAYING;
}
// A source never played is in OpenAL's initial state, so with a context it is neither playing,
// paused nor stopped.
bool AudioSource::isStopped() {
    return !hasContext() || state() == AL_STOPPED;
}
bool AudioSource::isPause() {
    return hasContext() && state() == AL_PAUSED;
}
void AudioSource::setFrequency(float frequency) {
    alSourcef(sourceId, AL_PITCH, frequency);
}
void AudioSource::setVolume(float volume) {
    alSourcef(sourceId, AL_GAIN, volume);
}

float AudioSource::getVolume() {
    ALfloat gain = 0;
    alGetSourcef(sourceId, AL_GAIN, &gain);
    return gain;
}

size_t AudioSource::bufferBytes() const {
    return bufferSize(bufferId_);
}

bool AudioSource::playback(float& position, float& length) {
    if (!hasContext() || bufferId_ == 0) return false;
    ALint bytes = 0, channels = 0, bits = 0, frequency = 0;
    alGetBufferi(bufferId_, AL_SIZE, &bytes);
    alGetBufferi(bufferId_, AL_CHANNELS, &channels);
    alGetBufferi(bufferId_, AL_BITS, &bits);
    alGetBufferi(bufferId_, AL_FREQUENCY, &frequency);
    if (channels <= 0 || bits < 8 || frequency <= 0) return false;
    // Bytes over frame size over rate: 88200 bytes of 16-bit stereo at 22050 Hz are 88200 / 4 /
    // 22050 = 1 second.
    length =
        static_cast<float>(bytes) / static_cast<float>(channels * (bits / 8)) / static_cast<float>(frequency);
    position = 0;
    alGetSourcef(sourceId, AL_SEC_OFFSET, &position);
    return true;
}

}  // namespace xxx
