#pragma once
#include <ctime>

namespace desktop {

// Fixes the moment the game's date functions read (repeatable headless runs).
void fixGameDate(time_t seconds);

}  // namespace desktop
