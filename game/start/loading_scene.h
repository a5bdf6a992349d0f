#pragma once
#include "xxx/frame/scene/game_controller.h"

// A white screen with the loading picture, the last frame shown while the start screen loads its
// resources; it hands over through a fade at once.
class LoadingScene : public xxx::GameController {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    void onRegister() override;
    void onRemove() override;
    void startup() override;
    static void startGame();
};
