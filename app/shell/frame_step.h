#pragma once
#include <functional>

namespace shell {

// The renderer's frames advance the engine by the real time between them, so that the countdown,
// the time bar and every timer keep their pace at any display rate or with dropped frames.
// A long gap (the app in the background, a stalled device) counts as one slow frame, as in the
// desktop host; the first frame counts one animation interval.
constexpr float kLongestFrameStep = 0.25f;

// Seconds on a steady clock. Tests put a clock of their own in place.
using FrameClock = std::function<double()>;
void setFrameClock(FrameClock clock);
// Back to the steady clock.
void useSteadyFrameClock();

// One frame of the app loop, advanced by the time since the previous one.
void stepFrame();

}  // namespace shell
