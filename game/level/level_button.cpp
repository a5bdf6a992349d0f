/*
 * Builds one level cell from stored progress and answers taps on it. The constructor places the
 * frame by index, then getImage reads the progress into status, which addStar and touchBegan use
 * afterwards. Progress stored later does not change a cell that is already built.
 */
#include "game/level/level_button.h"

#include <cstdio>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/user_default.h"
#include "game/level/screen_values.h"
#include "game/play/game_const.h"
#include "xxx/frame/audio/audio.h"

const char* const LevelButton::FRAME = "LevelScene/level.plist/frame.png";
const char* const LevelButton::LOCK = "LevelScene/level.plist/lock.png";
const char* const LevelButton::STAR = "LevelScene/level.plist/star.png";
const char* const LevelButton::STAR_GRAY = "LevelScene/level.plist/star_gray.png";

namespace {

constexpr int kStars = 3;

}  // namespace

LevelButton::LevelButton(int index) : xxx::Sprite(FRAME, getPosition(index)), levelNumber(index + 1) {
    engine::Size frame = getContentSize();
    // Must come before addStar: getImage sets status, which would otherwise still be -1 and leave
    // an open level without stars.
    addChild(new xxx::Sprite(getImage(levelNumber), engine::Point(frame.width / 2, frame.height / 2)));
    addStar();
}

engine::Point LevelButton::getPosition(int index) {
    int perPage = screen_values::integer("level.num_per_page");
    int columns = screen_values::integer("level.col");
    // Reduces the index to a place on its page, then to a column and row. With 12 a page and 4
    // columns, index 17 gives k = 5, column 1, row 1. Page or column counts that are not positive
    // skip the division.
    int k = perPage > 0 ? index % perPage : index;
    int column = columns > 0 ? k % columns : 0;
    int row = columns > 0 ? k / columns : 0;
    engine::Point first = screen_values::point("level.init_pos");
    return engine::Point(first.x + static_cast<float>(column * screen_values::integer("level.per_width")),
                         first.y - static_cast<float>(row * screen_values::integer("level.per_height")));
}

int LevelButton::getStatus(int level) {
    // With nothing stored, level 1 starts open and the others locked, so a new player has one
    // level to begin with.
    return engine::UserDefault::shared()->getIntegerForKey(GameConst::getSTATUS(level).c_str(),
                                                           level == 1 ? 0 : -1);
}

std::string LevelButton::getImage(int level) {
    status = getStatus(level);
    if (status == -1) return LOCK;
    char name[64];
    std::snprintf(name, sizeof name, GameConst::IMG_LEVEL, level);
    return name;
}

void LevelButton::addStar() {
    if (status == -1) return;
    std::vector<engine::Point> places = screen_values::points("level.star_pos");
    if (places.size() < kStars) {
        engine::log("LevelButton: \"level.star_pos\" holds %zu points, %d wanted; level %d shows %zu stars",
                    places.size(), kStars, levelNumber, places.size());
    }
    // Stops at the places available, so a short list gives fewer stars instead of reading past its
    // end. A status of 2 lights the first two stars and leaves the third gray.
    for (int k = 1; k <= kStars && k <= static_cast<int>(places.size()); ++k) {
        addChild(new xxx::Sprite(status >= k ? STAR : STAR_GRAY, places[static_cast<size_t>(k - 1)]));
    }
}

bool LevelButton::touchBegan(const engine::Point& point) {
    if (!isTouched(this, point)) return false;
    // A locked level stays silent and posts nothing, yet the tap still counts as handled.
    if (status != -1) {
        xxx::Audio::playEffect("Sounds/click");
        postNotification(GameConst::_MSG_LEVELBUTTON_CLICK_, this);
    }
    return true;
}
