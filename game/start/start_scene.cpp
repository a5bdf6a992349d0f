/*
 * Loads the resources for itself and for the screens after it, then builds one root layer holding
 * the whole home screen. Play and Introduce, both children of that layer, lead on from here: one
 * replaces the scene, the other lays a panel over it. The scene itself keeps no pointers; the tags
 * on the root layer and the panel are what the buttons work with.
 */
#include "game/start/start_scene.h"

#include "engine/action/actions.h"
#include "engine/base/ref.h"
#include "game/play/click_sprite.h"
#include "game/start/introduce.h"
#include "game/start/play.h"
#include "game/start/start_values.h"
#include "game/start/zuzu.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"

namespace {

const char* const kManifest = "StartScene/Load.xml";
// Loaded here for the whole run, in this order; the start screen's own manifest last.
const char* const kManifests[] = {"Sounds.xml", "LevelScene/Load.xml", "GameScene/Load.xml", kManifest};

// Takes the name of a configuration value, not a position; an unknown name puts the sprite at the
// origin.
xxx::Sprite* sprite(const char* frame, const char* position) {
    return new xxx::Sprite(frame, start_values::point(position));
}

// Rocks to and fro around its upright position, for ever.
engine::Action* sway() {
    // The angle runs 30, 0, -30, 0 in four seconds. The turns are relative and add up to zero, so
    // the button does not drift over many rounds.
    return engine::make<engine::RepeatForever>(engine::Sequence::make({
        engine::make<engine::RotateBy>(1.0f, 30.0f),
        engine::make<engine::RotateBy>(1.0f, -30.0f),
        engine::make<engine::RotateBy>(1.0f, -30.0f),
        engine::make<engine::RotateBy>(1.0f, 30.0f),
    }));
}

}  // namespace

void StartScene::onPreLoad(engine::Scene* scene) {
    // Only this screen's own manifest is preloaded; the other three are first asked for in
    // onRegister().
    xxx::ResLoader::preload(kManifest, scene);
}

void StartScene::onRegister() {
    for (const char* manifest : kManifests) xxx::ResLoader::load(manifest, 15);
}

// What onRegister loaded stays loaded: the next screens use it.
void StartScene::onRemove() {}

void StartScene::startup() {
    xxx::Audio::playBgm("Sounds/bgm_start", true, true);

    auto* root = new xxx::Layer();
    root->setKeyEnabled(true);
    // Introduce and CloseBtn look the layer up by this tag to switch its touches. Without it the
    // screen would stay active under the guide panel.
    root->setTag(ROOT_TAG);
    // Children are added from back to front, so the background must come first.
    root->addChild(sprite("StartScene/bg.png", "center"));
    root->addChild(sprite("StartScene/start.plist/round.png", "start.round_pos"));
    root->addChild(new ZuZu());
    root->addChild(new ClickSprite("StartScene/start.plist/lion.png", start_values::point("start.lion_pos")));
    root->addChild(
        new ClickSprite("StartScene/start.plist/mouse.png", start_values::point("start.mouse_pos")));
    root->addChild(sprite("StartScene/start.plist/tiao.png", "start.tiao_pos"));
    root->addChild(sprite("StartScene/word.plist/title.png", "start.title_pos"));
    root->addChild(new Play());
    // Kept in a local because the swaying is started on it below.
    auto* guide = new Introduce();
    root->addChild(guide);
    addChild(root);

    guide->runAction(sway());
}
