#pragma once
#include "xxx/frame/ui/scroll_view.h"

class LevelBg;

// The level selection's pager: one LevelLayer per page. Page moves take 0.5 s; a move to another
// page also moves the background's page dots.
class LevelSwitchLayer : public xxx::ScrollView {
public:
    static constexpr float kMoveTime = 0.5f;

    // Held with a reference of its own until the switcher goes. Like every ScrollView the new
    // switcher is not autoreleased: its creator releases it once it is added to a parent.
    LevelSwitchLayer(LevelBg* bg, int page);
    ~LevelSwitchLayer() override;

    void goToPage() override;
    void backToCurrentPage() override;

private:
    void moveToCurrentPage();

    LevelBg* levelBg;
};
