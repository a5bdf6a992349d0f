/*
 * Drives the win panel frame by frame: a panel is opened, a chosen time passes, a button is
 * tapped, and the scene that comes in is checked. The same stepping measures when the stars
 * arrive. The navigation and star tests open the panel through winPanel(), while the counter tests
 * put a WinLayer straight on the running scene and take it off again. Times are turned into frames
 * of driver.dt(), so the limits are given relative to one frame.
 */
#include <cmath>

#include "game/play/play_values.h"
#include "play_screen.h"

namespace play_test {
namespace {

class WinPanelTest : public PlayScreenTest {
protected:
    // Steps frame by frame for `seconds` and fails if the finish screen is switched to meanwhile.
    void stepWithoutFinish(float seconds) {
        // Rounding rather than truncating matters for the cases one frame before the switch: a
        // quotient just under a whole number would otherwise lose a frame. At 60 frames a second,
        // 4.5 s less one frame is 269 steps.
        const int frames = static_cast<int>(std::lround(seconds / driver.dt()));
        for (int i = 0; i < frames; ++i) {
            driver.step();
            // A fatal assertion leaves only this helper; the calling test carries on with its next
            // statement.
            ASSERT_EQ(incoming<FinishScene>(), nullptr) << "frame " << i + 1 << " after the tap";
        }
    }

    static int starsShown(engine::Node* panel) {
        int n = 0;
        // Counts direct children only; the comparison adds 1 for a WinStar and 0 for another node.
        for (engine::Node* child : panel->getChildren()) n += dynamic_cast<WinStar*>(child) != nullptr;
        return n;
    }
};

// The last level's panel switches to the finish screen 4.5 s after it appears; a button pressed
// before that wins, up to the last frames before the switch.
TEST_F(WinPanelTest, ReturnAndReplayOnTheLastLevelGoWhereTheyLeadUpToTheLastFrameBeforeTheFinish) {
    const float frame = driver.dt();
    struct Case {
        const char* button;
        float after;
    };
    for (const Case& c : {Case{"return", 0.5f}, Case{"return", 4.0f}, Case{"return", 4.5f - 2 * frame},
                          Case{"replay", 4.17f}, Case{"replay", 4.5f - frame}}) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.after) + " s");
        engine::Node* panel = winPanel(24);
        ASSERT_NE(panel, nullptr);
        // Kept from before the tap, because a replay shows the same level id: only a different
        // scene object proves that the level was started again.
        auto* played = static_cast<GameScene*>(engine::Director::shared()->getRunningScene());
        stepWithoutFinish(c.after);
        const bool replay = std::string(c.button) == "replay";
        tap(play_values::point(replay ? "winlayer.refresh_pos" : "winlayer.return_pos"));
        // After a tap at 4 s or later, three more seconds run well past the 4.5 s mark, so a
        // finish switch still pending behind the button's own would be caught.
        stepWithoutFinish(3.0f);
        if (replay) {
            GameScene* again = shown();
            ASSERT_NE(again, nullptr);
            EXPECT_NE(again, played);
            EXPECT_EQ(again->getLevel().id, 24);
        } else {
            EXPECT_NE(incoming<LevelScene>(), nullptr);
        }
    }
}

TEST_F(WinPanelTest, NextOpensTheFollowingLevelAtAnyMoment) {
    for (float after : {0.5f, 4.5f - driver.dt()}) {
        SCOPED_TRACE(after);
        ASSERT_NE(winPanel(23), nullptr);
        stepSeconds(after);
        tap(kWinNext);
        // shown() can be null while scenes change, so it is tested before its level is read.
        ASSERT_TRUE(stepUntil([&] { return shown() && shown()->getLevel().id == 24; }, kWorkerWait));
    }
}

// Level 1 runs 30 s: 3 stars with 20 s or more left, 2 with 10 s, else 1.
TEST_F(WinPanelTest, StarsComeInAtPointSevenOnePointFourAndTwoPointOneSeconds) {
    const std::vector<float> starTimes = {0.7f, 1.4f, 2.1f};
    // Answering at once leaves about 30 s, after 11.5 s about 18.5 s and after 21.5 s about 8.5 s,
    // one case for each star count.
    for (auto [answerAfter, stars] : {std::pair{0.0f, 3}, std::pair{11.5f, 2}, std::pair{21.5f, 1}}) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        engine::Node* panel = winPanel(1, answerAfter);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(static_cast<WinLayer*>(panel)->getStars(), stars);
        std::vector<float> cameAt;
        // The 3 s window ends well after the last expected star at 2.1 s, so a surplus star would
        // be counted too.
        for (int frame = 1; frame <= static_cast<int>(3.0f / driver.dt()); ++frame) {
            driver.step();
            // Adds at most one time per frame: stars arriving together would be noted one frame
            // apart and miss their 0.7 s spacing.
            if (starsShown(panel) > static_cast<int>(cameAt.size())) cameAt.push_back(frame * driver.dt());
        }
        ASSERT_EQ(cameAt.size(), static_cast<size_t>(stars));
        // Arrivals are seen only at frame ends, hence a tolerance of one and a half frames.
        for (size_t i = 0; i < cameAt.size(); ++i) EXPECT_NEAR(cameAt[i], starTimes[i], 1.5f * driver.dt());
        tap(play_values::point("winlayer.return_pos"));
        ASSERT_TRUE(stepUntil([&] { return incoming<LevelScene>() != nullptr; }, kWorkerWait));
    }
}

TEST_F(WinPanelTest, TheSecondsUsedShowAtLeastTwoDigits) {
    struct Case {
        int total;
        float timeLeft;
        const char* shown;
    };
    // The seconds used come out as the next whole number: 30 - 25.5 = 4.5 shows "05", 30 - 0.3 =
    // 29.7 shows "30" and 150 - 20.5 = 129.5 shows "130".
    for (const Case& c : {Case{30, 25.5f, "05"}, Case{30, 0.3f, "30"}, Case{150, 20.5f, "130"}}) {
        SCOPED_TRACE(c.shown);
        LevelVo level(1, "cat", 2, 1, c.total);
        auto* panel = new WinLayer(c.timeLeft, &level);
        engine::Director::shared()->getRunningScene()->addChild(panel);
        driver.step();
        // The cast of a null pointer is null, so a missing counter and one of another class both
        // stop at the assertion below.
        auto* counter = dynamic_cast<xxx::DigitLabelAtlas*>(panel->getChildByTag(WinLayer::kTimeCounterTag));
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->getString(), c.shown);
        engine::Director::shared()->getRunningScene()->removeChild(panel);
    }
}

// Whatever the caption's width in the language, the digits start just past its right edge.
TEST_F(WinPanelTest, TheSecondsStandCloseBesideTheCaption) {
    LevelVo level(1, "cat", 2, 1, 30);
    auto* panel = new WinLayer(25.5f, &level);
    engine::Director::shared()->getRunningScene()->addChild(panel);
    driver.step();
    const engine::Point word = play_values::point("winlayer.word_pos");
    engine::Node* caption = nullptr;
    for (engine::Node* child : panel->getChildren()) {
        // The caption is found by its position alone. Exact float comparison works only while the
        // panel places it at the configured point unchanged.
        if (child->getPosition().x == word.x && child->getPosition().y == word.y) caption = child;
    }
    ASSERT_NE(caption, nullptr);
    engine::Node* counter = panel->getChildByTag(WinLayer::kTimeCounterTag);
    ASSERT_NE(counter, nullptr);
    // Takes the caption's x as its centre, so half its width leads to the right edge. A caption at
    // 300 that is 120 wide ends at 360, and the digits may then start from 360 to 374.
    const float gap = counter->getPosition().x - (word.x + caption->getContentSize().width / 2);
    EXPECT_GE(gap, 0.0f);
    EXPECT_LE(gap, 14.0f);
    EXPECT_LE(counter->getPosition().x, play_values::point("winlayer.time_pos").x);
    engine::Director::shared()->getRunningScene()->removeChild(panel);
}

}  // namespace
}  // namespace play_test
