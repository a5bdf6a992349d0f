#pragma once
#include <string>

#include "engine/input/touch_dispatcher.h"

union SDL_Event;

namespace desktop {

// The window's events as a device's: the left mouse button as a single touch, Escape as Back, M as
// Menu, P as the app's own pause / resume, focus loss and regain (or minimising and restoring) as
// background and foreground, F12 as a screenshot of the frame into `screenshotDir`.
class WindowInput {
public:
    explicit WindowInput(std::string screenshotDir) : screenshotDir_(std::move(screenshotDir)) {}
    // False once the window was closed.
    bool poll();

private:
    void handle(const SDL_Event& event);
    void setBackground(bool background);
    void touch(engine::TouchPhase phase, int x, int y);
    void screenshot();

    bool open_ = true;
    bool pressed_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
    bool background_ = false;
    bool hostPaused_ = false;
    std::string screenshotDir_;
    int screenshots_ = 0;
};

}  // namespace desktop
