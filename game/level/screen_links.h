#pragma once
#include "engine/node/node.h"

// The screens the level selection and the ending screens lead to, and the fades they switch with.
class ScreenLinks {
public:
    // The play scene for `level` (1-based), loading the level's images and showing the start
    // overlay.
    static engine::Scene* gameScene(int level);
    // The start screen.
    static engine::Scene* startScene();

    // Switches to `scene` with preload through a 0.5 s fade through black. Null does nothing.
    static void fadeTo(engine::Scene* scene);
    // Switches to `scene` with preload through a 0.5 s fade by tiles from the bottom left.
    static void fadeByTilesTo(engine::Scene* scene);

    static constexpr float kFadeTime = 0.5f;
};
