#pragma once
#include "xxx/frame/scene/game_controller.h"

// The game's home: the mascot, two animals, the title, a play button leading to the level
// selection and an information button opening the guide panel. It also loads the resources of
// the level selection and play screens, which stay loaded.
class StartScene : public xxx::GameController {
public:
    // Children of the scene: the root layer and, while open, the information panel.
    static const int ROOT_TAG = 0;
    static const int PANEL_TAG = 1;

    StartScene() = default;

    void onPreLoad(engine::Scene* scene) override;
    void onRegister() override;
    void onRemove() override;
    void startup() override;
};
