#include "xxx/frame/ui/layer.h"

#include "app/bridge/java_calls.h"
#include "engine/input/touch_dispatcher.h"

namespace xxx {

Layer::Layer() {
    autorelease();
}

void Layer::onEnter() {
    engine::Layer::onEnter();
    onRegister();
}

void Layer::onExit() {
    onRemove();
    engine::Layer::onExit();
}

bool Layer::touchBegan(engine::Touch*) {
    return swallowTouches;
}

void Layer::keyBackClicked() {
    showIsQuitDialogJNI();
}

void Layer::setKeyEnabled(bool on) {
    setKeypadEnabled(on);
}

void Layer::setOneTouched(bool passive, bool swallow) {
    swallowTouches = swallow;
    oneTouched = passive;
    // The engine layer keeps the registration in step with the stage: a layer that leaves the
    // stage while modal is never left behind in the dispatcher.
    setTouchEnabled(!passive);
}

void Layer::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared()->addTargetedDelegate(this, 0, swallowTouches);
}

}  // namespace xxx
