/*
 * Keeps level progress in the stored settings, one number under a key built from the level, and
 * writes it only when it goes up. recordWin and open share openIfLocked and flush at once, while
 * status just reads.
 */
#include "game/play/progress.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/store/user_default.h"
#include "game/play/game_const.h"
#include "game/play/play_values.h"

namespace {

constexpr int kLocked = -1;
constexpr int kOpen = 0;

// Nothing is stored for a level past the last one.
void openIfLocked(engine::UserDefault* store, int level) {
    const int total = play_values::integer("level.total");
    // A missing total reads as 0 and sets no limit.
    if (total > 0 && level > total) return;
    const std::string key = GameConst::getSTATUS(level);
    if (store->getIntegerForKey(key.c_str(), kLocked) == kLocked) store->setIntegerForKey(key.c_str(), kOpen);
}

bool isStatusKey(const std::string& key) {
    int level = 0;
    char end = 0;
    // A result of 1 rules out extra text after the key, but sscanf also returns 1 when the text
    // behind the number differs, so the key is rebuilt and compared.
    return std::sscanf(key.c_str(), "_level_%d_status_%c", &level, &end) == 1 &&
           key == GameConst::getSTATUS(level);
}

}  // namespace

int Progress::status(int level) {
    const std::string key = GameConst::getSTATUS(level);
    return engine::UserDefault::shared()->getIntegerForKey(key.c_str(), level == 1 ? kOpen : kLocked);
}

void Progress::recordWin(int level, int stars) {
    auto* store = engine::UserDefault::shared();
    const std::string key = GameConst::getSTATUS(level);
    // With 2 stored, 3 stars are written and 1 star is not.
    if (store->getIntegerForKey(key.c_str(), kOpen) < stars) store->setIntegerForKey(key.c_str(), stars);
    openIfLocked(store, level + 1);
    store->flush();
}

void Progress::open(int level) {
    auto* store = engine::UserDefault::shared();
    openIfLocked(store, level);
    store->flush();
}

void Progress::keepBestWhenMerged() {
    // Locked (absent) < open (0) < 1 to 3 stars: the larger value is the better progress.
    engine::UserDefault::shared()->setMergeRule([](const std::string& key, int fileValue, int sessionValue) {
        return isStatusKey(key) ? std::max(fileValue, sessionValue) : sessionValue;
    });
}
