/*
 * Runs a celebration as a chain of timed steps on one content layer. startup builds the layer and
 * plays a first cheer, then schedules showWord for when the panda's animation ends; showWord in
 * turn schedules showPlayAgain for the end of the word's animation, and that step loops the cheer
 * and opens touches. Each step finds the layer again by tag, so none keeps a pointer between
 * callbacks. Burst places rotate through fireIndex, a global that outlives the scene.
 */
#include "game/end/finish_scene.h"

#include <vector>

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/base/log.h"
#include "engine/node/particle_system.h"
#include "game/end/end_actions.h"
#include "game/end/play_again.h"
#include "game/level/level_scene.h"
#include "game/level/screen_links.h"
#include "game/level/screen_values.h"
#include "game/play/game_buttons.h"
#include "game/play/game_const.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/animate.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/ui/layer.h"
#include "xxx/frame/ui/sprite.h"

unsigned int fireIndex = 0;

const char* const FinishScene::MANIFEST = "FinishScene/Load.xml";

namespace {

// Ad alignment (filled in, though no ad is asked for): top right.
constexpr int kTopRight = 53;
constexpr float kFirstFire = 0.6f;
constexpr float kSecondFire = 0.6f;
// Holds the sequence open after the second burst: 0.6 + 0.6 + 0.2 = 1.4 s, the shortest time a
// cheer can take, so looped cheers don't run their fireworks together.
constexpr float kCheerTail = 0.2f;
// The title and the Play again button stand in front of the fireworks.
constexpr int kWordsZ = 1;

}  // namespace

void FinishScene::onPreLoad(engine::Scene* scene) {
    xxx::ResLoader::preload(MANIFEST, scene);
}

void FinishScene::onRegister() {
    // The places read through screen_values and the animations looked up by name in startup and
    // later steps come from this manifest, so it has to be loaded before they run.
    xxx::ResLoader::load(MANIFEST, xxx::ResLoader::kValues | xxx::ResLoader::kSounds |
                                       xxx::ResLoader::kImages | xxx::ResLoader::kAnimations);
    addObserver(this, engine::sel(&FinishScene::return_), GameConst::_MSG_GAME_RETURN_, nullptr);
}

void FinishScene::onRemove() {
    removeObserver(this, GameConst::_MSG_GAME_RETURN_);
    stopOwnEffects();
}

bool FinishScene::setAdLayout(xxx::layout& adLayout) {
    adLayout.flag = false;
    adLayout.placement = kTopRight;
    adLayout.margin0 = adLayout.margin1 = adLayout.margin2 = adLayout.margin3 = 0;
    return false;
}

// Builds a new action on each call, since startup runs it once and showPlayAgain wraps another in
// an endless repeat. The sound comes at 0 s and the bursts at 0.6 s and 1.2 s; an animation longer
// than 1.4 s stretches the whole cheer.
engine::ActionInterval* FinishScene::cheer() {
    return end_actions::together(
        end_actions::animationOrNothing("panda_finish"),
        engine::Sequence::make({engine::make<engine::CallFunc>(this, engine::sel(&FinishScene::playSound)),
                                engine::make<engine::DelayTime>(kFirstFire),
                                engine::make<engine::CallFunc>(this, engine::sel(&FinishScene::fire)),
                                engine::make<engine::DelayTime>(kSecondFire),
                                engine::make<engine::CallFunc>(this, engine::sel(&FinishScene::fire)),
                                engine::make<engine::DelayTime>(kCheerTail)}));
}

void FinishScene::startup() {
    auto* content = new xxx::Layer;
    content->setKeyEnabled(true);
    content->setTag(kLayerTag);
    content->addChild(new xxx::Sprite("FinishScene/bg.png", screen_values::point("center")));
    auto* back = new ReturnButton;
    back->setPosition(screen_values::point("finish.return_pos"));
    content->addChild(back);
    auto* panda =
        new xxx::Sprite("FinishScene/panda.plist/frame1.png", screen_values::point("finish.panda_pos"));
    content->addChild(panda, 0, kPandaTag);

    // Asked only for its length; the animation that plays is fetched inside cheer(). Without it
    // the time is 0, so the word is due at once while the sound and fireworks still run.
    engine::Animate* pandaCheer = xxx::Animate::getAnimate("panda_finish", false);
    float cheerTime = pandaCheer ? pandaCheer->getDuration() : 0;
    panda->runAction(cheer());

    content->setOneTouched(false, true);
    addChild(content);
    scheduleOnce(engine::sel(&FinishScene::showWord), cheerTime);
}

xxx::Layer* FinishScene::layer() const {
    return dynamic_cast<xxx::Layer*>(getChildByTag(kLayerTag));
}

void FinishScene::showWord(float) {
    xxx::Layer* content = layer();
    if (!content) return;
    auto* word =
        new xxx::Sprite("FinishScene/word.plist/frame1.png", screen_values::point("finish.word_pos"));
    // Tag 0 equals kLayerTag, but the word is a child of the content layer and not of the scene,
    // so layer() still finds the right node.
    content->addChild(word, kWordsZ, 0);
    // Stays 0 when the word has no animation, so the button still follows and the screen can't get
    // stuck with touches held back.
    float wordTime = 0;
    if (engine::Animate* appear = xxx::Animate::getAnimate("word_finish", false)) {
        wordTime = appear->getDuration();
        word->runAction(appear);
    }
    xxx::Audio::playEffect("Sounds/finish2");
    scheduleOnce(engine::sel(&FinishScene::showPlayAgain), wordTime);
}

void FinishScene::showPlayAgain(float) {
    xxx::Layer* content = layer();
    if (!content) return;
    content->addChild(new PlayAgain, kWordsZ);
    if (engine::Node* panda = content->getChildByTag(kPandaTag)) {
        panda->runAction(engine::make<engine::RepeatForever>(cheer()));
    }
    content->setOneTouched(true, true);
}

void FinishScene::fire() {
    xxx::Layer* content = layer();
    if (!content) return;
    std::vector<engine::Point> places = screen_values::points("finish.fire_pos");
    if (places.empty()) {
        engine::log("FinishScene: \"finish.fire_pos\" holds no point, no firework");
        return;
    }
    auto* burst = engine::make<engine::ParticleSystem>("paipai.plist");
    // The remainder keeps the index within the list whatever its length: with 3 places, bursts 0,
    // 1, 2, 3 go to places 0, 1, 2, 0. The empty list was turned away above, as a remainder by 0
    // is undefined.
    burst->setPosition(places[fireIndex % places.size()]);
    ++fireIndex;
    content->addChild(burst);
}

void FinishScene::playSound() {
    xxx::Audio::playEffect("Sounds/finish");
}

void FinishScene::return_(engine::Ref*) {
    ScreenLinks::fadeTo(new LevelScene(0));
}
