/*
 * Builds the pages and slides the whole strip sideways to the current one, whose number comes from
 * the base class.
 */
#include "game/level/level_switch_layer.h"

#include "engine/action/actions.h"
#include "game/level/level_bg.h"
#include "game/level/level_layer.h"
#include "game/level/screen_values.h"
#include "xxx/frame/config/localize.h"

LevelSwitchLayer::LevelSwitchLayer(LevelBg* bg, int page) : xxx::ScrollView(page), levelBg(bg) {
    if (levelBg) levelBg->retain();
    int total = screen_values::integer("level.total");
    int perPage = screen_values::integer("level.num_per_page");
    // Rounds up so that a part-filled page counts: 20 levels at 9 per page give 28 / 9 = 3 pages.
    int pages = perPage > 0 ? (total + perPage - 1) / perPage : 0;
    for (int i = 0; i < pages; ++i) addPage(new LevelLayer(i));
}

LevelSwitchLayer::~LevelSwitchLayer() {
    if (levelBg) levelBg->release();
}

void LevelSwitchLayer::goToPage() {
    if (levelBg) levelBg->changeBg(currentPage);
    moveToCurrentPage();
}

void LevelSwitchLayer::backToCurrentPage() {
    moveToCurrentPage();
}

void LevelSwitchLayer::moveToCurrentPage() {
    // The strip moves left by one base width per page: page 2 at a width of 480 ends at x = -960.
    engine::Point target(static_cast<float>(-currentPage * xxx::Localize::BaseWidth), 0);
    runAction(engine::make<engine::MoveTo>(kMoveTime, target));
}
