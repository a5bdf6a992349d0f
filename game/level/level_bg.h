#pragma once
#include "xxx/frame/ui/sprite.h"

// The level selection's background with one dot per page place; the marked dot follows the page
// shown, a quarter of a second after the page changed, with the page sound.
class LevelBg : public xxx::Sprite {
public:
    static const char* const DOT_SELECTED;
    static const char* const DOT_NOT;
    static constexpr float kDotDelay = 0.25f;

    LevelBg();

    // Marks `page` for display; the dots change kDotDelay later.
    void changeBg(int page);
    // Marks the dot of the selected page (page modulo 2) and plays "Sounds/page".
    void setBg();

    int getSelectedPage() const { return selectedPage; }

private:
    int selectedPage = 0;
};
