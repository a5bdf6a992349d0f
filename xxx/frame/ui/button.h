#pragma once
#include <string>

#include "engine/math/geometry.h"
#include "xxx/frame/ui/one_touch.h"
#include "xxx/frame/ui/sprite.h"

namespace xxx {

// A sprite that takes touches while it is on stage. A touch that begins on it greys it and runs
// prehandle(); sliding off abandons the press for good; releasing on it after an unbroken press
// runs handle().
class Button : public Sprite, public OneTouch {
public:
    Button(const std::string& frameName, const engine::Point& position, int priority);

    void onRegister() override;
    void onRemove() override;

    using OneTouch::touchBegan;
    using OneTouch::touchEnded;
    using OneTouch::touchMoved;
    bool touchBegan(const engine::Point& point) override;
    void touchMoved(const engine::Point& point) override;
    void touchEnded(const engine::Point& point) override;

    // The button's action, at the end of a press.
    virtual void handle() = 0;
    // Runs when a press starts.
    virtual void prehandle() {}

    bool isPressed() const { return pressed; }

    static const engine::Color3B kPressedColor;
    static const engine::Color3B kNormalColor;

protected:
    int priority;
    bool pressed = false;
};

}  // namespace xxx
