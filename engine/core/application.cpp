/*
 * Connects launch, frame and background events to the director. run() launches the game once;
 * frames then come from the host through frame() or from runLoop(), which measures real time and
 * paces itself.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/director.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::shared() {
    return current;
}

void Application::applicationDidEnterBackground() {
    Director::shared()->pause();
}

void Application::applicationWillEnterForeground() {
    Director::shared()->resume();
}

int Application::run() {
    if (launched_) return launchResult_;
    // Set before launching, so a nested call to run() returns instead of launching again.
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching() ? 0 : 1;
    return launchResult_;
}

void Application::frame(float dt) {
    Director::shared()->mainLoop(dt);
}

void Application::runLoop(const std::function<bool()>& keepRunning) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (keepRunning()) {
        auto now = Clock::now();
        // A long stall (a debugger, a suspended machine) counts as one slow frame, not a jump.
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        frame(dt);
        auto interval = std::chrono::duration<double>(Director::shared()->getAnimationInterval());
        // Counted from the frame's start, so work is part of the interval: at 1/60 s, a 10 ms
        // frame sleeps about 6.7 ms and a 20 ms frame not at all.
        auto next = now + std::chrono::duration_cast<Clock::duration>(interval);
        std::this_thread::sleep_until(next);
    }
}

}  // namespace engine
