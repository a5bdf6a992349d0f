/*
 * Shows a rocking button that, when pressed, clicks and fades to a new game at level 1.
 */
#include "game/end/play_again.h"

#include "engine/action/actions.h"
#include "game/level/screen_links.h"
#include "game/level/screen_values.h"
#include "xxx/frame/audio/audio.h"

PlayAgain::PlayAgain()
    : xxx::Button("FinishScene/word.plist/playagain.png", screen_values::point("finish.playagain_pos"), 0) {
    // The two turns of 15 degrees cancel out, so each 4-second round ends at its starting angle
    // and the button does not drift.
    runAction(engine::make<engine::RepeatForever>(
        engine::Sequence::make({engine::make<engine::RotateBy>(kRockTime, kRockAngle),
                                engine::make<engine::RotateBy>(kRockTime, -kRockAngle)})));
}

void PlayAgain::handle() {
    xxx::Audio::playEffect("Sounds/click");
    again();
}

void PlayAgain::again() {
    ScreenLinks::fadeTo(ScreenLinks::gameScene(1));
}
