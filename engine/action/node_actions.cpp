/*
 * Moves, scales, rotates, fades and tints a node. startWithTarget records the node's current
 * state, so it needs a non-null target, and a reused action starts from wherever the node is then.
 * Each update computes the value afresh from that start and t, so rounding doesn't build up and
 * skipped frames don't matter, but changes made to the same property meanwhile are overwritten.
 */
#include <cmath>

#include "engine/action/actions.h"
#include "engine/node/node.h"

namespace engine {

MoveBy::MoveBy(float duration, const Point& delta) : ActionInterval(duration), delta_(delta) {}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo::MoveTo(float duration, const Point& position) : MoveBy(duration, Point()), end_(position) {}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only now, so the constructor passes an empty delta: from x = 10 to x =
    // 30 it becomes 20, and MoveBy::update does the rest.
    delta_ = end_ - target->getPosition();
}

ScaleTo::ScaleTo(float duration, float scale) : ScaleTo(duration, scale, scale) {}
ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

// Here the end values are factors, not final scales: starting at 2 with factor 3 gives a delta of
// 4 and ends at 6. The base call must come first, as it reads the start scales and sets deltas
// that are replaced here.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The angle is interpolated without wrapping, so 720 degrees sweeps two full turns.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

JumpBy::JumpBy(float duration, const Point& delta, float height, int jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Position within the current jump: with 2 jumps, t = 0.25 gives 0.5, the top of the first.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (t >= 1.0f) frac = 0;
    // 4 * frac * (1 - frac) is a parabola that is 0 at both ends and 1 in the middle, so height_
    // is the peak above the straight path.
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    target_->setPosition(start_ + Point(delta_.x * t, y));
}

JumpTo::JumpTo(float duration, const Point& position, float height, int jumps)
    : JumpBy(duration, Point(), height, jumps), end_(position) {}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // The difference is a signed int, so fading down works; 255 to 0 at t = 0.5 gives 127.5,
    // rounded to 128.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (to_ - from_) * t)));
}

TintTo::TintTo(float duration, const Color3B& color) : ActionInterval(duration), to_(color) {}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](uint8_t from, uint8_t to) { return static_cast<uint8_t>(std::lround(from + (to - from) * t)); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

}  // namespace engine
