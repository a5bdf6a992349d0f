#pragma once
#include "engine/math/geometry.h"
#include "xxx/frame/ui/one_touch.h"
#include "xxx/frame/ui/sprite.h"

// The start screen's panda mascot: a tap plays its wave and its sound, then it rests for a
// moment before it takes touches again.
class ZuZu : public xxx::Sprite, public xxx::OneTouch {
public:
    static constexpr float RECOVER_SECONDS = 0.5f;

    ZuZu();

    void onRegister() override;
    void onRemove() override;
    using xxx::OneTouch::touchBegan;
    bool touchBegan(const engine::Point& point) override;
    void recover(float dt);

    bool removed;
};
