/*
 * Opens the guide panel as a second child of the current scene, beside the root layer. The two are
 * found by their tags, which is how CloseBtn can later reverse both steps without holding a
 * pointer to either.
 */
#include "game/start/introduce.h"

#include "engine/base/ref.h"
#include "engine/math/color.h"
#include "engine/node/layer.h"
#include "game/start/close_btn.h"
#include "game/start/start_scene.h"
#include "game/start/start_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"

Introduce::Introduce()
    : xxx::Button("StartScene/start.plist/guide.png", start_values::point("start.guide_pos"), 0) {}

void Introduce::handle() {
    xxx::Audio::playEffect("Sounds/click");
    engine::Scene* controller = xxx::Director::getController();
    if (!controller) return;
    // Turned off before the panel appears. ZuZu::recover() also reads this setting and keeps
    // waiting while it is off. If no root layer is found, the panel still opens.
    if (auto* root = dynamic_cast<xxx::Layer*>(controller->getChildByTag(StartScene::ROOT_TAG))) {
        root->setOneTouched(false, true);
    }

    auto* panel = new xxx::Layer();
    panel->setTag(StartScene::PANEL_TAG);
    // Grey at about half opacity (125 of 255), so the start screen stays visible behind the
    // picture and the close button.
    auto* veil = engine::make<engine::LayerColor>(engine::Color4B(125, 125, 125, 125));
    veil->addChild(new xxx::Sprite("StartScene/word.plist/info.png", start_values::point("center")));
    veil->addChild(new CloseBtn());
    panel->addChild(veil);
    controller->addChild(panel);
}
