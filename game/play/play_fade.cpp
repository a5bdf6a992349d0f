/*
 * Wraps the new scene in a fade transition and hands that to the director in place of the scene.
 */
#include "game/play/play_fade.h"

#include "engine/core/transition.h"
#include "xxx/frame/scene/director.h"

namespace play_fade {

void to(engine::Scene* scene, bool preload) {
    if (!scene) return;
    xxx::Director::replaceScene(
        engine::make<engine::TransitionFade>(kFadeTime, scene, engine::Color3B(0, 0, 0)), preload, false);
}

}  // namespace play_fade
