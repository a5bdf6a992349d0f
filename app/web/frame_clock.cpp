#include "app/web/frame_clock.h"

#include <algorithm>

namespace web {

double FrameClock::elapsed(double nowMillis) {
    double seconds = last_ < 0 ? 0 : (nowMillis - last_) / 1000.0;
    last_ = nowMillis;
    return std::clamp(seconds, 0.0, kMaxStepSeconds);
}

// Paced by the real clock so the game's time keeps in step with sounds, which the browser plays
// in real time; a page slower than the steps falls behind instead of racing to catch up.
int FrameClock::fixedStepsDue(double nowMillis) {
    if (last_ < 0) {
        last_ = nowMillis;
        return 1;
    }
    pendingSteps_ += std::max(0.0, nowMillis - last_) / 1000.0 / kFixedStepSeconds;
    last_ = nowMillis;
    int steps = std::min(static_cast<int>(pendingSteps_), kMaxFixedSteps);
    pendingSteps_ = std::min(pendingSteps_ - steps, 1.0);
    return steps;
}

void FrameClock::steppedUntil(double nowMillis) {
    last_ = nowMillis;
    pendingSteps_ = 0;
}

}  // namespace web
