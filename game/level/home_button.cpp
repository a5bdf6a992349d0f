/*
 * Places the home button from the screen values and, when pressed, plays the click before starting
 * the tiled fade to the start screen.
 */
#include "game/level/home_button.h"

#include "game/level/screen_links.h"
#include "game/level/screen_values.h"
#include "xxx/frame/audio/audio.h"

HomeButton::HomeButton()
    : xxx::Button("LevelScene/btn.plist/home.png", screen_values::point("level.home_pos"), 0) {}

void HomeButton::handle() {
    xxx::Audio::playEffect("Sounds/click");
    ScreenLinks::fadeByTilesTo(ScreenLinks::startScene());
}
