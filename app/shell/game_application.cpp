/*
 * Passes the application's notices on to the launch and pause functions; background and foreground
 * share one music record, so they work as a pair.
 */
#include "app/shell/game_application.h"

#include "app/shell/launch_sequence.h"
#include "app/shell/pause_control.h"

bool GameApplication::applicationDidFinishLaunching() {
    shell::runLaunchSequence();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    shell::pauseGame(shell::bgmPausedBySystem, shell::PauseOrder::EffectsBeforeSounds);
}

void GameApplication::applicationWillEnterForeground() {
    shell::resumeGame(shell::bgmPausedBySystem);
}
