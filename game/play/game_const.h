#pragma once
#include <string>

// The gameplay vocabulary: the names of the messages posted on the bus and the key under which
// each level's progress is stored.
class GameConst {
public:
    static const char* const _MSG_ITEM_SELECT_RIGHT_;
    static const char* const _MSG_ITEM_SELECT_WRONG_;
    static const char* const _MSG_GAME_START_;
    static const char* const _MSG_GAME_PAUSE_;
    static const char* const _MSG_GAME_CONTINUE_;
    static const char* const _MSG_GAME_REFRESH_;
    static const char* const _MSG_GAME_NEXTLEVEL_;
    static const char* const _MSG_GAME_RETURN_;
    static const char* const _MSG_LEVELBUTTON_CLICK_;

    // Picture of a level number, filled with the number.
    static const char* const IMG_LEVEL;
    // Stored-settings key of a level's progress, filled with the level number. Absent: locked
    // (level 1 always open); 0 open; 1 to 3 cleared with that many stars at best.
    static const char* const STATUS;

    static std::string getSTATUS(int level);
};
