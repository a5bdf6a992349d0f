/*
 * Shows one picture on white and asks for the next scene in the same startup() call, with no timer
 * between. The picture is loaded on registration and released on removal, so it stays available
 * while the fade still draws this scene.
 */
#include "game/start/loading_scene.h"

#include "engine/base/ref.h"
#include "engine/core/transition.h"
#include "engine/math/color.h"
#include "engine/node/layer.h"
#include "game/start/start_scene.h"
#include "game/start/start_values.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"

namespace {

const char* const kPicture = "loading.png";

}  // namespace

void LoadingScene::onRegister() {
    xxx::Texture::load(kPicture, "");
}

void LoadingScene::onRemove() {
    xxx::Texture::unload(kPicture);
}

// The Back key stays off here: the screen is up for a moment only.
void LoadingScene::startup() {
    auto* root = new xxx::Layer();
    // The white layer goes in first so that the picture is drawn over it.
    root->addChild(engine::make<engine::LayerColor>(engine::Color4B(255, 255, 255, 255)));
    root->addChild(new xxx::Sprite(kPicture, start_values::point("center")));
    addChild(root);
    startGame();
}

void LoadingScene::startGame() {
    // The director receives the transition, which carries the new StartScene and fades through
    // black for FADE_SECONDS.
    auto* fade =
        engine::make<engine::TransitionFade>(FADE_SECONDS, new StartScene(), engine::Color3B(0, 0, 0));
    xxx::Director::replaceScene(fade, false, false);
}
