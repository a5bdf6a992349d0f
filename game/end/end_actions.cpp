/*
 * Builds the pieces of the panda loops so that a missing animation still yields a usable action
 * and callers need no null check.
 */
#include "game/end/end_actions.h"

#include "engine/action/animate.h"
#include "xxx/frame/res/animate.h"

namespace end_actions {

engine::FiniteTimeAction* animationOrNothing(const char* name) {
    if (engine::Animate* animate = xxx::Animate::getAnimate(name, false)) return animate;
    return engine::make<engine::DelayTime>(0.0f);
}

engine::Spawn* together(engine::FiniteTimeAction* first, engine::FiniteTimeAction* second) {
    auto* spawn = new engine::Spawn({first, second});
    // Balances the new above; a caller that keeps the action must retain it.
    spawn->autorelease();
    return spawn;
}

}  // namespace end_actions
