#pragma once
#include <functional>

namespace desktop {

// The end of a run, in this order: the game's exit (the sound manager and its sounds), the workers'
// last steps (frames until no texture load is pending, at most about two seconds), the stored
// settings written; then closeSdl: the scene ended, the engine's caches emptied, the sound manager
// and the simple sound player closed, the surface and SDL closed. `frame` advances one frame.
void shutdownGame(const std::function<void()>& frame);
void closeSdl();

}  // namespace desktop
