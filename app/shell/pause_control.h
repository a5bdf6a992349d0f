#pragma once

namespace shell {

// Whether the background music was playing when the system's background notice came and was
// paused by it; the same for the pause asked for by the app's Java part. Independent: each resume
// brings the music back only if its own pause paused it.
extern bool bgmPausedBySystem;
extern bool bgmPausedByHost;

enum class PauseOrder {
    EffectsBeforeSounds,  // the background notice: stop the effects, then pause the OpenAL sounds
    SoundsBeforeEffects,  // the Java part's pause
};

// Pauses the director, the music if it plays (recorded in `bgmPausedHere`) and the OpenAL sounds,
// and stops the effects of the simple sound player for good.
void pauseGame(bool& bgmPausedHere, PauseOrder order);
// Resumes the director, the music if `bgmPausedHere` says this pause paused it, and the OpenAL
// sounds if this pause paused them.
void resumeGame(bool& bgmPausedHere);
// The sound manager and its sounds are destroyed and nothing plays any more; a later use of the
// manager builds a new one.
void releaseSounds();

}  // namespace shell
