/*
 * Owns one OpenAL buffer and deletes it on destruction, unless its id has been taken first.
 */
#include "xxx/frame/audio/audio_buffer.h"

#include "xxx/frame/audio/audio_manager.h"

namespace xxx {

AudioBuffer::AudioBuffer(const std::string& name) : name(name) {
    if (!AudioManager::isInit) AudioManager::getInstance();
}

AudioBuffer::~AudioBuffer() {
    if (bufferId != 0) alDeleteBuffers(1, &bufferId);
}

ALuint AudioBuffer::takeBufferId() {
    ALuint id = bufferId;
    // Zeroed so that the destructor leaves the buffer to its new owner.
    bufferId = 0;
    return id;
}

}  // namespace xxx
