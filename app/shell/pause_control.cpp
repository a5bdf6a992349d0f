#include "app/shell/pause_control.h"

#include "engine/audio/sound_player.h"
#include "engine/core/director.h"
#include "xxx/frame/audio/audio_manager.h"

namespace shell {

bool bgmPausedBySystem = false;
bool bgmPausedByHost = false;

namespace {

// The flag of the pause that paused the OpenAL sounds, null while none did. The sound manager keeps
// one record of what its pauseAll paused: a second pauseAll while the first is outstanding would
// find everything paused already and overwrite that record, and the sounds would never come back.
// So only the first of overlapping pauses pauses them, and only its own resume resumes them.
bool* soundsPausedBy = nullptr;

void pauseSounds(bool& bgmPausedHere) {
    if (soundsPausedBy || !xxx::AudioManager::isInit) return;
    xxx::AudioManager::getInstance()->pauseAll();
    soundsPausedBy = &bgmPausedHere;
}

}  // namespace

void pauseGame(bool& bgmPausedHere, PauseOrder order) {
    engine::Director::shared()->pause();
    engine::SoundPlayer* player = engine::SoundPlayer::shared();
    // A repeated pause of the same kind finds the music paused already and keeps the record of the
    // first; its resume clears it.
    if (player->isBackgroundMusicPlaying()) {
        player->pauseBackgroundMusic();
        bgmPausedHere = true;
    }
    if (order == PauseOrder::SoundsBeforeEffects) pauseSounds(bgmPausedHere);
    player->stopAllEffects();
    if (order == PauseOrder::EffectsBeforeSounds) pauseSounds(bgmPausedHere);
}

void resumeGame(bool& bgmPausedHere) {
    engine::Director::shared()->resume();
    if (bgmPausedHere) {
        engine::SoundPlayer::shared()->resumeBackgroundMusic();
        bgmPausedHere = false;
    }
    if (soundsPausedBy == &bgmPausedHere) {
        soundsPausedBy = nullptr;
        if (xxx::AudioManager::isInit) xxx::AudioManager::getInstance()->resumeAll();
    }
}

void releaseSounds() {
    xxx::AudioManager::release();
    soundsPausedBy = nullptr;
    engine::SoundPlayer* player = engine::SoundPlayer::shared();
    player->stopBackgroundMusic(false);
    player->stopAllEffects();
    bgmPausedBySystem = false;
    bgmPausedByHost = false;
}

}  // namespace shell
