/*
 * Feeds browser events to the engine. The constructor registers C callbacks with `this` as their
 * user data, and these turn events into calls of finger(), back() and visibility(). finger() lets
 * one press through at a time and scales its point to surface pixels; send() remembers the point
 * and dispatches it. visibility() and setCovered() each set one flag, and applyBackground() joins
 * the two, telling the application only when the joint state changes.
 */
#include "app/web/web_input.h"

#include <emscripten/html5.h>

#include <string>

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/input/keypad_dispatcher.h"

namespace web {
namespace {

const char* const kCanvas = "#canvas";
// Touch identifiers are never negative: the mouse has one of its own.
constexpr long kMouseId = -1;

engine::TouchPhase touchPhase(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return engine::TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return engine::TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return engine::TouchPhase::Ended;
        default:
            return engine::TouchPhase::Cancelled;
    }
}

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* input) {
    // The event also lists fingers that did not change. Without the check, lifting a second finger
    // would report the first, still on the glass, as ended too.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        static_cast<WebInput*>(input)->finger(touchPhase(eventType), point.identifier, point.targetX,
                                              point.targetY);
    }
    // Handled here: no page scrolling or zooming, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* input) {
    // Presses and releases count for the left button (0) only; others are left to the browser.
    // Moves are let through whatever the button, and finger() drops them while nothing is pressed.
    if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    engine::TouchPhase phase = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? engine::TouchPhase::Began
                               : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? engine::TouchPhase::Ended
                                                                       : engine::TouchPhase::Moved;
    static_cast<WebInput*>(input)->finger(phase, kMouseId, event->targetX, event->targetY);
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* input) {
    if (std::string(event->key) != "Escape") return EM_FALSE;
    // A held key sends repeats: they are consumed as well, but one press gives one Back.
    if (!event->repeat) static_cast<WebInput*>(input)->back();
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* input) {
    static_cast<WebInput*>(input)->visibility(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    // Moves and the release count wherever the pointer went, as a finger leaving the glass would.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

// A null callback removes the listener. Without this, a later event would be handed a pointer to a
// destroyed object.
WebInput::~WebInput() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

// The finger that went down first is the only one: others are ignored until it is lifted.
void WebInput::finger(engine::TouchPhase phase, long id, double cssX, double cssY) {
    // If finger 7 is down and 9 joins, 9's events are dropped. Once 7 is lifted, 9 still does
    // nothing until it is lifted and put down again, because only Began can take the free place.
    // The mouse follows the same rule under its own id.
    if (phase == engine::TouchPhase::Began) {
        if (down_) return;
        down_ = true;
        fingerId_ = id;
    } else if (!down_ || id != fingerId_) {
        return;
    }
    // The place is freed before the event goes out, while the end itself is still sent.
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) down_ = false;
    send(phase, static_cast<float>(cssX * scaleX_), static_cast<float>(cssY * scaleY_));
}

void WebInput::send(engine::TouchPhase phase, float x, float y) {
    lastX_ = x;
    lastY_ = y;
    // The engine sees touch id 0 whatever the browser's identifier was, as there is never more
    // than one finger.
    std::vector<engine::TouchPoint> touches{engine::TouchPoint{0, x, y}};
    engine::TouchDispatcher::shared()->dispatch(phase, touches);
}

void WebInput::back() {
    engine::KeypadDispatcher::shared()->dispatchBack();
}

void WebInput::visibility(bool hidden) {
    hidden_ = hidden;
    applyBackground();
}

void WebInput::setCovered(bool covered) {
    covered_ = covered;
    applyBackground();
}

void WebInput::applyBackground() {
    engine::Application* application = engine::Application::shared();
    bool background = hidden_ || covered_;
    // Hidden while already covered changes nothing, and the foreground notice waits until both are
    // false. Without an application background_ keeps its old value, so a later call can still
    // send the notice.
    if (!application || background == background_) return;
    background_ = background;
    engine::log("Host: the page is %s: %s", background ? (hidden_ ? "hidden" : "covered") : "shown",
                background ? "background" : "foreground");
    if (background) {
        // A press in progress cannot end on the page any more.
        if (down_) {
            // Cleared so that the browser's own end of this touch, should it still come, is
            // dropped by finger() and the game does not get a second one. The cancel uses the last
            // sent point, already in surface pixels, and goes out before the background notice.
            down_ = false;
            send(engine::TouchPhase::Cancelled, lastX_, lastY_);
        }
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
    }
}

}  // namespace web
