/*
 * Passes scene switches to the engine's director, directly or by way of the incoming controller's
 * onPreLoad. Transitions are unwrapped first, so a wrapped controller is found too.
 */
#include "xxx/frame/scene/director.h"

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "xxx/frame/scene/game_controller.h"

namespace xxx {
namespace {

// Null passes through: the cast yields null and the argument is returned.
engine::Scene* incomingOf(engine::Scene* scene) {
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getInScene();
    return scene;
}

}  // namespace

engine::Scene* Director::getController() {
    return incomingOf(engine::Director::shared()->getRunningScene());
}

void Director::replaceScene(engine::Scene* scene, bool preload, bool releaseAfter) {
    if (!scene) return;
    if (!preload) {
        engine::Director::shared()->replaceScene(scene);
        if (releaseAfter) scene->release();
        return;
    }
    // Keeps the scene alive until replaceScene(scene, false, true) drops this reference, as the
    // fallback below also does.
    scene->retain();
    if (auto* controller = dynamic_cast<GameController*>(incomingOf(scene))) {
        controller->onPreLoad(scene);
        return;
    }
    engine::log("Director: the scene to preload is not a controller; switching without preload");
    replaceScene(scene, false, true);
}

}  // namespace xxx
