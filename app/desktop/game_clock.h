#pragma once
#include <ctime>

namespace desktop {

// Fixes the moment the game's date functions read (repeatable headless runs). False when this build
// of the framework has no way to fix it.
bool fixGameDate(time_t seconds);

}  // namespace desktop
