#pragma once
#include <functional>

#include "engine/node/node.h"

// The screens the play screen leads to that other areas of the game own: the level selection (on
// a page), the fail screen (of a level) and the finish screen. Each area installs its maker when
// it starts up; following a link without a maker logs one line and leaves the screen as it is.
class SceneLinks {
public:
    static std::function<engine::Scene*(int page)> levelScene;
    static std::function<engine::Scene*(int level)> failScene;
    static std::function<engine::Scene*()> finishScene;

    // The scene behind a link, or null (logged, naming the link).
    static engine::Scene* toLevelScene(int page);
    static engine::Scene* toFailScene(int level);
    static engine::Scene* toFinishScene();
    // Through a 0.5-second fade to black.
    static void switchTo(engine::Scene* scene, bool preload);
};
