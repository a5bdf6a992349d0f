/*
 * Builds a sign with the picture of the level's number centred on it, and moves it up and down
 * once start is called.
 */
#include "game/play/level_board.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "game/play/play_values.h"

LevelBoard::LevelBoard(LevelVo* level)
    : xxx::Sprite("GameScene/timebar.plist/level.png", play_values::point("gamelayer.level_pos1")) {
    char number[64];
    std::snprintf(number, sizeof number, "GameScene/timebar.plist/%d.png", level->id);
    const engine::Size size = getContentSize();
    addChild(new xxx::Sprite(number, engine::Point(size.width / 2, size.height / 2)));
}

void LevelBoard::start() {
    // The constructor places the sign at level_pos1, so a round of 2 s each way ends where it
    // began and repeats without a jump.
    auto* down = engine::make<engine::MoveTo>(2.0f, play_values::point("gamelayer.level_pos2"));
    auto* up = engine::make<engine::MoveTo>(2.0f, play_values::point("gamelayer.level_pos1"));
    runAction(engine::make<engine::RepeatForever>(engine::Sequence::make({down, up})));
}
