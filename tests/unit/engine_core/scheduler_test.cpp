/*
 * Checks when timers and per-frame updates fire, by counting calls while the driver steps through
 * simulated time at 60 frames a second. Timers belong to a node and follow its state: they wait
 * until it runs, hold while it is paused and end when it leaves the stage. Callbacks may also
 * cancel or add timers while the scheduler is calling them.
 */
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

struct Ticker : Node {
    int ticks = 0;
    int updates = 0;
    std::vector<float> dts;
    void tick(float dt) {
        ++ticks;
        dts.push_back(dt);
    }
    void cancelAtFirstRun(float) {
        ++ticks;
        unschedule(sel(&Ticker::cancelAtFirstRun));
    }
    void update(float) override { ++updates; }
};

// The scene runs before each test body, so a timer set on the ticker counts from the first step.
struct Fixture : ::testing::Test {
    HeadlessDriver driver;
    Scene* scene = make<Scene>();
    Ticker* ticker = make<Ticker>();
    void SetUp() override {
        scene->addChild(ticker);
        Director::shared()->runWithScene(scene);
    }
};

}  // namespace

TEST_F(Fixture, RepeatingTimerThatCancelsItselfAtItsFirstRunFiresOnce) {
    ticker->schedule(sel(&Ticker::cancelAtFirstRun), 0.5f);
    driver.stepSeconds(3.0f);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(ticker->isScheduled(sel(&Ticker::cancelAtFirstRun)));
}

TEST_F(Fixture, IntervalRepeatAndDelay) {
    struct Case {
        float interval;
        unsigned int repeat;
        float delay;
        float run;
        int expected;
    };
    // Three periods of 1 s fit into 3.05 s. A repeat of 2 means two runs after the first, so
    // three. A delay of 2 s replaces the first interval: runs at 2 s and 3 s. An interval of 0
    // fires each frame, 0.5 × 60 = 30.
    for (const Case& c : {Case{1.0f, kRepeatForever, 0, 3.05f, 3}, Case{0.5f, 2, 0, 5.0f, 3},
                          Case{1.0f, kRepeatForever, 2.0f, 3.05f, 2}, Case{0.0f, kRepeatForever, 0, 0.5f, 30}}) {
        ticker->ticks = 0;
        ticker->schedule(sel(&Ticker::tick), c.interval, c.repeat, c.delay);
        driver.stepSeconds(c.run);
        // The ticker is shared by the cases, so the timer must go before the next case schedules
        // the same selector with other settings.
        ticker->unschedule(sel(&Ticker::tick));
        EXPECT_EQ(ticker->ticks, c.expected) << "interval " << c.interval << " repeat " << c.repeat;
    }
}

TEST_F(Fixture, OneShotTimerAndPerFrameUpdate) {
    ticker->scheduleOnce(sel(&Ticker::tick), 0.5f);
    ticker->scheduleUpdate();
    driver.stepSeconds(2.0f);
    EXPECT_EQ(ticker->ticks, 1);
    // Two seconds at 60 frames give 120 updates, while the one-shot timer stays at one.
    EXPECT_EQ(ticker->updates, 120);
}

TEST_F(Fixture, TimersStopWhenTheNodeLeavesTheStage) {
    ticker->schedule(sel(&Ticker::tick), 0.1f);
    driver.stepSeconds(0.55f);
    EXPECT_EQ(ticker->ticks, 5);
    // Keeps the ticker readable after its parent lets go; the release at the end balances it.
    ticker->retain();
    ticker->removeFromParent(true);
    driver.stepSeconds(1.0f);
    EXPECT_EQ(ticker->ticks, 5);
    ticker->release();
}

TEST_F(Fixture, PauseAndResumeOfATarget) {
    ticker->schedule(sel(&Ticker::tick), 0.1f);
    ticker->pauseSchedulerAndActions();
    driver.stepSeconds(1.0f);
    EXPECT_EQ(ticker->ticks, 0);
    ticker->resumeSchedulerAndActions();
    // Paused time is not made up: 0.35 s after resuming gives three runs, with none owed for the
    // second spent paused.
    driver.stepSeconds(0.35f);
    EXPECT_EQ(ticker->ticks, 3);
}

TEST(Scheduler, ANodeRunningWithoutAParentRunsItsTimers) {
    HeadlessDriver driver;
    // Made with new and never added to a parent, so the test drives its life by hand: onEnter
    // starts the timers, and onExit, cleanup and release end it.
    auto* loose = new Ticker;
    loose->schedule(sel(&Ticker::tick), 0.25f);
    driver.stepSeconds(1.0f);
    EXPECT_EQ(loose->ticks, 0) << "not running yet: its timers wait";
    loose->onEnter();
    driver.stepSeconds(1.0f);
    EXPECT_EQ(loose->ticks, 4);
    loose->onExit();
    loose->cleanup();
    loose->release();
    driver.step();
}

TEST(Scheduler, TimerScheduledDuringATickFirstRunsOnTheNextTick) {
    struct Chain : Node {
        int second = 0;
        void first(float) { scheduleOnce(sel(&Chain::later), 0); }
        void later(float) { ++second; }
    };
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    auto* chain = make<Chain>();
    scene->addChild(chain);
    Director::shared()->runWithScene(scene);
    // With no delay, first runs in the first step and schedules later from inside that tick. The
    // new timer must wait for the second step, or a callback that reschedules itself could keep
    // one tick going forever.
    chain->scheduleOnce(sel(&Chain::first), 0);
    driver.step();
    EXPECT_EQ(chain->second, 0);
    driver.step();
    EXPECT_EQ(chain->second, 1);
}
