#include "game/play/start_layer.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/node/layer.h"
#include "game/play/game_buttons.h"
#include "game/play/play_values.h"

StartLayer::StartLayer() {
    // Pulses about the middle of the screen, so the button stays where it is drawn.
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setPosition(play_values::point("center"));
    addChild(engine::make<engine::LayerColor>(engine::Color4B(0, 0, 0, 125)));
    addChild(new StartButton(), 0, kStartButtonTag);
}

// Counted from the end of the fade that brought the scene in: touches only reach it from then on.
void StartLayer::onEnterTransitionDidFinish() {
    xxx::Layer::onEnterTransitionDidFinish();
    // Added while the scene fades in, the overlay is told at once and again at the fade's end.
    if (pulsed || engine::Director::shared()->isTransitionRunning()) return;
    pulsed = true;
    scheduleOnce(engine::sel(&StartLayer::play), kPulseDelay);
}

void StartLayer::play(float) {
    engine::Node* button = getChildByTag(kStartButtonTag);
    auto* pulse = engine::Sequence::make(
        {engine::make<engine::CallLambda>([this, button] { btnDisable(button); }),
         engine::make<engine::ScaleTo>(0.5f, 1.2f), engine::make<engine::ScaleTo>(0.5f, 1.0f),
         engine::make<engine::CallLambda>([this, button] { btnEnable(button); })});
    runAction(engine::make<engine::EaseInOut>(pulse, 5.0f));
}

void StartLayer::btnDisable(engine::Node* button) {
    if (auto* start = dynamic_cast<StartButton*>(button)) start->setOneTouched(false, 0, true);
}

void StartLayer::btnEnable(engine::Node* button) {
    if (auto* start = dynamic_cast<StartButton*>(button)) start->setOneTouched(true, 0, true);
}
