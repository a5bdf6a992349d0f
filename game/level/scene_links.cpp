#include "game/level/scene_links.h"

#include "engine/base/log.h"
#include "engine/core/transition.h"
#include "xxx/frame/scene/director.h"

// The play and start screens are built by their own areas of the game; a build without them
// (an area not yet present) keeps the current screen.
#if __has_include("game/play/game_scene.h")
#include "game/play/game_scene.h"
#define GAME_HAS_PLAY_SCENE 1
#endif
#if __has_include("game/start/start_scene.h")
#include "game/start/start_scene.h"
#define GAME_HAS_START_SCENE 1
#endif

engine::Scene* SceneLinks::gameScene(int level) {
#ifdef GAME_HAS_PLAY_SCENE
    return new GameScene(level, true, true);
#else
    engine::log("SceneLinks: no play scene in this build, level %d not started", level);
    return nullptr;
#endif
}

engine::Scene* SceneLinks::startScene() {
#ifdef GAME_HAS_START_SCENE
    return new StartScene();
#else
    engine::log("SceneLinks: no start screen in this build, staying on this screen");
    return nullptr;
#endif
}

void SceneLinks::fadeTo(engine::Scene* scene) {
    if (!scene) return;
    xxx::Director::replaceScene(
        engine::make<engine::TransitionFade>(kFadeTime, scene, engine::Color3B(0, 0, 0)), true, false);
}

void SceneLinks::fadeByTilesTo(engine::Scene* scene) {
    if (!scene) return;
    xxx::Director::replaceScene(engine::make<engine::TransitionFadeBL>(kFadeTime, scene), true, false);
}
