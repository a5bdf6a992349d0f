// The renderer's frame step on a clock the test moves: the engine advances by the time between
// frames at any display rate, and a long gap counts as one slow frame.
#include "app/shell/frame_step.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scheduler.h"
#include "engine/testing/headless_driver.h"
#include "stepped_clock.h"

namespace {

class FrameStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::setFrameClock(clock.source());
        hook = engine::Scheduler::shared()->addHook([this](float dt) { steps.push_back(dt); });
    }
    void TearDown() override {
        engine::Scheduler::shared()->removeHook(hook);
        shell::useSteadyFrameClock();
    }
    // `frames` frames, the clock moving `gap` seconds before each.
    void frames(int count, double gap) {
        for (int i = 0; i < count; ++i) {
            clock.advance(gap);
            shell::stepFrame();
        }
    }
    float stepped() const {
        float sum = 0;
        for (float dt : steps) sum += dt;
        return sum;
    }

    engine::HeadlessDriver driver;
    SteppedClock clock;
    int hook = 0;
    std::vector<float> steps;
};

TEST_F(FrameStepTest, TwoSecondsOfFramesAdvanceTheEngineTwoSecondsAtAnyRate) {
    for (int rate : {30, 60, 120}) {
        SCOPED_TRACE(rate);
        shell::stepFrame();  // the first frame has no previous one
        steps.clear();
        frames(2 * rate, 1.0 / rate);
        EXPECT_NEAR(stepped(), 2.0f, 1e-3f);
        for (float dt : steps) EXPECT_NEAR(dt, 1.0f / rate, 1e-5f);
    }
}

TEST_F(FrameStepTest, DroppedFramesCountTheirTimeAndALongGapCountsAsOneSlowFrame) {
    shell::stepFrame();
    steps.clear();
    frames(1, 0.05);
    frames(1, 30.0);
    frames(1, -1.0);  // a clock that went back adds nothing
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(steps[1], shell::kLongestFrameStep);
    EXPECT_FLOAT_EQ(steps[2], 0.0f);
}

}  // namespace
