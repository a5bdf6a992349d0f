/*
 * Runs two independent timelines side by side, one for the pictures and one for the sounds, as
 * soon as the sprite is registered. They share no signal: they match only because their delays
 * were chosen to fit, so a change to one timeline needs a matching change to the other.
 */
#include "game/start/quorvel.h"

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/base/ref.h"
#include "game/start/start_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/animate.h"

namespace {

const char* const kFirstFrame = "Box/start/1.jpg";
const float kScale = 1.25f;

// An animation that is missing (logged by the registry) is left out as a pause of no length.
engine::FiniteTimeAction* animationOrNothing(const char* name) {
    engine::FiniteTimeAction* animate = xxx::Animate::getAnimate(name, false);
    // The caller puts the result straight into a sequence, which needs a real action in that
    // place, not null.
    if (animate) return animate;
    return engine::make<engine::DelayTime>(0.0f);
}

}  // namespace

Quorvel::Quorvel() : xxx::Sprite(kFirstFrame, start_values::point("center")) {
    setScale(kScale);
}

void Quorvel::onRegister() {
    play();
}

void Quorvel::onRemove() {}

void Quorvel::play() {
    auto* pictures = engine::Sequence::make({
        engine::make<engine::DelayTime>(0.3f),
        animationOrNothing("quorvel_animation1"),
        engine::make<engine::DelayTime>(0.2f),
        animationOrNothing("quorvel_animation2"),
    });
    // The delays add up from the start: jumps at 0.7, 1.5 and 2.6 seconds, the closing sound at
    // 3.6. A missing animation shortens the pictures but leaves these times alone.
    auto* sounds = engine::Sequence::make({
        engine::make<engine::DelayTime>(0.7f),
        engine::make<engine::CallFunc>(this, engine::sel(&Quorvel::playJump1)),
        engine::make<engine::DelayTime>(0.8f),
        engine::make<engine::CallFunc>(this, engine::sel(&Quorvel::playJump1)),
        engine::make<engine::DelayTime>(1.1f),
        engine::make<engine::CallFunc>(this, engine::sel(&Quorvel::playJump2)),
        engine::make<engine::DelayTime>(1.0f),
        engine::make<engine::CallFunc>(this, engine::sel(&Quorvel::playQuorvel)),
    });
    // The list type is spelled out because a bare braced list cannot be deduced through a template
    // parameter.
    runAction(
        engine::make<engine::Spawn>(std::initializer_list<engine::FiniteTimeAction*>{pictures, sounds}));
}

void Quorvel::playJump1() {
    xxx::Audio::playEffect("Box/sound/box_jump1");
}

void Quorvel::playJump2() {
    xxx::Audio::playEffect("Box/sound/box_jump2");
}

void Quorvel::playQuorvel() {
    xxx::Audio::playEffect("Box/sound/box_quorvel");
}
