/*
 * Turns touch points into a press: touchBegan claims the touch and sets pressed, touchMoved clears
 * it once the finger leaves the box, and touchEnded runs handle() only if it is still set.
 */
#include "xxx/frame/ui/button.h"

namespace xxx {

const engine::Color3B Button::kPressedColor(125, 125, 125);
const engine::Color3B Button::kNormalColor(255, 255, 255);

Button::Button(const std::string& frameName, const engine::Point& position, int priority)
    : Sprite(frameName, position), priority(priority) {}

void Button::onRegister() {
    setOneTouched(true, priority, true);
}

void Button::onRemove() {
    setOneTouched(false, 0, true);
}

bool Button::touchBegan(const engine::Point& point) {
    if (!isTouched(this, point)) return false;
    setColor(kPressedColor);
    prehandle();
    pressed = true;
    return true;
}

void Button::touchMoved(const engine::Point& point) {
    if (isTouched(this, point)) return;
    setColor(kNormalColor);
    pressed = false;
}

void Button::touchEnded(const engine::Point& point) {
    if (!pressed) return;
    setColor(kNormalColor);
    if (isTouched(this, point)) handle();
    // Written after handle() has returned, so the button must still exist by then; isPressed()
    // reads true inside handle().
    pressed = false;
}

}  // namespace xxx
