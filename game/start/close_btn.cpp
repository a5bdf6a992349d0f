/*
 * Undoes what Introduce::handle() set up: it removes the tagged panel from the current scene, then
 * turns the root layer's touches on again.
 */
#include "game/start/close_btn.h"

#include "game/start/start_scene.h"
#include "game/start/start_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/ui/layer.h"

namespace {

const float kScale = 1.5f;

}  // namespace

CloseBtn::CloseBtn()
    : xxx::Button("StartScene/start.plist/close.png", start_values::point("start.close_pos"), 0) {
    setScale(kScale);
}

void CloseBtn::handle() {
    xxx::Audio::playEffect("Sounds/click");
    engine::Scene* controller = xxx::Director::getController();
    if (!controller) return;
    // This button sits inside the panel, so the removal may destroy it while handle() is still
    // running. What follows must use only locals, not members.
    controller->removeChildByTag(StartScene::PANEL_TAG, true);
    if (auto* root = dynamic_cast<xxx::Layer*>(controller->getChildByTag(StartScene::ROOT_TAG))) {
        root->setOneTouched(true, true);
    }
}
