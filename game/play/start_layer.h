#pragma once
#include "engine/node/node.h"
#include "xxx/frame/ui/layer.h"

// The veil over a level until the start button is pressed. Once the scene is shown (its fade has
// ended) the overlay pulses once, and the start button takes no touches during the pulse.
class StartLayer : public xxx::Layer {
public:
    static constexpr int kStartButtonTag = 0;
    static constexpr float kPulseDelay = 0.1f;

    StartLayer();
    void onEnterTransitionDidFinish() override;
    void play(float dt);
    void btnDisable(engine::Node* button);
    void btnEnable(engine::Node* button);

private:
    bool pulsed = false;
};
