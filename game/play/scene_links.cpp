/*
 * Makes the scenes behind the links through installed functions and switches to them with a fade.
 * The makers are shared static state and start out empty, so they must be installed before a link
 * is followed.
 */
#include "game/play/scene_links.h"

#include "engine/base/log.h"
#include "engine/core/transition.h"
#include "xxx/frame/scene/director.h"

std::function<engine::Scene*(int page)> SceneLinks::levelScene;
std::function<engine::Scene*(int level)> SceneLinks::failScene;
std::function<engine::Scene*()> SceneLinks::finishScene;

namespace {

constexpr float kFadeTime = 0.5f;

engine::Scene* missing(const char* what) {
    engine::log("SceneLinks: no %s scene to switch to; staying", what);
    return nullptr;
}

}  // namespace

engine::Scene* SceneLinks::toLevelScene(int page) {
    return levelScene ? levelScene(page) : missing("level selection");
}

engine::Scene* SceneLinks::toFailScene(int level) {
    return failScene ? failScene(level) : missing("fail");
}

engine::Scene* SceneLinks::toFinishScene() {
    return finishScene ? finishScene() : missing("finish");
}

void SceneLinks::switchTo(engine::Scene* scene, bool preload) {
    // A link without a maker gives null, so its result can be passed straight in and the current
    // screen stays.
    if (!scene) return;
    xxx::Director::replaceScene(
        engine::make<engine::TransitionFade>(kFadeTime, scene, engine::Color3B(0, 0, 0)), preload, false);
}
