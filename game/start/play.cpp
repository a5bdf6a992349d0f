/*
 * Runs the play button, which takes touches from registration to removal, pulses without end and
 * answers a tap on itself with a fade to the level scene.
 */
#include "game/start/play.h"

#include "engine/action/actions.h"
#include "engine/base/ref.h"
#include "engine/core/transition.h"
#include "game/level/level_scene.h"
#include "game/start/start_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/scene/director.h"

Play::Play() : xxx::Sprite("StartScene/start.plist/start.png", start_values::point("start.play_pos")) {}

void Play::onRegister() {
    setOneTouched(true, 0, true);
    // Each two-second round ends at scale 1.0, where the next begins, so the pulse never jumps.
    runAction(engine::make<engine::RepeatForever>(engine::Sequence::make({
        engine::make<engine::ScaleTo>(1.0f, 1.5f),
        engine::make<engine::ScaleTo>(1.0f, 1.0f),
    })));
}

void Play::onRemove() {
    setOneTouched(false, 0, true);
}

bool Play::touchBegan(const engine::Point& point) {
    // A touch elsewhere is refused before anything sounds or switches.
    if (!isTouched(this, point)) return false;
    xxx::Audio::playEffect("Sounds/click");
    auto* transition = engine::make<engine::TransitionFadeTR>(TRANSITION_SECONDS, new LevelScene(0));
    xxx::Director::replaceScene(transition, true, false);
    return true;
}
