/*
 * Forwards the Java part's calls to the pause control, under their own music record.
 */
#include "app/shell/host_calls.h"

#include "app/shell/pause_control.h"

void GamePause() {
    shell::pauseGame(shell::bgmPausedByHost, shell::PauseOrder::SoundsBeforeEffects);
}

void GameResume() {
    shell::resumeGame(shell::bgmPausedByHost);
}

void GameExit() {
    shell::releaseSounds();
}
