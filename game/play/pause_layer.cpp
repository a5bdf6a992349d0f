/*
 * Lays out the pause panel from configured positions and starts the panda's sleep and its snoring.
 * The constructor calls play last, because play finds the panda by its tag and needs it to be
 * added already.
 */
#include "game/play/pause_layer.h"

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "game/play/game_buttons.h"
#include "game/play/play_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/animate.h"
#include "xxx/frame/ui/sprite.h"

PauseLayer::PauseLayer() {
    addChild(new xxx::Sprite("GameScene/bg_pause.png", play_values::point("center")));
    addChild(new xxx::Sprite("GameScene/layer.plist/p_frame1.png", play_values::point("center")), 0,
             kPandaTag);
    addChild(new ContinueButton());
    auto* back = new ReturnButton();
    back->setPosition(play_values::point("pauselayer.return_pos"));
    addChild(back);
    auto* again = new RefreshButton();
    again->setPosition(play_values::point("pauselayer.refresh_pos"));
    addChild(again);
    play();
}

void PauseLayer::play() {
    // Without the animation the panda keeps its still frame, but the snoring goes on.
    if (engine::Animate* sleep = xxx::Animate::getAnimate("panda_sleep", false)) {
        getChildByTag(kPandaTag)->runAction(engine::make<engine::RepeatForever>(sleep));
    }
    // The direct call gives the first snore at once; the schedule supplies the later ones.
    playSleepSound(0);
    schedule(engine::sel(&PauseLayer::playSleepSound), kSnoreInterval);
}

void PauseLayer::playSleepSound(float) {
    xxx::Audio::playEffect("Sounds/sleep");
}
