/*
 * Shows the frame of an Animation that matches the action's progress, restarting from scratch on
 * each startWithTarget. The animation is retained for the action's lifetime; the sprite is only
 * borrowed.
 */
#include "engine/action/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/node/sprite.h"

namespace engine {

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() : 0), animation_(animation) {
    if (animation_) animation_->retain();
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // No index equals -1, so the first update sets a frame even when that is frame 0.
    shown_ = -1;
}

void Animate::update(float t) {
    if (!animation_ || !sprite_) return;
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    int count = static_cast<int>(frames.size());
    // The small addend keeps rounding just under a boundary from showing the previous frame; at t
    // = 1 with 4 frames, index 4 is cut to 3.
    int index = std::min(count - 1, static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)));
    index = std::max(0, index);
    // Frames skipped by a long step are passed over; the one due now is shown.
    if (index == shown_) return;
    shown_ = index;
    if (frames[static_cast<size_t>(index)]) sprite_->setDisplayFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
