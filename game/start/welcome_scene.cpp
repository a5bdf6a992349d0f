/*
 * Shows the animated logo for a fixed time and then moves on to the loading screen. Its manifest
 * is preloaded before the switch, loaded on registration and unloaded on removal. The way on
 * depends on the timer alone, not on the end of the animation or on the ad object.
 */
#include "game/start/welcome_scene.h"

#include "engine/base/ref.h"
#include "engine/math/color.h"
#include "engine/node/layer.h"
#include "game/ads/ad_object.h"
#include "game/ads/box_const.h"
#include "game/start/loading_scene.h"
#include "game/start/quorvel.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/ui/layer.h"

namespace {

const char* const kManifest = "Box/WelcomeLoad.xml";
// Loaded by the logo screen, shown until this screen comes up.
const char* const kLogoPicture = "Box/welcome.png";
// Long enough for the logo's last sound, which starts 3.6 seconds in.
const float kShownFor = 6.0f;

}  // namespace

void WelcomeScene::onPreLoad(engine::Scene* scene) {
    xxx::ResLoader::preload(kManifest, scene);
}

void WelcomeScene::onRegister() {
    xxx::ResLoader::load(kManifest, 15);
}

void WelcomeScene::onRemove() {
    // The logo screen leaves this texture loaded when it goes, so it is released here, together
    // with this screen's own resources.
    xxx::Texture::unload(kLogoPicture);
    xxx::ResLoader::unload(kManifest, 15);
}

void WelcomeScene::startup() {
    auto* root = new xxx::Layer();
    root->setKeyEnabled(true);
    root->addChild(engine::make<engine::LayerColor>(engine::Color4B(255, 255, 255, 255)));
    root->addChild(new Quorvel());
    addChild(root);

    schedule(engine::sel(&WelcomeScene::go2Next), kShownFor);

    BoxConst::init();
    addObject(new AdObject());
}

void WelcomeScene::go2Next(float) {
    // The timer repeats, so it is removed before the switch; a second call would create another
    // LoadingScene.
    unschedule(engine::sel(&WelcomeScene::go2Next));
    xxx::Director::replaceScene(new LoadingScene(), false, false);
}
