#pragma once
#include "xxx/frame/ui/button.h"

// The start screen's information button: opens the guide panel over the screen, which stays
// inert until the panel's close button is pressed.
class Introduce : public xxx::Button {
public:
    Introduce();
    void handle() override;
};
