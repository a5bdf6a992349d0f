#pragma once
#include "xxx/frame/ui/button.h"

// The finish screen's button that starts the game over at level 1; it rocks slowly to and fro.
class PlayAgain : public xxx::Button {
public:
    static constexpr float kRockAngle = 15;
    static constexpr float kRockTime = 2;

    PlayAgain();
    void handle() override;
    void again();
};
