/*
 * Joins a sprite to the one-touch interface, so the picture itself tests the touch point;
 * onRegister and onRemove switch its touch handling on and off.
 */
#pragma once
#include <string>

#include "engine/math/geometry.h"
#include "xxx/frame/ui/one_touch.h"
#include "xxx/frame/ui/sprite.h"

// A picture that clicks and pulses when tapped.
class ClickSprite : public xxx::Sprite, public xxx::OneTouch {
public:
    ClickSprite(const std::string& image, const engine::Point& position);

    void onRegister() override;
    void onRemove() override;
    using xxx::OneTouch::touchBegan;
    bool touchBegan(const engine::Point& point) override;
};
