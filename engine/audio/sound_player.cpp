/*
 * Plays one music and overlapping effects through SDL_mixer. Playing and preloading go through
 * loadMusic or loadEffect, which open the device on first need, read the asset and keep the result
 * for later plays. The other controls only check open_, so they never open the device themselves.
 * Effect plays are known to callers by id, and channelIds_ links each id to the mixer channel it
 * was given.
 */
#include "engine/audio/sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"

namespace engine {

namespace {

constexpr int kFrequency = 22050;
constexpr int kChannels = 32;

SoundPlayer* gPlayer = nullptr;
std::vector<std::string> gDrivers = {"", "dummy"};

// Maps 0 to 1 onto the mixer's integer scale, rounding to nearest: 0.5 becomes 64 of 128.
int toMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

struct SoundPlayer::Music {
    std::string path;
    std::vector<unsigned char> bytes;  // Mix_Music reads from this copy while it lives
    Mix_Music* music = nullptr;
    // The destructor body runs before the members are destroyed, so the music is freed while its
    // bytes still exist.
    ~Music() {
        if (music) Mix_FreeMusic(music);
    }
};

SoundPlayer* SoundPlayer::shared() {
    if (!gPlayer) gPlayer = new SoundPlayer();
    return gPlayer;
}

void SoundPlayer::end() {
    delete gPlayer;
    gPlayer = nullptr;
}

// The list is read only when the device is first opened; after that a change has no effect until
// end() and a new player.
void SoundPlayer::setDrivers(const std::vector<std::string>& drivers) {
    gDrivers = drivers;
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    // Playback stops before the sounds are freed, and they are freed before the mixer that plays
    // them closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    for (auto& effect : effects_) Mix_FreeChunk(effect.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::open() {
    // One attempt per player: a failure is remembered too, so later calls neither retry nor log
    // again.
    if (tried_) return open_;
    tried_ = true;
    std::string errors;
    for (const std::string& driver : gDrivers) {
        // Override priority makes a named driver win over the SDL_AUDIODRIVER environment
        // variable; an empty name sets no hint.
        if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) == 0) {
            open_ = true;
            break;
        }
        errors += (errors.empty() ? "" : "; ") + std::string(driver.empty() ? "default" : driver) + ": " +
                  SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!open_) {
        log("SoundPlayer: cannot open the audio device (%s); music and effects are silent", errors.c_str());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    // 0 marks a channel that no effect has used yet.
    channelIds_.assign(kChannels, 0);
    // Volumes set before the device opened were only stored, so they are applied here.
    Mix_VolumeMusic(toMixVolume(musicVolume_));
    Mix_Volume(-1, toMixVolume(effectsVolume_));
    return true;
}

bool SoundPlayer::isAvailable() {
    return open();
}

SoundPlayer::Music* SoundPlayer::loadMusic(const std::string& path) {
    if (!open()) return nullptr;
    if (music_ && music_->path == path) return music_.get();
    auto music = std::make_unique<Music>();
    music->path = path;
    if (!FileUtils::shared()->getFileData(path, music->bytes)) return nullptr;
    // The final 1 lets SDL_mixer close the stream; the bytes stay owned by the Music object.
    music->music =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size())), 1);
    if (!music->music) {
        log("SoundPlayer: cannot decode music \"%s\" (%s)", path.c_str(), SDL_GetError());
        return nullptr;
    }
    // The old music is halted only once the new one has decoded, so a failed load leaves it
    // playing.
    Mix_HaltMusic();
    music_ = std::move(music);
    return music_.get();
}

void SoundPlayer::preloadBackgroundMusic(const std::string& path) {
    loadMusic(path);
}

void SoundPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    Music* music = loadMusic(path);
    if (!music) return;
    // For music, -1 loops forever and 1 plays it through once; for effects below, once is 0.
    Mix_PlayMusic(music->music, loop ? -1 : 1);
}

void SoundPlayer::stopBackgroundMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    // Without this the music stays loaded, and playing the same path again skips reading and
    // decoding.
    if (releaseData) music_.reset();
}

void SoundPlayer::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void SoundPlayer::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

void SoundPlayer::rewindBackgroundMusic() {
    if (open_ && Mix_PlayingMusic()) Mix_RewindMusic();
}

bool SoundPlayer::willPlayBackgroundMusic() {
    return open_ && music_ != nullptr;
}

bool SoundPlayer::isBackgroundMusicPlaying() {
    // SDL_mixer counts paused music as playing, hence the extra check.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SoundPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(toMixVolume(musicVolume_));
}

void SoundPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(-1, toMixVolume(effectsVolume_));
}

Mix_Chunk* SoundPlayer::loadEffect(const std::string& path) {
    if (!open()) return nullptr;
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes)) return nullptr;
    // Unlike music, a chunk holds its own decoded samples, so the local bytes may go when this
    // returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        log("SoundPlayer: cannot decode effect \"%s\" (%s)", path.c_str(), SDL_GetError());
        return nullptr;
    }
    effects_[path] = chunk;
    return chunk;
}

unsigned int SoundPlayer::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return 0;
    // -1 takes any free channel; with all of them busy the call fails and 0 is returned.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) return 0;
    unsigned int id = nextId_++;
    // Skips 0 when the counter wraps, as it means "nothing played".
    if (nextId_ == 0) nextId_ = 1;
    // Replaces the id of the channel's previous play, which channelOf then no longer finds.
    channelIds_[channel] = id;
    return id;
}

// A channel keeps its id after the sound ends, so a match counts only while the mixer reports it
// as playing. Finished or unknown ids give -1, which makes pausing, resuming or stopping them
// harmless.
int SoundPlayer::channelOf(unsigned int id) const {
    if (!open_ || id == 0) return -1;
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (channelIds_[channel] == id)
            return Mix_Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
    }
    return -1;
}

void SoundPlayer::pauseEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SoundPlayer::resumeEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SoundPlayer::stopEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SoundPlayer::pauseAllEffects() {
    // Channel -1 means all effect channels; the music is not affected.
    if (open_) Mix_Pause(-1);
}

void SoundPlayer::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SoundPlayer::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SoundPlayer::preloadEffect(const std::string& path) {
    loadEffect(path);
}

void SoundPlayer::unloadEffect(const std::string& path) {
    auto found = effects_.find(path);
    if (found == effects_.end()) return;
    Mix_FreeChunk(found->second);  // halts the channels that play it
    effects_.erase(found);
}

}  // namespace engine
