#pragma once
#include "engine/input/keypad_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/node/node.h"

namespace engine {

// A full-screen container (the design size), anchored at its bottom-left corner. It can receive
// touches (as a targeted delegate) and the Back and Menu keys; it is registered for them while it
// is on stage and the switch is on.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    Layer();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // How the layer registers for touches: targeted, priority 0, swallowing unless overridden.
    virtual void registerWithTouchDispatcher();
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Registrations come before the children's, so that at equal priority the children are asked
    // first.
    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour and opacity.
class LayerColor : public Layer {
public:
    explicit LayerColor(const Color4B& color);
    LayerColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer) override;
};

}  // namespace engine
