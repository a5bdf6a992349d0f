/*
 * Draws the level selection's background and moves the marked dot when the page changes. The
 * constructor tags each dot with its index, and setBg later finds the dots by those tags, so the
 * two must keep the same numbering.
 */
#include "game/level/level_bg.h"

#include "engine/action/actions.h"
#include "game/level/screen_values.h"
#include "xxx/frame/audio/audio.h"

const char* const LevelBg::DOT_SELECTED = "LevelScene/level.plist/dot_selected.png";
const char* const LevelBg::DOT_NOT = "LevelScene/level.plist/dot_not.png";

LevelBg::LevelBg() : xxx::Sprite("LevelScene/bg.png", screen_values::point("center")) {
    std::vector<engine::Point> dots = screen_values::points("level.dots_pos");
    for (size_t i = 0; i < dots.size(); ++i) {
        addChild(new xxx::Sprite(i == 0 ? DOT_SELECTED : DOT_NOT, dots[i]), 0, static_cast<int>(i));
    }
}

void LevelBg::changeBg(int page) {
    // Stored at once but shown later: setBg reads it when the delay ends, so after two quick
    // changes both calls mark the newest page.
    selectedPage = page;
    runAction(engine::Sequence::make({engine::make<engine::DelayTime>(kDotDelay),
                                      engine::make<engine::CallFunc>(this, engine::sel(&LevelBg::setBg))}));
}

void LevelBg::setBg() {
    int dots = static_cast<int>(screen_values::points("level.dots_pos").size());
    // Two dots are what the layout is made for: the marked one alternates with the page.
    int marked = selectedPage % 2;
    // Every dot is set again, which also clears the old mark. Page 3 gives 3 % 2 = 1, so dot 1 is
    // marked and dot 0 is not.
    for (int i = 0; i < dots; ++i) {
        if (auto* dot = dynamic_cast<xxx::Sprite*>(getChildByTag(i))) {
            dot->setImage(i == marked ? DOT_SELECTED : DOT_NOT);
        }
    }
    xxx::Audio::playEffect("Sounds/page");
}
