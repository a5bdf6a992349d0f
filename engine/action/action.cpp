/*
 * Turns frame times into update(t) calls: an interval action gets one on each step with the share
 * of its duration passed, an instant action a single one with t = 1.
 */
#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }
void Action::stop() { target_ = nullptr; }
void Action::step(float) {}
void Action::update(float) {}

ActionInterval::ActionInterval(float duration) { duration_ = duration > 0 ? duration : 0; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    }
    elapsed_ += dt;
    // With a duration of 2, 0.5 s gives t = 0.25; overshoot stays at 1.
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, std::max(0.0, elapsed_ / duration_))) : 1.0f;
    update(t);
}

// Not done before the first step, so a duration of 0 still gets its update(1); the tolerance
// absorbs rounding.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_ - 1e-6; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true;
    update(1);
}

}  // namespace engine
