#pragma once
#include <functional>

#include "app/desktop/host_options.h"

namespace desktop {

// Starts the game on a surface just created (width and height in pixels): the entry point an app's
// renderer calls. Tests pass their own.
using StartGame = std::function<void(int width, int height)>;

// Runs a script headless on SDL's offscreen driver with a fixed-step clock and loopback sound.
// 0 when every step passed, 1 when a step failed or the surface could not be made, 2 for a script
// or option the run cannot use.
int runHeadless(const HostOptions& options, const StartGame& startGame);
// Opens a window and plays until it is closed or the quit dialog answers "quit"; 0, or 1 when no
// window could be opened.
int runWindow(const HostOptions& options, const StartGame& startGame);

}  // namespace desktop
