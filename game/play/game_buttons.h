#pragma once
#include "xxx/frame/ui/button.h"

// The buttons of the play screen and the screens after it. Each plays a click and posts one
// gameplay message; the scene on stage acts on it.

// Start overlay: posts "msg_game_start".
class StartButton : public xxx::Button {
public:
    StartButton();
    void handle() override;
};

// Button layer: posts "msg_game_pause". Grey and deaf to touches until the button layer shows it
// (when the countdown starts).
class PauseButton : public xxx::Button {
public:
    static const engine::Color3B kInertColor;

    PauseButton();
    void onRegister() override;
    void handle() override;
};

// Pause layer: posts "msg_game_continue".
class ContinueButton : public xxx::Button {
public:
    ContinueButton();
    void handle() override;
};

// Restart the level: posts "msg_game_reflash" with the button's parent as object. Placed by its
// container.
class RefreshButton : public xxx::Button {
public:
    RefreshButton();
    void handle() override;
};

// Back to the level selection: posts "msg_game_return". Placed by its container.
class ReturnButton : public xxx::Button {
public:
    ReturnButton();
    void handle() override;
};

// Win layer: posts "msg_game_nextlevel".
class NextButton : public xxx::Button {
public:
    NextButton();
    void handle() override;
};
