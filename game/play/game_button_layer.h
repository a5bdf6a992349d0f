#pragma once
#include "game/play/level_vo.h"
#include "xxx/frame/ui/layer.h"

// The return, sound and pause buttons above the play screen.
class GameButtonLayer : public xxx::Layer {
public:
    static constexpr int kPauseTag = 1;

    explicit GameButtonLayer(LevelVo* level);
    // The pause button turns white and takes touches (when the countdown starts).
    void showPauseButton();
};
