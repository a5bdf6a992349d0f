#pragma once
#include "xxx/frame/ui/button.h"

// The level selection's way back to the start screen.
class HomeButton : public xxx::Button {
public:
    HomeButton();
    // Clicks and switches to the start screen through a fade by tiles from the bottom left.
    void handle() override;
};
