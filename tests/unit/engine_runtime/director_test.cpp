/*
 * Pins down the Director's timing rules: when a scene switch takes effect, which calls the scenes
 * get, what a pause holds back, and how view points map to design points. The driver replaces the
 * real main loop, so time passes only through step and stepSeconds. The scene tests write enter,
 * exit and finish calls into a list and compare the whole list, which fixes the order as well as
 * the set of calls.
 */
#include "engine/core/director.h"

#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/core/scheduler.h"
#include "engine/testing/headless_driver.h"
#include "stage_recorder.h"

using namespace engine;

// The one counter for the whole test program, so a test that relies on it sets it to zero first.
int RecordedScene::alive = 0;

namespace {

using Calls = std::vector<std::string>;

// Counts calls and ignores the elapsed time passed in, so it shows how often a timer fired.
struct Ticker : Node {
    int ticks = 0;
    void tick(float) { ++ticks; }
};

}  // namespace

TEST(Director, ADirectSwitchEndsTheOldSceneBeforeTheNewOneEntersAndFinishesAtOnce) {
    Calls calls;  // outlives the driver, which ends the scenes that write into it
    HeadlessDriver driver;
    Director::shared()->runWithScene(make<RecordedScene>("A", &calls));
    // No step comes before this check: the first scene enters within runWithScene itself, unlike a
    // replacement.
    EXPECT_EQ(calls, (Calls{"A.enter", "A.finished"}));
    calls.clear();

    Director::shared()->replaceScene(make<RecordedScene>("B", &calls));
    EXPECT_TRUE(calls.empty()) << "the switch waits for the next frame";
    driver.step();
    EXPECT_EQ(calls, (Calls{"A.exit", "B.enter", "B.finished"}));
}

TEST(Director, OfTwoRequestsInOneFrameOnlyTheLatestIsShownAndTheEarlierIsFreed) {
    Calls calls;  // outlives the driver, which ends the scenes that write into it
    HeadlessDriver driver;
    RecordedScene::alive = 0;
    Director::shared()->runWithScene(make<RecordedScene>("A", &calls));
    driver.step();
    calls.clear();

    Director::shared()->replaceScene(make<RecordedScene>("B", &calls));
    // Takes the place of the pending request for B. B never enters, so it gets no exit call either
    // and its name is missing from the list.
    Director::shared()->replaceScene(make<RecordedScene>("C", &calls));
    driver.step();
    EXPECT_EQ(calls, (Calls{"A.exit", "C.enter", "C.finished"}));
    EXPECT_EQ(RecordedScene::alive, 1) << "A and B are gone, C runs";
}

TEST(Director, PauseStopsTimersAndActionsAndResumeContinuesThem) {
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    auto* ticker = make<Ticker>();
    scene->addChild(ticker);
    Director::shared()->runWithScene(scene);
    ticker->schedule(sel(&Ticker::tick), 0.1f);
    ticker->runAction(make<MoveBy>(1.0f, Point(100, 0)));
    int hookCalls = 0;
    // The hook writes into a local through a reference and is therefore removed at the end of the
    // test, before that local goes.
    int hook = Scheduler::shared()->addHook([&](float) { ++hookCalls; });

    driver.stepSeconds(0.5f);
    int ticks = ticker->ticks;
    float x = ticker->getPosition().x;
    // Half a second holds five intervals of 0.1 and half of the one-second move, 50 of 100 units.
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(x, 50, 0.5f);

    Director::shared()->pause();
    driver.stepSeconds(2.0f);
    EXPECT_EQ(ticker->ticks, ticks);
    EXPECT_FLOAT_EQ(ticker->getPosition().x, x);
    // Read after the pause, so the later comparison counts only the frames from resume onwards.
    int pausedHookCalls = hookCalls;

    Director::shared()->resume();
    driver.stepSeconds(0.5f);
    // The two paused seconds leave no trace: five more ticks make 10 and the move ends at 100. The
    // 30 hook calls are half a second at 60 frames per second.
    EXPECT_EQ(ticker->ticks, 10);
    EXPECT_NEAR(ticker->getPosition().x, 100, 0.5f);
    EXPECT_EQ(hookCalls, pausedHookCalls + 30) << "frame hooks run once a frame while not paused";
    Scheduler::shared()->removeHook(hook);
}

TEST(Director, ViewPointsMapOntoTheDesignSpaceStretchedInEachAxis) {
    HeadlessDriver driver;
    Director* director = Director::shared();
    director->setDesignResolutionSize(800, 480);
    struct Case {
        Size frame;
        Point view;
        Point design;
    };
    // x scales by 800 / width, and y by 480 / height and is then turned over. View (320, 450) on
    // 1280 × 600 gives 320 × 800 / 1280 = 200 and 480 − 450 × 480 / 600 = 120.
    for (const Case& c : {Case{Size(1600, 960), Point(0, 0), Point(0, 480)},
                          Case{Size(1600, 960), Point(1600, 960), Point(800, 0)},
                          Case{Size(1024, 768), Point(512, 192), Point(400, 360)},
                          Case{Size(1280, 600), Point(320, 450), Point(200, 120)}}) {
        director->setFrameSize(c.frame.width, c.frame.height);
        Point gl = director->convertToGL(c.view);
        EXPECT_NEAR(gl.x, c.design.x, 1e-3) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(gl.y, c.design.y, 1e-3) << c.frame.width << "x" << c.frame.height;
        // The way back must return the starting point, which shows that the two conversions are
        // inverse to each other.
        Point back = director->convertToUI(gl);
        EXPECT_NEAR(back.x, c.view.x, 1e-3);
        EXPECT_NEAR(back.y, c.view.y, 1e-3);
    }
    EXPECT_EQ(director->getWinSize().width, 800);
    // A size of zero counts as having no frame size.
    director->setFrameSize(0, 0);
    EXPECT_FALSE(director->hasFrameSize());
}
