#include "game/level/screen_links.h"

#include "engine/base/log.h"
#include "engine/core/transition.h"
#include "game/play/game_scene.h"
#include "xxx/frame/scene/director.h"

// The start screen is built by its own area of the game; a build without it keeps the current
// screen.
#if __has_include("game/start/start_scene.h")
#include "game/start/start_scene.h"
#define GAME_HAS_START_SCENE 1
#endif

engine::Scene* ScreenLinks::gameScene(int level) {
    return new GameScene(level, true, true);
}

engine::Scene* ScreenLinks::startScene() {
#ifdef GAME_HAS_START_SCENE
    return new StartScene();
#else
    engine::log("ScreenLinks: no start screen in this build, staying on this screen");
    return nullptr;
#endif
}

void ScreenLinks::fadeTo(engine::Scene* scene) {
    if (!scene) return;
    xxx::Director::replaceScene(
        engine::make<engine::TransitionFade>(kFadeTime, scene, engine::Color3B(0, 0, 0)), true, false);
}

void ScreenLinks::fadeByTilesTo(engine::Scene* scene) {
    if (!scene) return;
    xxx::Director::replaceScene(engine::make<engine::TransitionFadeBL>(kFadeTime, scene), true, false);
}
