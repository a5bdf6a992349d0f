/*
 * Defines the message names, which tie posters to observers by their text, and builds the storage
 * key of a level.
 */
#include "game/play/game_const.h"

#include <cstdio>

const char* const GameConst::_MSG_ITEM_SELECT_RIGHT_ = "msg_item_select_right";
const char* const GameConst::_MSG_ITEM_SELECT_WRONG_ = "msg_item_select_wrong";
const char* const GameConst::_MSG_GAME_START_ = "msg_game_start";
const char* const GameConst::_MSG_GAME_PAUSE_ = "msg_game_pause";
const char* const GameConst::_MSG_GAME_CONTINUE_ = "msg_game_continue";
// The text differs from the constant's name, so use the constant rather than typing the message by
// hand.
const char* const GameConst::_MSG_GAME_REFRESH_ = "msg_game_reflash";
const char* const GameConst::_MSG_GAME_NEXTLEVEL_ = "msg_game_nextlevel";
const char* const GameConst::_MSG_GAME_RETURN_ = "msg_game_return";
const char* const GameConst::_MSG_LEVELBUTTON_CLICK_ = "msg_levelbutton_click";

const char* const GameConst::IMG_LEVEL = "LevelScene/level.plist/%d.png";
const char* const GameConst::STATUS = "_level_%d_status_";

std::string GameConst::getSTATUS(int level) {
    // The fixed text takes 15 characters and an int at most 11, so 48 bytes are enough; level 12
    // gives "_level_12_status_".
    char key[48];
    std::snprintf(key, sizeof key, STATUS, level);
    return key;
}
