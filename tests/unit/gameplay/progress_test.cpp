/*
 * Checks how wins turn into stored level status and how that status survives a change or late
 * opening of the settings file, then a few static rules of the win panel and play scene. A status
 * of -1 is a closed level, 0 an open one without stars, and 1 to 3 its best stars. The progress
 * tests write through Progress and mostly read the raw key back, so they see what the store holds.
 */
#include "game/play/progress.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/user_default.h"
#include "game/level/level_button.h"
#include "game/play/game_const.h"
#include "game/play/game_scene.h"
#include "game/play/win_layer.h"
#include "play_environment.h"

namespace play_test {
namespace {

using ProgressTest = PlayTest;

// The default of -99 is no real status, so a key that was never written can be told from a closed
// (-1) or open (0) level.
int stored(int level) {
    return engine::UserDefault::shared()->getIntegerForKey(GameConst::getSTATUS(level).c_str(), -99);
}

TEST_F(ProgressTest, FreshInstallOpensOnlyLevelOne) {
    EXPECT_EQ(Progress::status(1), 0);
    for (int level : {2, 3, 24}) EXPECT_EQ(Progress::status(level), -1) << level;
}

TEST_F(ProgressTest, WinKeepsTheBestStarsAndOpensTheNextLevel) {
    Progress::recordWin(3, 3);
    EXPECT_EQ(stored(3), 3);
    EXPECT_EQ(stored(4), 0);
    Progress::recordWin(3, 1);
    EXPECT_EQ(stored(3), 3) << "the best result stays";
    Progress::recordWin(4, 2);
    EXPECT_EQ(stored(4), 2) << "a better result raises it";

    // Gives level 8 its stars without a win, so neither the win on 7 nor the later open call may
    // reset it to 0.
    engine::UserDefault::shared()->setIntegerForKey(GameConst::getSTATUS(8).c_str(), 2);
    Progress::recordWin(7, 1);
    EXPECT_EQ(stored(8), 2) << "the next level's stars are untouched";
    Progress::open(8);
    EXPECT_EQ(stored(8), 2);
    Progress::open(9);
    EXPECT_EQ(stored(9), 0);
}

TEST_F(ProgressTest, AWinIsFlushedToTheSettingsFile) {
    Progress::recordWin(5, 2);
    // Reading another file and coming back drops what was only in memory.
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/other.sqlite");
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/settings.sqlite");
    EXPECT_EQ(stored(5), 2);
    EXPECT_EQ(stored(6), 0);
}

TEST_F(ProgressTest, NothingPastTheLastLevelIsStored) {
    Progress::recordWin(24, 2);
    EXPECT_EQ(stored(24), 2);
    EXPECT_EQ(stored(25), -99);
    Progress::open(25);
    EXPECT_EQ(stored(25), -99);
}

// The settings file is locked at launch (another process holds it): the session starts from
// defaults, and its 1-star win must not go over the file's 3 stars once the file opens.
TEST_F(ProgressTest, AFileOpenedAtALaterTryKeepsItsBetterProgress) {
    Progress::keepBestWhenMerged();  // as the launch does
    Progress::recordWin(3, 3);
    Progress::recordWin(5, 1);
    const std::string path = settingsFolder + "/settings.sqlite";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The second connection's exclusive transaction keeps the store from reading the file until
    // the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::UserDefault::shared()->setFilePath(path);

    EXPECT_EQ(Progress::status(3), -1) << "the locked file is not read";
    Progress::recordWin(3, 1);
    Progress::recordWin(5, 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Progress::recordWin(1, 2);  // this flush opens the file

    // Each level keeps the higher of file and session: level 3 has 3 against 1, level 5 has 1
    // against 2. The wins on 1, 3 and 5 open 2, 4 and 6, and nothing opens 7.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 0}, {3, 3}, {4, 0},
                                                       {5, 2}, {6, 0}, {7, -1}};
    for (auto [level, status] : expected) {
        EXPECT_EQ(Progress::status(level), status) << "level " << level << ", in memory";
        EXPECT_EQ(LevelButton::getStatus(level), status)
            << "level " << level << ", as the selection shows it";
    }
    // Leaving the file and returning drops the values in memory, so the second loop checks what
    // was written.
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/other.sqlite");
    engine::UserDefault::shared()->setFilePath(path);
    for (auto [level, status] : expected) EXPECT_EQ(Progress::status(level), status) << "level " << level;
}

TEST(StarRule, ThirdsOfTheTotal) {
    struct Case {
        float left;
        int stars;
    };
    // With 30 seconds in total the limits are 20 and 10, both inclusive; even 0 left earns one
    // star.
    for (const Case& c : {Case{30, 3}, Case{20, 3}, Case{19, 2}, Case{10, 2}, Case{9, 1}, Case{0, 1}}) {
        EXPECT_EQ(WinLayer::score(c.left, 30), c.stars) << c.left << " of 30 left";
    }
}

TEST(SecondsUsed, AnAnswerBeforeTheFirstTickShowsOneSecond) {
    // 30 - 30 gives 0, which is raised to 1.
    EXPECT_EQ(WinLayer::secondsUsed(30, 30), 1);
    EXPECT_EQ(WinLayer::secondsUsed(13, 30), 17);
    EXPECT_EQ(WinLayer::secondsUsed(25, 30), 5);
}

TEST(ReturnPage, TheSelectionPageThatHoldsTheLevel) {
    // Levels count from 1 and pages from 0: level 12 at six per page gives (12 - 1) / 6 = 1.
    EXPECT_EQ(GameScene::pageOf(12, 6), 1);
    EXPECT_EQ(GameScene::pageOf(13, 6), 2);
    EXPECT_EQ(GameScene::pageOf(6, 6), 0);
    EXPECT_EQ(GameScene::pageOf(1, 12), 0);
    EXPECT_EQ(GameScene::pageOf(24, 12), 1);
}

TEST(Shuffle, APermutationAndTwoItemsEndSwapped) {
    // Two items have just one order that differs from the sorted one, so every round must give it.
    for (int round = 0; round < 5; ++round) EXPECT_EQ(GameScene::shuffledOrder(2), (std::vector<int>{1, 0}));
    std::vector<int> order = GameScene::shuffledOrder(5);
    // Sorting removes the chance order and leaves only the check that each index occurs once.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace play_test
