#include "engine/testing/headless_driver.h"

#include <cmath>

#include "engine/core/director.h"

namespace engine {

HeadlessDriver::HeadlessDriver(float dt) : dt_(dt) { Director::shared()->reset(); }

HeadlessDriver::~HeadlessDriver() { Director::shared()->reset(); }

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::shared()->mainLoop(dt_);
}

void HeadlessDriver::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / dt_))); }

bool HeadlessDriver::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
    return condition();
}

}  // namespace engine
