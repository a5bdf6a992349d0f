#pragma once
#include "engine/math/geometry.h"
#include "xxx/frame/ui/one_touch.h"
#include "xxx/frame/ui/sprite.h"

// The start screen's pulsing play button: a tap leads to the first page of the level selection.
class Play : public xxx::Sprite, public xxx::OneTouch {
public:
    static constexpr float TRANSITION_SECONDS = 0.5f;

    Play();

    void onRegister() override;
    void onRemove() override;
    using xxx::OneTouch::touchBegan;
    bool touchBegan(const engine::Point& point) override;
};
