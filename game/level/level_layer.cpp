/*
 * Fills one page with its slice of the level buttons and passes touches on to them.
 */
#include "game/level/level_layer.h"

#include <algorithm>

#include "game/level/level_button.h"
#include "game/level/screen_values.h"

LevelLayer::LevelLayer(int page) : page(page) {
    int total = screen_values::integer("level.total");
    int perPage = screen_values::integer("level.num_per_page");
    if (perPage <= 0) return;
    // The last page may be short: with 20 levels and 9 per page, page 2 gets buttons 18 and 19,
    // tagged 0 and 1.
    int end = std::min(total, (page + 1) * perPage);
    for (int i = page * perPage; i < end; ++i) {
        addChild(new LevelButton(i), 0, i % perPage);
    }
}

bool LevelLayer::touchBegan(engine::Touch* touch) {
    int perPage = screen_values::integer("level.num_per_page");
    for (int tag = 0; tag < perPage; ++tag) {
        auto* button = dynamic_cast<LevelButton*>(getChildByTag(tag));
        if (button && button->xxx::OneTouch::touchBegan(touch)) break;
    }
    return true;
}
