#pragma once

#include "engine/input/touch_dispatcher.h"

namespace web {

// The page's events as a device's: touch and the mouse's left button as one finger (a second
// finger while the first is down is ignored), Escape as Back, the page hidden (or covered by the
// picture that asks for landscape) and shown again as the background and foreground notices. Points come in
// CSS pixels of the canvas and go to the engine in surface pixels.
class WebInput {
public:
    // Listens on the canvas and the window from now on.
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Surface pixels per CSS pixel in x and y (the canvas is stretched over the window).
    void setScale(double x, double y) {
        scaleX_ = x;
        scaleY_ = y;
    }

    // Handlers (also the html5 call-backs' targets).
    void finger(engine::TouchPhase phase, long id, double cssX, double cssY);
    void back();
    void visibility(bool hidden);
    void setCovered(bool covered);

private:
    double scaleX_ = 1;
    double scaleY_ = 1;
    bool down_ = false;
    long fingerId_ = 0;
    // Where the finger last was, in surface pixels.
    float lastX_ = 0;
    float lastY_ = 0;
    bool hidden_ = false;
    bool covered_ = false;
    bool background_ = false;
    void applyBackground();
    void send(engine::TouchPhase phase, float x, float y);
};

}  // namespace web
