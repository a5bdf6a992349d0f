/*
 * Plays the fail and finish screens on a headless driver and checks what they show, when their
 * sounds and fireworks start, and where their buttons lead. The timeline tests advance the clock
 * in steps that stop just before and just after an expected event, then compare sound counts,
 * child nodes and fireIndex. That index runs on from one visit to the next, so tests measure it
 * against its value at their start. The last test needs no fixture: it makes its own driver for
 * each screen and presses the back key.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/node/particle_system.h"
#include "game/end/fail_scene.h"
#include "game/end/finish_scene.h"
#include "game/end/play_again.h"
#include "game/level/level_scene.h"
#include "game/level/screen_links.h"
#include "game/play/game_buttons.h"
#include "game/play/game_scene.h"
#include "screens_fixture.h"
#include "screens_parts.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/ui/layer.h"

namespace screens_test {
namespace {

// The timeline checks below add up these two lengths, so they have to agree with the animations in
// the pack.
constexpr float kCheer = 1.6f;  // "panda_finish" of the pack
constexpr float kWord = 0.8f;   // "word_finish" of the pack

class FailSceneTest : public ScreensTest {};

TEST_F(FailSceneTest, PageOfTheFailedLevel) {
    struct Case {
        int level, perPage, page;
    };
    // Pages count from 0 and levels from 1, so the page is (level - 1) / perPage: level 12 gives
    // 11 / 12 = 0, level 13 gives 12 / 12 = 1, and level 30 at 7 per page gives 29 / 7 = 4.
    for (const Case& c :
         std::vector<Case>{{1, 12, 0}, {12, 12, 0}, {13, 12, 1}, {24, 12, 1}, {25, 12, 2}, {30, 7, 4}}) {
        EXPECT_EQ(FailScene::pageOf(c.level, c.perPage), c.page) << c.level << " at " << c.perPage;
    }
    // Values outside the normal range fall back to the first page. A page size of 0 is also
    // logged.
    EXPECT_EQ(FailScene::pageOf(0, 12), 0);
    EXPECT_EQ(FailScene::pageOf(5, 0), 0);
    EXPECT_TRUE(driver.logContains("\"level.num_per_page\" is 0"));
}

TEST_F(FailSceneTest, CriesWithAlternatingSobsAndAsksForAnAdTopLeft) {
    // The counters are taken before the scene is shown, so that sounds played on entry are
    // included.
    EffectPlays& fail = plays("Sounds/fail");
    EffectPlays& sob = plays("Sounds/cry2");
    EffectPlays& wail = plays("Sounds/cry");
    show(new FailScene(5));
    run(0.02f);
    EXPECT_EQ(fail.count(), 1);
    auto* layer = dynamic_cast<xxx::Layer*>(engine::Director::shared()->getRunningScene()->getChildByTag(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(childOfType<ReturnButton>(layer), nullptr);
    EXPECT_NE(childOfType<RefreshButton>(layer), nullptr);
    EXPECT_EQ(childOfType<ReturnButton>(layer)->getPosition(), engine::Point(250, 70));
    EXPECT_EQ(childOfType<RefreshButton>(layer)->getPosition(), engine::Point(550, 70));
    EXPECT_EQ(layer->getChildrenCount(), 4u) << "background, two buttons, panda";

    // One crying cycle is 1.2 s: the sob 0.5 s in, the wail at 0.6 s.
    std::vector<std::pair<int, int>> seen;
    float now = 0.02f;
    // These are absolute times, each 0.05 s before or after an event; run() gets the difference
    // from the last one. With a cycle of 1.2 s the sobs fall at 0.5, 1.7 and 2.9 s and the wails
    // at 0.6, 1.8 and 3.0 s.
    for (float t : {0.45f, 0.55f, 0.65f, 1.75f, 1.85f, 2.95f, 3.05f}) {
        run(t - now);
        now = t;
        seen.push_back({sob.count(), wail.count()});
    }
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}));
    // Still one after more than two cycles: the fail sound is not part of the loop.
    EXPECT_EQ(fail.count(), 1);

    // Fatal on purpose, since the lines below index the first request.
    ASSERT_EQ(host().requests.size(), 1u);
    EXPECT_EQ(host().requests[0].flag, 0);
    EXPECT_EQ(host().requests[0].placement, 51);
    // The bitwise OR is 0 only if all four margins are 0.
    EXPECT_EQ(host().requests[0].margin0 | host().requests[0].margin1 | host().requests[0].margin2 |
                  host().requests[0].margin3,
              0);
}

TEST_F(FailSceneTest, TryAgainRestartsTheSameLevel) {
    show(new FailScene(7));
    run(0.1f);
    // Hits the refresh button, whose position the test above pins down.
    driver.tap(550, 70);
    auto* game = waitForScene<GameScene>(1200);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel().id, 7);
}

TEST_F(FailSceneTest, LeavingStopsTheSobbing) {
    show(new FailScene(24));
    // Stops between the sob at 0.5 s and the wail at 0.6 s. The assertion that follows proves a
    // sound was running, which gives the later "not playing" checks their meaning.
    run(0.55f);
    ASSERT_TRUE(xxx::AudioManager::getInstance()->isPlaying("Sounds/cry2", 1));
    driver.tap(250, 70);
    auto* scene = waitForScene<LevelScene>();
    ASSERT_NE(scene, nullptr);
    // Level 24 belongs to the second page: 23 / 12 = 1.
    EXPECT_EQ(scene->getPage(), 1);
    EXPECT_FALSE(xxx::AudioManager::getInstance()->isPlaying("Sounds/cry2", 1));
    EXPECT_FALSE(xxx::AudioManager::getInstance()->isPlaying("Sounds/cry", 1));
}

class FinishSceneTest : public ScreensTest {
protected:
    // Use this once the finish scene itself is running; during a fade the running scene is the
    // transition.
    xxx::Layer* layer() const {
        return dynamic_cast<xxx::Layer*>(engine::Director::shared()->getRunningScene()->getChildByTag(0));
    }
    // Positions of the fireworks now in the layer, in the order they were added.
    std::vector<engine::Point> fireworks() const {
        std::vector<engine::Point> places;
        for (auto* burst : childrenOfType<engine::ParticleSystem>(layer()))
            places.push_back(burst->getPosition());
        return places;
    }
    // The cast relies on the pack storing the value as a vector of points. A missing entry gives
    // an empty list, which the caller must rule out before using its size as a divisor.
    static std::vector<engine::Point> firePlaces() {
        const auto* places =
            static_cast<const std::vector<engine::Point>*>(xxx::Value::get("finish.fire_pos"));
        return places ? *places : std::vector<engine::Point>();
    }
};

TEST_F(FinishSceneTest, TimelineOfTheCelebration) {
    EffectPlays& cheer = plays("Sounds/finish");
    EffectPlays& title = plays("Sounds/finish2");
    unsigned int firstFire = fireIndex;
    show(new FinishScene);
    xxx::Layer* content = layer();
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->getChildByTag(FinishScene::kPandaTag), nullptr);
    EXPECT_NE(childOfType<ReturnButton>(content), nullptr);
    run(0.02f);
    EXPECT_EQ(cheer.count(), 1);
    EXPECT_FALSE(content->isOneTouched()) << "touches held back while the celebration runs";

    // The clock reads 0.02 + 0.5 = 0.52 s. The first firework is due after this and by 0.65 s, the
    // second by 1.25 s.
    run(0.5f);  // 0.52 s
    EXPECT_EQ(fireIndex, firstFire);
    run(0.13f);  // 0.65 s
    EXPECT_EQ(fireIndex, firstFire + 1);
    run(0.6f);  // 1.25 s
    EXPECT_EQ(fireIndex, firstFire + 2);
    // Adds 0.3 s and stops at 1.55 s, just before the first cheer ends at 1.6 s.
    run(kCheer - 1.25f - 0.05f);
    // Tag 0 here is the title word inside the content layer, not the layer that has tag 0 in the
    // scene.
    EXPECT_EQ(content->getChildByTag(0), nullptr) << "no title word before the first cheer ended";
    EXPECT_EQ(title.count(), 0);
    run(0.1f);  // D1 + 0.05
    ASSERT_NE(content->getChildByTag(0), nullptr);
    EXPECT_EQ(content->getChildByTag(0)->getPosition(), engine::Point(470, 405));
    EXPECT_EQ(title.count(), 1);
    EXPECT_EQ(cheer.count(), 1);
    // Adds 0.7 s and stops at 2.35 s, short of the 2.4 s at which the word ends.
    run(kWord - 0.1f);  // D1 + D2 - 0.05
    EXPECT_EQ(childOfType<PlayAgain>(content), nullptr);
    EXPECT_FALSE(content->isOneTouched());
    run(0.1f);  // D1 + D2 + 0.05
    ASSERT_NE(childOfType<PlayAgain>(content), nullptr);
    EXPECT_EQ(childOfType<PlayAgain>(content)->getPosition(), engine::Point(550, 190));
    EXPECT_TRUE(content->isOneTouched());
    // The endless cheers: the sound and two fireworks every cycle.
    EXPECT_EQ(cheer.count(), 2);
    // Moves from 2.45 s to 4.05 s. The next cheer began at 4.0 s, but its fireworks are not due
    // yet, so only the two of the finished cycle are added to the index.
    run(kCheer);
    EXPECT_EQ(cheer.count(), 3);
    EXPECT_EQ(fireIndex, firstFire + 4);
    EXPECT_EQ(title.count(), 1);
    EXPECT_TRUE(host().requests.empty()) << "no ad on the finish screen";
}

TEST_F(FinishSceneTest, EnteredThroughAFadeItsTimelineRunsFromTheStartOfTheFade) {
    // Puts another screen up first, so that the fade has a scene to leave.
    show(new LevelScene(0));
    EffectPlays& cheer = plays("Sounds/finish");
    ScreenLinks::fadeTo(new FinishScene);
    // The scene is built when the fade starts; the cheer and its timeline start with it.
    ASSERT_TRUE(driver.stepUntil([] { return engine::Director::shared()->isTransitionRunning(); }, 600));
    // One short run is enough for the cheer to start, while the fade is still in progress.
    run(0.02f);
    EXPECT_EQ(cheer.count(), 1);
    ASSERT_NE(waitForScene<FinishScene>(), nullptr);
    xxx::Layer* content = layer();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->isOneTouched());
    // From the end of the fade (0.5 s in) the play-again button is D1 + D2 - 0.5 s away.
    run(kCheer + kWord - ScreenLinks::kFadeTime - 0.1f);
    EXPECT_EQ(childOfType<PlayAgain>(content), nullptr);
    // The previous stop was at about 2.3 s of the timeline; this one reaches about 2.5 s, past the
    // 2.4 s mark.
    run(0.2f);
    EXPECT_NE(childOfType<PlayAgain>(content), nullptr);
    EXPECT_TRUE(content->isOneTouched());
}

TEST_F(FinishSceneTest, FireworksTakeTurnsAcrossVisits) {
    // The index may have any value here, depending on the tests that ran before.
    unsigned int start = fireIndex;
    show(new FinishScene);
    std::vector<engine::Point> places = firePlaces();
    ASSERT_GE(places.size(), 2u);
    const unsigned int count = static_cast<unsigned int>(places.size());
    run(0.65f);
    std::vector<engine::Point> firstVisit = fireworks();
    ASSERT_EQ(firstVisit.size(), 1u);
    // The index wraps around the list of places. With 3 places and a start of 4, the first visit
    // uses place 1 and the second visit places 2 and 0.
    EXPECT_EQ(firstVisit[0], places[start % count]);

    // The next visit goes on where this one stopped.
    engine::Director::shared()->replaceScene(new FinishScene);
    driver.step();
    // Long enough for both fireworks of the first cheer, which makes three over the two visits.
    run(1.25f);
    std::vector<engine::Point> secondVisit = fireworks();
    ASSERT_EQ(secondVisit.size(), 2u);
    EXPECT_EQ(secondVisit[0], places[(start + 1) % count]);
    EXPECT_EQ(secondVisit[1], places[(start + 2) % count]);
    EXPECT_EQ(fireIndex, start + 3);
}

TEST_F(FinishSceneTest, ReturnGoesToTheFirstPageAndStopsTheCheer) {
    show(new FinishScene);
    run(0.1f);
    ASSERT_TRUE(xxx::AudioManager::getInstance()->isPlaying("Sounds/finish", 1));
    driver.tap(50, 430);
    auto* scene = waitForScene<LevelScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getPage(), 0);
    EXPECT_FALSE(xxx::AudioManager::getInstance()->isPlaying("Sounds/finish", 1));
    // The size is tested first, so the index is not evaluated on an empty list. Placement 53 is
    // the one the level selection asks for; the fail screen uses 51.
    EXPECT_TRUE(host().requests.size() == 1u && host().requests[0].placement == 53)
        << "only the level selection asks for an ad";
}

TEST_F(FinishSceneTest, PlayAgainStartsLevelOneOnceItIsShown) {
    show(new FinishScene);
    // The button appears at 2.4 s; this stops 0.1 s later.
    run(kCheer + kWord + 0.1f);
    PlayAgain* again = childOfType<PlayAgain>(layer());
    ASSERT_NE(again, nullptr);
    // It rocks: +15 degrees over 2 s, then back.
    float angle = again->getRotation();
    run(1.0f);
    // The button turns 7.5 degrees per second. Comparing with the angle a second earlier allows
    // for the part of the swing already done.
    EXPECT_NEAR(again->getRotation() - angle, 7.5f, 0.5f);
    driver.tap(550, 190);
    auto* game = waitForScene<GameScene>(1200);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel().id, 1);
}

TEST(ScreensBackKey, EveryScreenAsksForTheQuitDialogAndStays) {
    struct Screen {
        const char* name;
        // A factory and not a finished scene, because each scene has to be created after its
        // driver.
        std::function<engine::Scene*()> make;
    };
    const std::vector<Screen> screens = {
        {"level selection", [] { return new LevelScene(0); }},
        {"fail", [] { return new FailScene(3); }},
        {"finish", [] { return new FinishScene; }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Declared inside the loop, so each screen gets a new engine and the old one is gone
        // before the next begins.
        engine::HeadlessDriver driver;
        // The host's counter carries on from screen to screen, hence the comparison with its
        // earlier value.
        int before = host().quitDialogs;
        engine::Scene* scene = screen.make();
        engine::Director::shared()->runWithScene(scene);
        driver.step();
        driver.back();
        // A second press before the next step must ask again, not be swallowed or close the
        // screen.
        driver.back();
        driver.step();
        EXPECT_EQ(host().quitDialogs, before + 2);
        EXPECT_EQ(engine::Director::shared()->getRunningScene(), scene);
    }
}

}  // namespace
}  // namespace screens_test
