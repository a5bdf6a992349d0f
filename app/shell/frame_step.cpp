/*
 * Measures the time between calls of stepFrame and passes it to the engine as the frame's step.
 */
#include "app/shell/frame_step.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/director.h"

namespace shell {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FrameClock clock = steadySeconds;
bool started = false;
double lastFrame = 0;

}  // namespace

void setFrameClock(FrameClock frameClock) {
    clock = std::move(frameClock);
    // The last reading belongs to the old clock, so the next frame must count as a first one.
    started = false;
}

void useSteadyFrameClock() {
    setFrameClock(steadySeconds);
}

void stepFrame() {
    const double now = clock();
    float dt = static_cast<float>(engine::Director::shared()->getAnimationInterval());
    // Readings 10.0 and 10.5 give 0.25; a clock that went back gives 0.
    if (started) dt = static_cast<float>(std::clamp(now - lastFrame, 0.0, double{kLongestFrameStep}));
    started = true;
    lastFrame = now;
    engine::Application::frame(dt);
}

}  // namespace shell
