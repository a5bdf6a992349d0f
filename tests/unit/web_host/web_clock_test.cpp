#include <gtest/gtest.h>

#include <vector>

#include "app/web/frame_clock.h"
#include "app/web/surface_size.h"

namespace {

using web::FrameClock;
using web::SurfaceSize;

TEST(FrameClock, RealTimeIsClampedAfterAStall) {
    struct Case {
        double nowMillis;
        double seconds;
    };
    // A first frame, normal frames, a hidden tab of five seconds, a clock that went back.
    const std::vector<Case> frames = {{1000, 0},   {1016, 0.016}, {1050, 0.034},
                                      {6050, 0.1}, {6040, 0},     {6060, 0.02}};
    FrameClock clock;
    for (const Case& frame : frames) {
        EXPECT_NEAR(clock.elapsed(frame.nowMillis), frame.seconds, 1e-9) << "at " << frame.nowMillis << " ms";
    }
}

TEST(FrameClock, FixedStepsFollowTheRealTimeWithABoundedCatchUp) {
    struct Case {
        double nowMillis;
        int steps;
    };
    // Steps of 1/60 s: one at the start, one or two a frame as the time allows, at most four after
    // a stall, whose backlog is then dropped rather than raced through.
    const std::vector<Case> frames = {{0, 1},      {16.7, 1},   {25, 0},     {33.4, 1},  {66.8, 2},
                                      {1066.8, 4}, {1083.5, 2}, {1100.2, 1}, {1100.2, 0}};
    FrameClock clock;
    for (const Case& frame : frames) {
        EXPECT_EQ(clock.fixedStepsDue(frame.nowMillis), frame.steps) << "at " << frame.nowMillis << " ms";
    }
}

TEST(FrameClock, StepsRunOutsideThePacingAreNotOwedAgain) {
    FrameClock clock;
    EXPECT_EQ(clock.fixedStepsDue(0), 1);
    EXPECT_EQ(clock.fixedStepsDue(16.7), 1);
    // Free steps from 16.7 to 66.7 ms: the next frame owes only the time after them.
    clock.steppedUntil(66.7);
    EXPECT_EQ(clock.fixedStepsDue(70), 0);
    EXPECT_EQ(clock.fixedStepsDue(83.4), 1);
}

TEST(SurfaceSize, DevicePixelRatioUpToThePixelBudget) {
    struct Case {
        double cssWidth, cssHeight, ratio;
        int width, height;
    };
    const std::vector<Case> cases = {
        {1280, 768, 1, 1280, 768},    // a desktop window
        {844, 390, 2, 1688, 780},     // a phone at twice the pixels, within the budget
        {844, 390, 3, 1823, 842},     // three times would cost too much: scaled to the budget
        {1920, 1080, 2, 1920, 1080},  // never fewer pixels than CSS pixels
        {1024, 600, 0.5, 1024, 600},  // a ratio below one is one
        {0, 0, 1, 1, 1},              // a canvas not laid out yet
    };
    for (const Case& c : cases) {
        SurfaceSize size = SurfaceSize::forCanvas(c.cssWidth, c.cssHeight, c.ratio);
        EXPECT_EQ(size.width, c.width) << c.cssWidth << "x" << c.cssHeight << " at " << c.ratio;
        EXPECT_EQ(size.height, c.height) << c.cssWidth << "x" << c.cssHeight << " at " << c.ratio;
    }
}

TEST(SurfaceSize, ScriptSizeFromText) {
    struct Case {
        const char* text;
        bool read;
        int width, height;
    };
    const std::vector<Case> cases = {
        {"640x384", true, 640, 384}, {"1x1", true, 1, 1},          {"8192x8192", true, 8192, 8192},
        {"8193x384", false, 0, 0},   {"0x384", false, 0, 0},       {"640x", false, 0, 0},
        {"640x384x2", false, 0, 0},  {"-640x384", false, 0, 0},    {"640 x 384", false, 0, 0},
        {"", false, 0, 0},           {"123456789x2", false, 0, 0},
    };
    for (const Case& c : cases) {
        SurfaceSize size;
        EXPECT_EQ(SurfaceSize::fromText(c.text, size), c.read) << c.text;
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
    }
}

}  // namespace
