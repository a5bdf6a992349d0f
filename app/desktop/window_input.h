#pragma once

union SDL_Event;

namespace desktop {

// The window's events as a device's: the left mouse button as a single touch, Escape as Back, M as
// Menu, P as the app's own pause / resume, focus loss and regain (or minimising and restoring) as
// background and foreground.
class WindowInput {
public:
    // False once the window was closed.
    bool poll();

private:
    void handle(const SDL_Event& event);
    void setBackground(bool background);
    void touch(int phase, int x, int y);

    bool open_ = true;
    bool pressed_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
    bool background_ = false;
    bool hostPaused_ = false;
};

}  // namespace desktop
