#pragma once
#include <string>

#include "engine/math/geometry.h"
#include "xxx/frame/ui/one_touch.h"
#include "xxx/frame/ui/sprite.h"

// One cell of the level grid: a frame with the level's number (a padlock while locked) and, once
// open, three stars lit up to the best result. Its look is fixed from the stored progress when it
// is built. It is never registered with the touch dispatcher: its page forwards taps to it.
class LevelButton : public xxx::Sprite, public xxx::OneTouch {
public:
    static const char* const FRAME;
    static const char* const LOCK;
    static const char* const STAR;
    static const char* const STAR_GRAY;

    // The button of 0-based level index `index`.
    explicit LevelButton(int index);

    // The button's place on its page; every page uses the same places.
    static engine::Point getPosition(int index);
    using xxx::Sprite::getPosition;
    // The stored progress of `level`: -1 locked, 0 open, 1 to 3 stars.
    static int getStatus(int level);
    // The picture of `level`, a padlock or its number; also reads the level's progress.
    std::string getImage(int level);
    void addStar();

    using xxx::OneTouch::touchBegan;
    // A tap on the button is always claimed; an open level clicks and posts
    // "msg_levelbutton_click" with the button.
    bool touchBegan(const engine::Point& point) override;

    int getLevelNumber() const { return levelNumber; }
    int getLevelStatus() const { return status; }

private:
    int levelNumber;
    int status = -1;
};
