/*
 * Connects a node's time on stage with the touch and key dispatchers. The enabled flags record
 * what the layer wants; it is registered only while running, by onEnter and onExit or at once when
 * a flag changes in between.
 */
#include "engine/node/layer.h"

#include "engine/input/touch_dispatcher.h"

namespace engine {

Layer::Layer() {
    setContentSize(designSize());
}

void Layer::registerWithTouchDispatcher() {
    // Layers share priority 0, so the one registered last is asked first, and a touch it claims
    // goes no further.
    TouchDispatcher::shared()->addTargetedDelegate(this, 0, true);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside the stage only the flag changes; onEnter reads it later.
    if (!running_) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::shared()->removeDelegate(this);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        KeypadDispatcher::shared()->addDelegate(this);
    } else {
        KeypadDispatcher::shared()->removeDelegate(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::shared()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) TouchDispatcher::shared()->removeDelegate(this);
    if (keypadEnabled_) KeypadDispatcher::shared()->removeDelegate(this);
    Node::onExit();
}

LayerColor::LayerColor(const Color4B& color) : LayerColor(color, designSize().width, designSize().height) {}

LayerColor::LayerColor(const Color4B& color, float width, float height) {
    // Replaces the design size set by the Layer constructor.
    setContentSize(Size(width, height));
    color_ = Color3B(color.r, color.g, color.b);
    // Alpha is kept apart from the colour, as the node's opacity.
    opacity_ = color.a;
}

}  // namespace engine
