/*
 * Passes music and effect calls on to the engine's shared player, turning sound names into
 * localized paths on the way. The player knows a running effect by the id it returned, while
 * callers here use names, so playEffect records the id and the other by-name effect calls look it
 * up. Music needs no such record, as its calls after the start name no sound.
 */
#include "xxx/frame/audio/sound.h"

#include "engine/audio/sound_player.h"
#include "xxx/frame/config/localize.h"

namespace xxx {

std::map<std::string, unsigned int> Sound::effectIds;

namespace {
engine::SoundPlayer* player() {
    return engine::SoundPlayer::shared();
}
// Preloading, playing and unloading all go through this mapping, so the player is given its paths
// in the same form each time.
std::string path(const std::string& name) {
    return Localize::getLocalSound(name);
}
}  // namespace

void Sound::preloadBackgroundMusic(const std::string& name) {
    player()->preloadBackgroundMusic(path(name));
}
void Sound::playBackgroundMusic(const std::string& name, bool loop) {
    player()->playBackgroundMusic(path(name), loop);
}
void Sound::stopBackgroundMusic(bool releaseData) {
    player()->stopBackgroundMusic(releaseData);
}
void Sound::pauseBackgroundMusic() {
    player()->pauseBackgroundMusic();
}
void Sound::resumeBackgroundMusic() {
    player()->resumeBackgroundMusic();
}
void Sound::rewindBackgroundMusic() {
    player()->rewindBackgroundMusic();
}
bool Sound::willPlayBackgroundMusic() {
    return player()->willPlayBackgroundMusic();
}
bool Sound::isBackgroundMusicPlaying() {
    return player()->isBackgroundMusicPlaying();
}
float Sound::getBackgroundMusicVolume() {
    return player()->getBackgroundMusicVolume();
}
void Sound::setBackgroundMusicVolume(float volume) {
    player()->setBackgroundMusicVolume(volume);
}
float Sound::getEffectsVolume() {
    return player()->getEffectsVolume();
}
void Sound::setEffectsVolume(float volume) {
    player()->setEffectsVolume(volume);
}

unsigned int Sound::playEffect(const std::string& name, bool loop) {
    unsigned int id = player()->playEffect(path(name), loop);
    // Only the latest play of a name is kept: if two plays return ids 5 and 8, stopEffect acts on
    // 8, and 5 can no longer be reached by name.
    effectIds[name] = id;
    return id;
}

bool Sound::isEffectPlaying(const std::string& name) {
    auto found = effectIds.find(name);
    // Using find rather than the map's index operator keeps a mere question from adding an entry
    // with id 0 for an unknown name.
    return found != effectIds.end() && player()->isEffectPlaying(found->second);
}

void Sound::pauseEffect(const std::string& name) {
    auto found = effectIds.find(name);
    // A name with no recorded play is ignored without a call to the player.
    if (found != effectIds.end()) player()->pauseEffect(found->second);
}

void Sound::resumeEffect(const std::string& name) {
    auto found = effectIds.find(name);
    if (found != effectIds.end()) player()->resumeEffect(found->second);
}

void Sound::stopEffect(const std::string& name) {
    auto found = effectIds.find(name);
    if (found != effectIds.end()) player()->stopEffect(found->second);
}

void Sound::pauseAllEffects() {
    player()->pauseAllEffects();
}
void Sound::resumeAllEffects() {
    player()->resumeAllEffects();
}
void Sound::stopAllEffects() {
    // The recorded ids stay, so a later by-name call still passes the old id to the player.
    player()->stopAllEffects();
}
void Sound::loadEffect(const std::string& name) {
    player()->preloadEffect(path(name));
}
void Sound::unload(const std::string& name) {
    // Works by path, not by id, and leaves the name's entry in effectIds.
    player()->unloadEffect(path(name));
}
void Sound::clearEffectsId() {
    // Forgets the ids without telling the player, so this stops nothing; pausing, resuming or
    // stopping by name then does nothing until the name is played again.
    effectIds.clear();
}

}  // namespace xxx
