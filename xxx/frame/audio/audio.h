#pragma once
#include <string>

namespace xxx {

// Background music, effects and spoken sounds through the OpenAL sound manager, by sound name.
// Keeps the music and the effects in step with the current scene's sound switches (kind 1 music,
// kind 2 effects). Rendering thread only, except loadEffect: the preload worker loads a manifest's
// effects through it (the manager's table is guarded and a load only adds).
class Audio {
public:
    // Loads `name` as an endless stream and plays it as the current music; the previous music is
    // stopped and unloaded (stopCurrent) or paused. 0 when the manager cannot play it.
    static int playBgm(const std::string& name, bool stopCurrent, bool localize);
    // Resumes the current music (empty name or its name), or brings back a paused music `name`.
    static int resumeBgm(const std::string& name, bool stopCurrent);
    static void pauseBgm();
    static void stopBgm();
    static void setBgmVolume(float volume);
    static float getBgmVolume();
    static void muteBgm();
    static void normalBgm();
    static const std::string& getPlayingBgm() { return playingBgm; }

    // A spoken line (a loaded spoken sound or effect): it starts once the music has been lowered
    // (SpokenLines::kLeadSeconds later), and the music comes back after it. lineOver (any thread)
    // is true when the line is neither about to start nor sounding. A stop of the name, or of
    // every effect, also cancels a line still about to start.
    static int playLine(const std::string& name);
    static bool lineOver(const std::string& name);
    // An effect that is not to cover a line: at once when none is under way, else right after.
    static void playEffectAfterLines(const std::string& name);
    // One frame of the lines and of the music under them; a scheduler hook calls it every frame.
    static void duckBgm(float dt);

    // Any thread (see above).
    static int loadEffect(const std::string& name, bool localize);
    static int unloadEffect(const std::string& name);
    static int playEffect(const std::string& name);
    static int pauseEffect(const std::string& name);
    static int resumeEffect(const std::string& name);
    static int stopEffect(const std::string& name);
    static void stopAllEffect();
    // The number of the latest effect play, and a stop of that play and every earlier one.
    static unsigned long effectPlaysSoFar();
    static void stopEffectsPlayedUpTo(unsigned long lastPlay);
    static void setEffectVolume(float volume);
    static float getEffectVolume();
    static void muteEffect();
    static void normalEffect();

    static int loadAudio(const std::string& name, int type, int loops, bool localize);
    static int unloadAudio(const std::string& name);
    static int playAudio(const std::string& name);
    static int pauseAudio(const std::string& name);
    static int resumeAudio(const std::string& name);
    static int stopAudio(const std::string& name);
    static int setAudioVolume(const std::string& name, float volume);
    static float getAudioVolume(const std::string& name);
    static void muteAudio(const std::string& name);
    static void normalAudio(const std::string& name);

private:
    static void applyBgmSwitch();
    static void applyBgmVolume();
    static void checkEffectSwitch();
    static std::string playingBgm;
    static float bgmVolume;
    static float appliedBgmGain;
};

}  // namespace xxx
