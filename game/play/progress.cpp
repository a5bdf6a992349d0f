/*
 * Reads and writes one stored integer per level, where an absent entry counts as locked except for
 * level 1.
 */
#include "game/play/progress.h"

#include "engine/store/user_default.h"
#include "game/play/game_const.h"

namespace {

constexpr int kLocked = -1;
constexpr int kOpen = 0;

void openIfLocked(engine::UserDefault* store, int level) {
    const std::string key = GameConst::getSTATUS(level);
    // Writes only when the level is locked, so stars already earned are not reset to 0.
    if (store->getIntegerForKey(key.c_str(), kLocked) == kLocked) store->setIntegerForKey(key.c_str(), kOpen);
}

}  // namespace

int Progress::status(int level) {
    const std::string key = GameConst::getSTATUS(level);
    return engine::UserDefault::shared()->getIntegerForKey(key.c_str(), level == 1 ? kOpen : kLocked);
}

void Progress::recordWin(int level, int stars) {
    auto* store = engine::UserDefault::shared();
    const std::string key = GameConst::getSTATUS(level);
    // A stored 2 stays after a win with 1 star and becomes 3 after a win with 3. An absent entry
    // counts as 0 here.
    if (store->getIntegerForKey(key.c_str(), kOpen) < stars) store->setIntegerForKey(key.c_str(), stars);
    openIfLocked(store, level + 1);
    store->flush();
}

void Progress::open(int level) {
    auto* store = engine::UserDefault::shared();
    openIfLocked(store, level);
    store->flush();
}
