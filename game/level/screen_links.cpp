/*
 * Creates the screens that follow the level selection and swaps them in through a black fade or a
 * tile fade. A scene made here can go straight to a fade, which wraps it in a transition for the
 * director.
 */
#include "game/level/screen_links.h"

#include "engine/core/transition.h"
#include "game/play/game_scene.h"
#include "game/start/start_scene.h"
#include "xxx/frame/scene/director.h"

engine::Scene* ScreenLinks::gameScene(int level) {
    return new GameScene(level, true, true);
}

engine::Scene* ScreenLinks::startScene() {
    return new StartScene();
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
