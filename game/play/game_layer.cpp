/*
 * Lays out the play field and turns countdown messages into a growing time bar. The constructor
 * adds the scenery, board, target and items, and works out the bar's places in advance; each step
 * message then adds the piece for the seconds gone by. Nodes needed later are found by tag instead
 * of through kept pointers, so the tags must stay distinct among this layer's children.
 */
#include "game/play/game_layer.h"

#include "engine/action/actions.h"
#include "game/play/item.h"
#include "game/play/level_board.h"
#include "game/play/play_values.h"
#include "game/play/time_bar.h"
#include "game/play/time_object.h"
#include "xxx/frame/audio/sound.h"

namespace {

// The two moves cancel out, so a repeated swing brings the node back to its starting point each
// lap and doesn't drift.
engine::ActionInterval* swing(float seconds, float distance) {
    return engine::Sequence::make({engine::make<engine::MoveBy>(seconds, engine::Point(distance, 0)),
                                   engine::make<engine::MoveBy>(seconds, engine::Point(-distance, 0))});
}

}  // namespace

GameLayer::GameLayer(LevelVo* level, const std::vector<int>& itemOrder) : levelTime(level->time) {
    addChild(new xxx::Sprite("GameScene/bg.png", play_values::point("center")));
    addChild(
        new xxx::Sprite("GameScene/timebar.plist/cloud1.png", play_values::point("gamelayer.cloud1_pos")), 0,
        kCloud1Tag);
    addChild(
        new xxx::Sprite("GameScene/timebar.plist/cloud2.png", play_values::point("gamelayer.cloud2_pos")), 0,
        kCloud2Tag);
    addChild(new LevelBoard(level), 0, kBoardTag);
    addChild(new xxx::Sprite(level->getTargetId(), play_values::point("gamelayer.tar_pos")), 0,
             Item::kTargetTag);
    // An item's place comes from its index in itemOrder and its tag from the image number stored
    // there: with {4, 2}, the item tagged 4 takes position 0 and the one tagged 2 position 1.
    for (int position = 0; position < static_cast<int>(itemOrder.size()); ++position) {
        const int image = itemOrder[static_cast<size_t>(position)];
        addChild(new Item(level, position, image), 0, image);
    }
    barPositions = TimeBar::positions(levelTime, play_values::point("gamelayer.timebar_end"),
                                      play_values::integer("gamelayer.per_timebar_width"));
    if (!barPositions.empty())
        addChild(new TimeBar(TimeBar::kStartMouse, barPositions[0]), 0, kStartMouseTag);
    // Must come after the clouds and the board are added, because it looks them up by tag and
    // skips those it doesn't find.
    cloudMove();
}

void GameLayer::onRegister() {
    addObserver(this, engine::sel(&GameLayer::start), TimeObject::_MSG_TIME_START_, nullptr);
    addObserver(this, engine::sel(&GameLayer::time), TimeObject::_MSG_TIME_STEP_, nullptr);
}

void GameLayer::onRemove() {
    removeObserver(this, TimeObject::_MSG_TIME_START_);
    removeObserver(this, TimeObject::_MSG_TIME_STEP_);
}

void GameLayer::start(engine::Node*, void*) {
    if (auto* mouse = dynamic_cast<TimeBar*>(getChildByTag(kStartMouseTag))) mouse->start();
}

void GameLayer::time(engine::Node* countdown, void*) {
    auto* timer = dynamic_cast<TimeObject*>(countdown);
    if (!timer) return;
    // The cast drops the fraction, so 5.9 s left counts as 5 and already ticks, and anything under
    // one second counts as 0 and plays the time-up sound.
    const int left = static_cast<int>(timer->getTime());
    if (left == 0) {
        xxx::Sound::playEffect("Sounds/timeup", false);
    } else if (left <= 5) {
        xxx::Sound::playEffect("Sounds/time", false);
    }
    if (left <= 0) return;
    // Seconds gone by serve as the index into barPositions: with a 60 s level and 57 s left,
    // elapsed is 3 and the piece goes to barPositions[3]. The check below drops steps outside the
    // list.
    const int elapsed = levelTime - left;
    if (elapsed < 0 || elapsed >= static_cast<int>(barPositions.size())) return;
    const int kind = TimeBar::kindAt(elapsed, levelTime);
    auto* piece = new TimeBar(kind, barPositions[static_cast<size_t>(elapsed)]);
    if (kind == TimeBar::kEndMouse) {
        addChild(piece, 0, kEndMouseTag);
    } else {
        addChild(piece);
    }
}

void GameLayer::cloudMove() {
    // Halved as an integer before the cast, so an odd width loses its half: 801 gives 400.
    const auto half = static_cast<float>(play_values::integer("BaseWidth") / 2);
    if (auto* cloud = getChildByTag(kCloud1Tag))
        cloud->runAction(engine::make<engine::RepeatForever>(swing(10.0f, half)));
    // The negative distance sends this cloud left first, against the other one; its lap takes 16 s
    // and the other's 20 s, so they keep shifting against each other.
    if (auto* cloud = getChildByTag(kCloud2Tag))
        cloud->runAction(engine::make<engine::RepeatForever>(swing(8.0f, -half)));
    if (auto* board = dynamic_cast<LevelBoard*>(getChildByTag(kBoardTag))) board->start();
}
