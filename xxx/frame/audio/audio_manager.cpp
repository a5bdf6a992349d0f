/*
 * Keeps the table of named sources and passes each by-name operation on to the source that find
 * returns. load decodes a sound and adds it, unload and unloadAll take entries out and delete
 * them, and the operations in between act on a source while holding the table's mutex, so it
 * cannot be unloaded under them. The device opens before the first source is made and closes after
 * the last one is deleted. In stop, setVolume and getVolume, an empty name with the effect kind
 * means the effects as a whole.
 */
#include "xxx/frame/audio/audio_manager.h"

#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_source.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/audio/ogg_buffer.h"
#include "xxx/frame/audio/spoken_lines.h"
#include "xxx/frame/audio/stream_source.h"
#include "xxx/frame/audio/wav_buffer.h"

namespace xxx {

std::atomic<bool> AudioManager::isInit{false};
AudioManager* AudioManager::mInstance = nullptr;
std::mutex AudioManager::instanceMutex_;

// The constructor runs with instanceMutex_ held, so threads arriving together get the same
// manager, and nothing the constructor calls may come back here.
AudioManager* AudioManager::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex_);
    if (!mInstance) mInstance = new AudioManager();
    return mInstance;
}

void AudioManager::release() {
    // Lines about to start and the music's lowering belong to the sources that go now.
    SpokenLines::shared().reset();
    std::lock_guard<std::mutex> lock(instanceMutex_);
    // The destructor also runs under the lock, so a getInstance on another thread waits and then
    // builds a new manager. Without a manager the delete does nothing.
    delete mInstance;
    mInstance = nullptr;
}

AudioManager::AudioManager() {
    init();
    // True also when no device could be opened: it tells that the manager exists, not that sound
    // can be heard.
    isInit = true;
}

// The sources own OpenAL objects, which can only be deleted while the context is there, so destroy
// comes last.
AudioManager::~AudioManager() {
    stopAll();
    unloadAll();
    destroy();
    isInit = false;
}

void AudioManager::init() {
    AudioDevice::open(device, context);
}

void AudioManager::destroy() {
    AudioDevice::close(device, context);
    device = nullptr;
    context = nullptr;
}

// Takes no lock itself: the caller must hold mutex_, which is not recursive.
Source* AudioManager::find(const std::string& name, int type) const {
    auto found = sources.find(name);
    if (found == sources.end()) return nullptr;
    if (type != -1 && found->second->type != type) return nullptr;
    return found->second;
}

// Looks the name up, decodes without the lock, then tries to insert. A name already present gives
// 1 whatever its kind or `ext`: loading a stream's name as an effect returns 1, yet a later play
// with the effect kind finds nothing and returns 0.
int AudioManager::load(const std::string& name, int type, int loops, bool localize, const std::string& ext) {
    if (type != kAudioKind && type != kEffectKind && type != kStreamKind) return 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (sources.count(name)) return 1;
    }
    if (ext != "ogg" && ext != "wav") return 0;
    if (type == kStreamKind && ext != "ogg") return 0;
    // Decoding happens outside the table's guard, so other callers are not held up meanwhile.
    Source* source = nullptr;
    if (type == kStreamKind) {
        source = new StreamSource(name, loops, localize);
    } else {
        AudioBuffer* buffer = ext == "ogg" ? static_cast<AudioBuffer*>(new OggBuffer(name, localize))
                                           : static_cast<AudioBuffer*>(new WavBuffer(name, true));
        if (type == kAudioKind) {
            // AudioSource loads the buffer object and deletes it, so it must not be used after
            // this.
            source = new AudioSource(buffer);
        } else {
            source = new EffectSource(buffer);
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The name may have been added since the first check, as the lock was given up for
        // decoding; emplace leaves such an entry alone and reports false.
        if (sources.emplace(name, source).second) return 1;
    }
    delete source;  // another caller loaded the same name meanwhile; the first one stays
    return 1;
}

Source* AudioManager::getSource(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(name, type);
}

int AudioManager::play(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    if (!source) return 0;
    source->play();
    return 1;
}

int AudioManager::unload(const std::string& name, int type) {
    Source* source = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        source = find(name, type);
        if (!source) return 0;
        // Once out of the table the source cannot be found by another by-name call, so it can be
        // stopped and deleted after the lock is released.
        sources.erase(name);
    }
    source->stop();
    delete source;
    return 1;
}

int AudioManager::stop(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (name.empty() && type == kEffectKind) {
        for (auto& entry : sources) {
            if (entry.second->type == kEffectKind) entry.second->stop();
        }
        return 1;
    }
    Source* source = find(name, type);
    if (!source) return 0;
    // The result tells that the source was found, not that anything changed: an already stopped
    // one also gives 1.
    if (!source->isStopped()) source->stop();
    return 1;
}

int AudioManager::pause(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    if (!source) return 0;
    if (source->isPlaying()) source->pause();
    return 1;
}

int AudioManager::resume(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    if (!source) return 0;
    // Only a paused source may go on: AudioSource resumes with the same OpenAL call as play, which
    // would start a stopped or playing sound from its beginning.
    if (source->isPause()) source->resume();
    return 1;
}

int AudioManager::setLoop(const std::string& name, bool loop, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    if (!source) return 0;
    source->setLoop(loop);
    return 1;
}

bool AudioManager::isPlaying(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    return source && source->isPlaying();
}

bool AudioManager::anyPlaying(int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : sources) {
        if ((type == -1 || entry.second->type == type) && entry.second->isPlaying()) return true;
    }
    return false;
}

// An absent name gives false here and in isPlaying, so "not playing" does not mean "stopped".
bool AudioManager::isStopped(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    return source && source->isStopped();
}

bool AudioManager::getPlayback(const std::string& name, float& position, float& length) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, kAudioKind);
    return source && source->playback(position, length);
}

bool AudioManager::isPause(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    return source && source->isPause();
}

int AudioManager::setFrequency(const std::string& name, float frequency, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* source = find(name, type);
    if (!source) return 0;
    source->setFrequency(frequency);
    return 1;
}

int AudioManager::setVolume(const std::string& name, float volume, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (name.empty() && type == kEffectKind) {
        // The shared value is recorded apart from the sources, so getVolume can return it even
        // when no effect is loaded.
        EffectSource::setVolumeAll(volume);
        for (auto& entry : sources) {
            if (entry.second->type == kEffectKind) entry.second->setVolume(volume);
        }
        return 1;
    }
    Source* source = find(name, type);
    if (!source) return 0;
    source->setVolume(volume);
    return 1;
}

float AudioManager::getVolume(const std::string& name, int type) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (name.empty() && type == kEffectKind) return EffectSource::getVolumeAll();
    Source* source = find(name, type);
    // Negative, so that an absent name can be told from a silent source, whose volume is 0.
    return source ? source->getVolume() : -1.0f;
}

size_t AudioManager::bufferBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t bytes = 0;
    for (const auto& entry : sources) bytes += entry.second ? entry.second->bufferBytes() : 0;
    return bytes;
}

void AudioManager::unloadAll() {
    std::map<std::string, Source*> removed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap empties the table in one step under the lock, and the deletions then hold up no
        // other caller.
        removed.swap(sources);
    }
    for (auto& entry : removed) delete entry.second;
}

void AudioManager::stopEffectsPlayedUpTo(unsigned long lastPlay) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : sources) {
        // Play numbers belong to effects alone; the cast passes over the other sources.
        if (auto* effect = dynamic_cast<EffectSource*>(entry.second)) effect->stopPlayedUpTo(lastPlay);
    }
}

void AudioManager::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : sources) entry.second->stop();
}

// Example: with the music playing and one effect already paused, the music is paused with
// keepPaused false and the effect gets true, so resumeAll brings back only the music. Calls do not
// nest: a second pauseAll finds the music paused and marks it to stay so.
void AudioManager::pauseAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : sources) {
        Source* source = entry.second;
        if (source->isPlaying()) {
            source->pause();
            source->keepPaused = false;
        } else {
            source->keepPaused = true;
        }
    }
}

void AudioManager::resumeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : sources) {
        Source* source = entry.second;
        if (source->isPause() && !source->keepPaused) source->resume();
    }
}

}  // namespace xxx
