#pragma once
#include "xxx/frame/scene/game_controller.h"

// The animated brand logo with its sounds, shown for a few seconds once per launch. It also
// starts the day's ad settings fetch, which outlives it.
class WelcomeScene : public xxx::GameController {
public:
    void onPreLoad(engine::Scene* scene) override;
    void onRegister() override;
    void onRemove() override;
    void startup() override;
    virtual void go2Next(float dt);
};
