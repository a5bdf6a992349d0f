#pragma once
#include <map>
#include <string>

namespace xxx {

// Sounds through the engine's simple sound player, by sound name (mapped to the language's file).
// Remembers the id of the latest play of each effect name, so effects can be paused, resumed and
// stopped by name. Rendering thread only.
class Sound {
public:
    static void preloadBackgroundMusic(const std::string& name);
    static void playBackgroundMusic(const std::string& name, bool loop);
    static void stopBackgroundMusic(bool releaseData);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void rewindBackgroundMusic();
    static bool willPlayBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static float getBackgroundMusicVolume();
    static void setBackgroundMusicVolume(float volume);
    static float getEffectsVolume();
    static void setEffectsVolume(float volume);

    static unsigned int playEffect(const std::string& name, bool loop);
    // Nothing happens for a name not played since the last clearEffectsId.
    static void pauseEffect(const std::string& name);
    static void resumeEffect(const std::string& name);
    static void stopEffect(const std::string& name);
    // Whether the latest play of `name` still sounds.
    static bool isEffectPlaying(const std::string& name);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void stopAllEffects();
    static void loadEffect(const std::string& name);
    static void unload(const std::string& name);
    // Forgets every effect id; no sound is stopped.
    static void clearEffectsId();

private:
    static std::map<std::string, unsigned int> effectIds;
};

}  // namespace xxx
