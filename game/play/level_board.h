#pragma once
#include "game/play/level_vo.h"
#include "xxx/frame/ui/sprite.h"

// The floating sign with the level number.
class LevelBoard : public xxx::Sprite {
public:
    explicit LevelBoard(LevelVo* level);
    // Bobs between its two places for ever.
    void start();
};
