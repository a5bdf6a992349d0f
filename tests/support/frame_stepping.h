#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/testing/headless_driver.h"

// Steps frames until `condition` holds. Work on real threads (texture loading, workers) needs a
// short pause between frames to run; the wait gives up after 20 s of real time.
inline bool stepFramesUntil(engine::HeadlessDriver& driver, const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        driver.step();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Steps frames until `condition` holds, for at most `seconds` of game time (checked before each
// frame). Workers running in real time get half a millisecond between frames.
inline bool stepGameSecondsUntil(engine::HeadlessDriver& driver, const std::function<bool()>& condition,
                                 float seconds) {
    const int frames = static_cast<int>(seconds / driver.dt()) + 1;
    for (int frame = 0; frame < frames; ++frame) {
        if (condition()) return true;
        driver.step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
}
