/*
 * Puts the three buttons in place and later wakes the pause button, which is found again by its
 * tag.
 */
#include "game/play/game_button_layer.h"

#include "game/play/game_buttons.h"
#include "game/play/play_values.h"
#include "xxx/frame/ui/sound_button.h"

namespace {

constexpr int kMusicKind = 1;

}  // namespace

GameButtonLayer::GameButtonLayer(LevelVo*) {
    auto* back = new ReturnButton();
    // ReturnButton is built at the origin, so its container has to place it.
    back->setPosition(play_values::point("gamelayer.return_pos"));
    addChild(back);
    addChild(new xxx::SoundButton(kMusicKind, "LevelScene/btn.plist/soundon.png",
                                  "LevelScene/btn.plist/soundoff.png",
                                  play_values::point("gamelayer.sound_pos"), 0));
    addChild(new PauseButton(), 0, kPauseTag);
}

void GameButtonLayer::showPauseButton() {
    auto* pause = dynamic_cast<PauseButton*>(getChildByTag(kPauseTag));
    if (!pause) return;
    // White lifts the grey tint that PauseButton sets on registration.
    pause->setColor(engine::Color3B(255, 255, 255));
    pause->setOneTouched(true, 0, true);
}
