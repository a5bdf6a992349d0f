#pragma once
#include "xxx/frame/ui/button.h"

// The close button of the guide panel: takes the panel away and gives the start screen its
// touches back.
class CloseBtn : public xxx::Button {
public:
    CloseBtn();
    void handle() override;
};
