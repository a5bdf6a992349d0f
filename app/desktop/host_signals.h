#pragma once

namespace desktop {

// The signals a window's game answers itself instead of SDL: SIGTERM, SIGINT and SIGHUP (a session
// ending, a parent's kill) end the game at once, saving what it has, while the window's close
// requests only ask the quit question; SIGUSR1 is another copy of the game asking this one to show
// its window. Installed before SDL's video starts (SDL is told to install none).
void installHostSignals();
// A termination signal came.
bool terminationRequested();
// SIGUSR1 came since the last call.
bool takeShowRequest();

}  // namespace desktop
