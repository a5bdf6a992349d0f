#pragma once
#include "engine/action/action.h"
#include "engine/node/animation.h"

namespace engine {

class Sprite;

// Plays an animation once on a sprite: frame i shows from i × delay on, and the sprite ends on the
// last frame. Lasts the animation's duration. On a node that is not a sprite it only takes time.
class Animate : public ActionInterval {
public:
    explicit Animate(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Animation* animation_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
