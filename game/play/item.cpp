/*
 * Turns a tap on an answer picture into a sound, a delayed spoken line and a posted answer, and
 * plays the win animation. GameScene::win calls show on the right item, which sets item and target
 * moving; when they land, component changes the item's picture and lays a grey veil, and
 * component2 bursts the target. The partners are found by tag in the game layer.
 */
#include "game/play/item.h"

#include <cstdio>
#include <cstdlib>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/node/layer.h"
#include "engine/node/particle_system.h"
#include "game/play/game_const.h"
#include "game/play/play_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/spoken_lines.h"
#include "xxx/frame/scene/director.h"

namespace {

// Must stay equal to GameScene::kGameLayerTag, or show finds no game layer and plays nothing.
constexpr int kGameLayerTag = 0;
constexpr int kItemZ = 100;
constexpr int kTargetZ = 99;
constexpr int kVeilZ = 98;
constexpr float kJumpTime = 1.5f;
constexpr float kJumpHeight = 100;
constexpr float kEaseRate = 3.5f;
constexpr uint8_t kHalfOpacity = 125;
// After a tap, the spoken line starts once the tap's own effect is over.
constexpr float kWrongLineDelay = 0.4f;
constexpr float kRightLineDelay = 0.6f;

// Jump to the centre while fading to half, eased in.
engine::ActionInterval* jumpToCentre() {
    // The fade waits 1.0 second and takes 0.5, so it ends together with the 1.5-second jump. The
    // easing wraps both and keeps them in step.
    auto* jump = engine::make<engine::JumpTo>(kJumpTime, play_values::point("center"), kJumpHeight, 1);
    auto* fade = engine::Sequence::make(
        {engine::make<engine::DelayTime>(1.0f), engine::make<engine::FadeTo>(0.5f, kHalfOpacity)});
    return engine::make<engine::EaseIn>(
        engine::make<engine::Spawn>(std::initializer_list<engine::FiniteTimeAction*>{jump, fade}), kEaseRate);
}

engine::FiniteTimeAction* scaleTo(float scale) {
    return engine::make<engine::ScaleTo>(0.25f, scale);
}

std::string filled(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

// The base class is built before the members, so picture and place come from static lookups that
// take the level as an argument. The level must not be null.
Item::Item(LevelVo* level, int positionIndex, int imageIndex)
    : xxx::Sprite(getImage(level, imageIndex), getPosition(level, positionIndex)),
      imageIndex(imageIndex),
      positionIndex(positionIndex),
      level(level) {}

std::string Item::getImage(LevelVo* level, int imageIndex) {
    return level->getItemId(imageIndex);
}

engine::Point Item::getPosition(LevelVo* level, int positionIndex) {
    const std::vector<engine::Point> positions = level->getItemPos();
    if (positionIndex < 0 || positionIndex >= static_cast<int>(positions.size())) {
        engine::log("Item: no position %d among the %d item positions of level %d", positionIndex,
                    static_cast<int>(positions.size()), level->id);
        return engine::Point();
    }
    return positions[static_cast<size_t>(positionIndex)];
}

void Item::onRegister() {
    setOneTouched(true, 0, true);
}

void Item::onRemove() {
    setOneTouched(false, 0, true);
}

bool Item::touchBegan(const engine::Point& point) {
    if (!isTouched(this, point)) return false;
    if (imageIndex != 0) {
        xxx::Audio::playEffect("Sounds/wrong");
        scheduleOnce(engine::sel(&Item::playwrong), kWrongLineDelay - xxx::SpokenLines::kLeadSeconds);
        postNotification(GameConst::_MSG_ITEM_SELECT_WRONG_, this);
    } else {
        xxx::Audio::playEffect("Sounds/right");
        scheduleOnce(engine::sel(&Item::playright), kRightLineDelay - xxx::SpokenLines::kLeadSeconds);
        // The item goes along as the object, because GameScene::win needs it to call show.
        postNotification(GameConst::_MSG_ITEM_SELECT_RIGHT_, this);
    }
    return true;
}

int Item::voiceLine() {
    // A draw of 10 gives 10 % 4 = 2, so playright plays Sounds/app2/right2. The draw also moves on
    // the sequence that GameScene::shuffledOrder uses.
    return static_cast<int>(lrand48() % 4);
}

void Item::playright(float) {
    xxx::Audio::playLine(filled("Sounds/app2/right%d", voiceLine()));
}

void Item::playwrong(float) {
    xxx::Audio::playLine(filled("Sounds/app2/wrong%d", voiceLine()));
}

void Item::show() {
    engine::Node* scene = xxx::Director::getController();
    engine::Node* gameLayer = scene ? scene->getChildByTag(kGameLayerTag) : nullptr;
    engine::Node* target = gameLayer ? gameLayer->getChildByTag(kTargetTag) : nullptr;
    // Checked before anything is changed: on failure the item stays as it is, and the scene still
    // brings up its win panel.
    if (!gameLayer || !target || getParent() != gameLayer) {
        engine::log("Item: no game layer with a target to play the win animation in");
        return;
    }
    gameLayer->reorderChild(this, kItemZ);
    gameLayer->reorderChild(target, kTargetZ);

    auto* sparkles = engine::make<engine::ParticleSystem>("temp.plist");
    sparkles->setPosition(engine::Point(getContentSize().width / 2, getContentSize().height / 2));
    addChild(sparkles);

    // The four pulses last 4 x 0.25 = 1.0 second, the same as the target's delay, so both jumps
    // start together and land at 2.5 seconds. The last four steps start from the 0.75 scale that
    // component sets.
    runAction(
        engine::Sequence::make({scaleTo(1.25f), scaleTo(1.0f), scaleTo(1.25f), scaleTo(1.0f), jumpToCentre(),
                                engine::make<engine::CallFunc>(this, engine::sel(&Item::component)),
                                scaleTo(1.0f), scaleTo(1.2f), scaleTo(1.0f), scaleTo(1.2f)}));
    target->runAction(
        engine::Sequence::make({engine::make<engine::DelayTime>(1.0f), jumpToCentre(),
                                engine::make<engine::CallFunc>(this, engine::sel(&Item::component2))}));
}

void Item::component() {
    engine::Node* gameLayer = getParent();
    if (!gameLayer) return;
    auto* veil = engine::make<engine::LayerColor>(engine::Color4B(125, 125, 125, 125));
    gameLayer->addChild(veil, kVeilZ, kVeilTag);
    // Undoes the fade to 125 from jumpToCentre, which would leave the end picture half visible.
    setOpacity(255);
    setImage(level->getEndId());
    setScale(0.75f);
}

void Item::component2() {
    engine::Node* gameLayer = getParent();
    engine::Node* target = gameLayer ? gameLayer->getChildByTag(kTargetTag) : nullptr;
    if (!target) return;
    // Made invisible but kept in the layer, because the burst is added as its child.
    target->setOpacity(0);
    auto* burst = engine::make<engine::ParticleSystem>("answerbreak.plist");
    burst->setDuration(2.0f);
    burst->setPosition(
        engine::Point(target->getContentSize().width / 2, target->getContentSize().height / 2));
    target->addChild(burst);
    xxx::Audio::playEffectAfterLines("Sounds/disappear");
}
