#pragma once
#include <functional>
#include <string>

#include "engine/input/touch_dispatcher.h"

union SDL_Event;

namespace desktop {

class HostOverlay;

// The window's events as a device's: the left mouse button as a single touch, Escape as Back, M as
// Menu, focus loss and regain (or minimising and restoring) as background and foreground, F12 as a
// screenshot of the frame into `screenshotDir` (under a new name each time), F11 between full
// screen and a window. P shows or takes away the host's pause sign. A close request (the title
// bar's button, Alt+F4, the window manager's close) asks the host's quit question, as Back does.
// While the host's overlay is shown it takes every click, and Escape, Return and Space answer it
// (Stay); other keys do nothing. Whenever the window's pixel size changes (resized, maximised,
// full screen or back) the frame is made again at that size.
class WindowInput {
public:
    WindowInput(std::string screenshotDir, HostOverlay& overlay)
        : screenshotDir_(std::move(screenshotDir)), overlay_(overlay) {}
    // False once a termination signal asked the game to end.
    bool poll();
    // Told the window's new size whenever it changes in a window (not full screen).
    void onResized(std::function<void(int width, int height)> resized) { resized_ = std::move(resized); }
    // Told the frame's new pixel size after it followed the window's.
    void onFrameResized(std::function<void(int width, int height)> resized) {
        frameResized_ = std::move(resized);
    }

private:
    void handle(const SDL_Event& event);
    void key(int code);
    void setBackground(bool background);
    // A mouse point in window coordinates, for the frame the game draws (which the window stretches).
    void mouse(engine::TouchPhase phase, unsigned int windowId, int x, int y);
    void touch(engine::TouchPhase phase, int x, int y);
    void screenshot();
    void toggleFullscreen();
    // The frame made again when the window's pixel size is not the frame's.
    void followWindowSize();

    bool pressed_ = false;
    // The press went to the host's overlay, not the game.
    bool pressForOverlay_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
    bool background_ = false;
    std::string screenshotDir_;
    HostOverlay& overlay_;
    std::function<void(int width, int height)> resized_;
    std::function<void(int width, int height)> frameResized_;
};

}  // namespace desktop
