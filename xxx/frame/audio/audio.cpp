/*
 * Plays music, effects and spoken lines for the game through static calls that pass the work to
 * AudioManager and SpokenLines. Music has one current track, whose sent volume is bgmVolume times
 * the gain that SpokenLines gives each frame. The on/off switches belong to the current scene's
 * controller, not to this class, so they are read again when music starts or changes and before
 * effects and lines are played.
 */
#include "xxx/frame/audio/audio.h"

#include "engine/core/scheduler.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/audio/source.h"
#include "xxx/frame/audio/spoken_lines.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/scene/game_controller.h"

namespace xxx {

// Empty when no music is current. Paused music keeps its name here, so volume changes still reach
// it.
std::string Audio::playingBgm;
float Audio::bgmVolume = 1.0f;
// Kept apart from bgmVolume so that lowering the music under a line never overwrites the volume
// that was set.
float Audio::appliedBgmGain = 1.0f;

namespace {

constexpr int kMusicSwitch = 1;
constexpr int kEffectSwitch = 2;

AudioManager* manager() {
    return AudioManager::getInstance();
}

GameController* controller() {
    return dynamic_cast<GameController*>(Director::getController());
}

// Without a current controller every switch reads as on, like a controller's own default.
bool getSwitch(int kind) {
    GameController* scene = controller();
    return !scene || scene->getAudioController(kind);
}

void setSwitch(int kind, bool on) {
    // With no controller the write is dropped, and getSwitch goes on reading the switch as on.
    if (GameController* scene = controller()) scene->setAudioController(kind, on);
}

}  // namespace

// Registered while the library loads, before any thread exists, like the loopback mixing hook.
[[maybe_unused]] const int kLinesHook =
    engine::Scheduler::shared()->addHook([](float dt) { Audio::duckBgm(dt); });

void Audio::duckBgm(float dt) {
    float gain = SpokenLines::shared().step(dt);
    // The gain is remembered even while no music is current, so a track started during a line
    // begins at the lowered volume.
    if (gain != appliedBgmGain) {
        appliedBgmGain = gain;
        applyBgmVolume();
    }
}

void Audio::applyBgmVolume() {
    if (!playingBgm.empty()) manager()->setVolume(playingBgm, bgmVolume * appliedBgmGain, kStreamKind);
}

int Audio::playLine(const std::string& name) {
    checkEffectSwitch();
    // A line that has no source is refused with 0; 1 says that the line was handed to SpokenLines.
    if (!manager()->getSource(name)) return 0;
    SpokenLines::shared().start(name);
    return 1;
}

bool Audio::lineOver(const std::string& name) {
    return SpokenLines::shared().isOver(name);
}

void Audio::playEffectAfterLines(const std::string& name) {
    checkEffectSwitch();
    SpokenLines::shared().playAfterLines(name);
}

void Audio::applyBgmSwitch() {
    if (getSwitch(kMusicSwitch)) {
        // This sets the volume to 1, so a volume of 0.3 set earlier does not carry over to a newly
        // started track. With the switch off the track still runs, at volume 0.
        normalBgm();
    } else {
        muteBgm();
    }
}

int Audio::playBgm(const std::string& name, bool stopCurrent, bool localize) {
    if (name == playingBgm) return manager()->play(name, kStreamKind);
    if (!playingBgm.empty()) {
        if (stopCurrent) {
            stopBgm();
        } else {
            // Pausing leaves the old track loaded, so resumeBgm can return to it by name; stopBgm
            // unloads it.
            pauseBgm();
        }
    }
    manager()->load(name, kStreamKind, -1, localize, "ogg");
    // On failure after a pause, playingBgm still names the old track; after a stop it is empty.
    if (!manager()->play(name, kStreamKind)) return 0;
    // Must be set before applyBgmSwitch, because applyBgmVolume sends the volume to the track
    // named here.
    playingBgm = name;
    applyBgmSwitch();
    return 1;
}

int Audio::resumeBgm(const std::string& name, bool stopCurrent) {
    if ((name.empty() && !playingBgm.empty()) || name == playingBgm)
        return manager()->resume(playingBgm, kStreamKind);
    // Checked before the current music is touched, so a refused call leaves it playing.
    if (name.empty() || !manager()->isPause(name, -1)) return 0;
    if (stopCurrent) {
        stopBgm();
    } else {
        pauseBgm();
    }
    if (!manager()->resume(name, kStreamKind)) return 0;
    playingBgm = name;
    applyBgmSwitch();
    return 1;
}

void Audio::pauseBgm() {
    if (!playingBgm.empty()) manager()->pause(playingBgm, kStreamKind);
}

void Audio::stopBgm() {
    if (playingBgm.empty()) return;
    manager()->stop(playingBgm, -1);
    manager()->unload(playingBgm, kStreamKind);
    playingBgm = "";
}

void Audio::setBgmVolume(float volume) {
    bgmVolume = volume;
    applyBgmVolume();
}

// The music's own volume, without the lowering under a spoken line.
float Audio::getBgmVolume() {
    // Returns -1 when no music is current or its source is gone, which keeps that case apart from
    // a muted 0.
    return playingBgm.empty() || !manager()->getSource(playingBgm, kStreamKind) ? -1.0f : bgmVolume;
}

void Audio::muteBgm() {
    // With bgmVolume at 0 the product stays 0 for every gain, so the end of a line cannot make
    // muted music audible. The earlier volume is not kept: normalBgm goes to 1.
    setBgmVolume(0);
    setSwitch(kMusicSwitch, false);
}

void Audio::normalBgm() {
    setBgmVolume(1.0f);
    setSwitch(kMusicSwitch, true);
}

// Brings the effect volume into line with the current scene's switch. A volume of 0.4 with the
// switch on is left alone, but 0 with the switch on becomes 1, so setEffectVolume(0) without the
// switch lasts only until the next check.
void Audio::checkEffectSwitch() {
    bool on = getSwitch(kEffectSwitch);
    if (!on && getEffectVolume() != 0) {
        muteEffect();
    } else if (on && getEffectVolume() == 0) {
        normalEffect();
    }
}

int Audio::loadEffect(const std::string& name, bool localize) {
    return manager()->load(name, kEffectKind, 0, localize, "ogg");
}
int Audio::unloadEffect(const std::string& name) {
    SpokenLines::shared().drop(name);
    return manager()->unload(name, kEffectKind);
}

int Audio::playEffect(const std::string& name) {
    checkEffectSwitch();
    return manager()->play(name, kEffectKind);
}

int Audio::pauseEffect(const std::string& name) {
    return manager()->pause(name, kEffectKind);
}

int Audio::resumeEffect(const std::string& name) {
    checkEffectSwitch();
    return manager()->resume(name, kEffectKind);
}

int Audio::stopEffect(const std::string& name) {
    SpokenLines::shared().drop(name);
    return manager()->stop(name, kEffectKind);
}
void Audio::stopAllEffect() {
    SpokenLines::shared().dropAll();
    manager()->stop("", kEffectKind);
}
unsigned long Audio::effectPlaysSoFar() {
    return EffectSource::playsSoFar();
}
// Takes a count read earlier from effectPlaysSoFar. Unlike stopAllEffect, it does not touch
// SpokenLines.
void Audio::stopEffectsPlayedUpTo(unsigned long lastPlay) {
    manager()->stopEffectsPlayedUpTo(lastPlay);
}
void Audio::setEffectVolume(float volume) {
    manager()->setVolume("", volume, kEffectKind);
}
float Audio::getEffectVolume() {
    return manager()->getVolume("", kEffectKind);
}

void Audio::muteEffect() {
    setEffectVolume(0);
    setSwitch(kEffectSwitch, false);
}

void Audio::normalEffect() {
    setEffectVolume(1.0f);
    setSwitch(kEffectSwitch, true);
}

int Audio::loadAudio(const std::string& name, int type, int loops, bool localize) {
    return manager()->load(name, type, loops, localize, "ogg");
}
int Audio::unloadAudio(const std::string& name) {
    SpokenLines::shared().drop(name);
    return manager()->unload(name, -1);
}
// Does not call checkEffectSwitch, unlike playEffect, so a switch changed since the last check has
// no influence on the volume here.
int Audio::playAudio(const std::string& name) {
    return manager()->play(name, -1);
}
int Audio::pauseAudio(const std::string& name) {
    return manager()->pause(name, -1);
}
int Audio::resumeAudio(const std::string& name) {
    return manager()->resume(name, -1);
}
int Audio::stopAudio(const std::string& name) {
    SpokenLines::shared().drop(name);
    return manager()->stop(name, -1);
}
int Audio::setAudioVolume(const std::string& name, float volume) {
    return manager()->setVolume(name, volume, -1);
}
float Audio::getAudioVolume(const std::string& name) {
    return manager()->getVolume(name, -1);
}
// Changes the volume of this name alone and writes no switch, unlike muteEffect and muteBgm.
void Audio::muteAudio(const std::string& name) {
    setAudioVolume(name, 0);
}
void Audio::normalAudio(const std::string& name) {
    setAudioVolume(name, 1.0f);
}

}  // namespace xxx
