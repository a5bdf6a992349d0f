/*
 * Runs the level selection from resource loading to the switch into play. Registration loads the
 * manifest and subscribes to level button taps, startup builds the layers under one root, and a
 * tap arrives at go2GameScene, which fades to the chosen level.
 */
#include "game/level/level_scene.h"

#include "game/level/home_button.h"
#include "game/level/level_bg.h"
#include "game/level/level_button.h"
#include "game/level/level_switch_layer.h"
#include "game/level/screen_links.h"
#include "game/play/game_const.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/ui/layer.h"

const char* const LevelScene::MANIFEST = "LevelScene/Load.xml";

namespace {

// Ad alignment: top right.
constexpr int kTopRight = 53;

}  // namespace

LevelScene::LevelScene(int page) : page(page) {}

void LevelScene::onPreLoad(engine::Scene* scene) {
    xxx::ResLoader::preload(MANIFEST, scene);
}

void LevelScene::onRegister() {
    xxx::ResLoader::load(MANIFEST, xxx::ResLoader::kValues | xxx::ResLoader::kSounds |
                                       xxx::ResLoader::kImages | xxx::ResLoader::kAnimations);
    addObserver(this, engine::sel(&LevelScene::go2GameScene), GameConst::_MSG_LEVELBUTTON_CLICK_, nullptr);
}

void LevelScene::onRemove() {
    // Undoes the subscription of onRegister, so no tap message reaches a scene that has left.
    removeObserver(this, GameConst::_MSG_LEVELBUTTON_CLICK_);
}

void LevelScene::startup() {
    xxx::Audio::playBgm("Sounds/bgm_start", true, true);
    auto* root = new xxx::Layer;
    root->setKeyEnabled(true);
    root->setTag(kRootTag);
    auto* bg = new LevelBg;
    root->addChild(bg);
    root->addChild(new HomeButton);
    auto* pages = new LevelSwitchLayer(bg, page);
    root->addChild(pages);
    // The parent holds its own reference by now; this gives up the creator's, so the pager goes
    // with its parent.
    pages->release();
    addChild(root);
}

bool LevelScene::setAdLayout(xxx::layout& adLayout) {
    adLayout.flag = false;
    adLayout.placement = kTopRight;
    adLayout.margin0 = adLayout.margin1 = adLayout.margin2 = adLayout.margin3 = 0;
    return true;
}

void LevelScene::go2GameScene(engine::Ref* button) {
    auto* level = dynamic_cast<LevelButton*>(button);
    // The message carries a plain Ref; anything but a LevelButton is ignored.
    if (!level) return;
    ScreenLinks::fadeTo(ScreenLinks::gameScene(level->getLevelNumber()));
}
