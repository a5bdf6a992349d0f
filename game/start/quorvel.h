#pragma once
#include "xxx/frame/ui/sprite.h"

// The brand logo of the welcome screen: two frame animations and the jump and brand sounds,
// timed together from the moment it comes on stage.
class Quorvel : public xxx::Sprite {
public:
    Quorvel();

    void onRegister() override;
    void onRemove() override;

    void play();
    void playJump1();
    void playJump2();
    void playQuorvel();
};
