/*
 * Shows the failed level's screen and leads on to a retry or to the level selection. onRegister
 * loads the resources and adds the observers before startup builds the layer, which starts the
 * panda's endless loop through pandaCry. The two buttons reach reflash and return_ through
 * notifications rather than direct calls. Both handlers rely on the level number given at
 * construction.
 */
#include "game/end/fail_scene.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "game/end/end_actions.h"
#include "game/level/level_scene.h"
#include "game/level/screen_links.h"
#include "game/level/screen_values.h"
#include "game/play/game_buttons.h"
#include "game/play/game_const.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"

const char* const FailScene::MANIFEST = "FailScene/Load.xml";

namespace {

// Ad alignment: top left.
constexpr int kTopLeft = 51;

}  // namespace

FailScene::FailScene(int level) : level(level) {}

void FailScene::onPreLoad(engine::Scene* scene) {
    xxx::ResLoader::preload(MANIFEST, scene);
}

void FailScene::onRegister() {
    xxx::ResLoader::load(MANIFEST, xxx::ResLoader::kValues | xxx::ResLoader::kSounds |
                                       xxx::ResLoader::kImages | xxx::ResLoader::kAnimations);
    addObserver(this, engine::sel(&FailScene::reflash), GameConst::_MSG_GAME_REFRESH_, nullptr);
    addObserver(this, engine::sel(&FailScene::return_), GameConst::_MSG_GAME_RETURN_, nullptr);
}

void FailScene::onRemove() {
    // Undoes the two registrations of onRegister, so no notification reaches this screen after it
    // is removed.
    removeObserver(this, GameConst::_MSG_GAME_REFRESH_);
    removeObserver(this, GameConst::_MSG_GAME_RETURN_);
    stopOwnEffects();
}

bool FailScene::setAdLayout(xxx::layout& adLayout) {
    adLayout.flag = false;
    adLayout.placement = kTopLeft;
    adLayout.margin0 = adLayout.margin1 = adLayout.margin2 = adLayout.margin3 = 0;
    return true;
}

void FailScene::startup() {
    auto* content = new xxx::Layer;
    content->setKeyEnabled(true);
    content->setTag(kLayerTag);
    content->addChild(new xxx::Sprite("FailScene/bg.png", screen_values::point("center")));
    auto* back = new ReturnButton;
    back->setPosition(screen_values::point("faillayer.return_pos"));
    content->addChild(back);
    auto* again = new RefreshButton;
    again->setPosition(screen_values::point("faillayer.refresh_pos"));
    content->addChild(again);
    addChild(content);
    xxx::Audio::playEffect("Sounds/fail");
    // The panda is added by the scheduler rather than here, after the layer is in place under
    // kLayerTag, where pandaCry looks it up.
    scheduleOnce(engine::sel(&FailScene::pandaCry), 0);
}

void FailScene::pandaCry(float) {
    auto* content = getChildByTag(kLayerTag);
    if (!content) return;
    auto* panda = new xxx::Sprite("FailScene/panda_fail.plist/frame1.png", screen_values::point("center"));
    content->addChild(panda);
    // The first half of the loop lasts as long as panda_fail1 or kSobDelay, whichever is longer,
    // with the sob at 0.5 seconds. The delay keeps the loop from having zero length when both
    // animations are missing.
    auto* tears = end_actions::together(
        end_actions::animationOrNothing("panda_fail1"),
        engine::Sequence::make(
            {engine::make<engine::DelayTime>(kSobDelay),
             engine::make<engine::CallFunc>(this, engine::sel(&FailScene::playSoundCry))}));
    // The second half starts its sound together with panda_fail2 and lasts as long as that
    // animation.
    auto* wail =
        end_actions::together(end_actions::animationOrNothing("panda_fail2"),
                              engine::make<engine::CallFunc>(this, engine::sel(&FailScene::playSoundCry2)));
    panda->runAction(engine::make<engine::RepeatForever>(engine::Sequence::make({tears, wail})));
}

// The sobbing goes on with the panda's loop, but not once the screen is on its way out.
void FailScene::playSoundCry() {
    if (!isLeaving()) xxx::Audio::playEffect("Sounds/cry2");
}

void FailScene::playSoundCry2() {
    if (!isLeaving()) xxx::Audio::playEffect("Sounds/cry");
}

void FailScene::reflash(engine::Ref*) {
    ScreenLinks::fadeTo(ScreenLinks::gameScene(level));
}

void FailScene::return_(engine::Ref*) {
    int page = pageOf(level, screen_values::integer("level.num_per_page"));
    // Cuts off the fail sound and any sob still playing before the level selection fades in.
    xxx::Audio::stopAllEffect();
    ScreenLinks::fadeTo(new LevelScene(page));
}

int FailScene::pageOf(int level, int perPage) {
    // Guards the division and remainder below against a zero page size.
    if (perPage <= 0) {
        engine::log("FailScene: \"level.num_per_page\" is %d, not a positive count; page 0", perPage);
        return 0;
    }
    // Without this, level 0 would divide evenly and give page -1.
    if (level < 1) return 0;
    // Levels count from 1 and pages from 0, so the last level of a page divides evenly and needs
    // one taken off. With 12 a page, level 12 gives 12 / 12 - 1 = 0 and level 13 gives 13 / 12 =
    // 1.
    return level % perPage != 0 ? level / perPage : level / perPage - 1;
}
