#pragma once
#include "xxx/frame/ui/layer.h"

// The panel while the game is paused: a sleeping panda that snores every few seconds, and the
// continue, return and restart buttons. It claims no touches itself.
class PauseLayer : public xxx::Layer {
public:
    static constexpr int kPandaTag = 1;
    static constexpr float kSnoreInterval = 4.0f;

    PauseLayer();
    void play();
    void playSleepSound(float dt);
};
