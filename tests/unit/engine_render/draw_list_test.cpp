#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "log_capture.h"

using namespace engine;

namespace {

// A call whose corners are no number or lie far beyond any surface is skipped, with one log line
// for the run: its pixel box would be an out-of-range float-to-int conversion.
TEST(DrawListCoordinates, ACallWithANanOrHugeCornerIsSkippedAndSaidOnce) {
    LogCapture log;
    const Color4B white(255, 255, 255, 255);
    const Color4B colors[4] = {white, white, white, white};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    DrawList list;
    for (float bad : {nan, inf, -inf, 3e9f, -3e9f, 1e30f}) {
        float xy[8] = {10, 20, 30, 20, 30, 10, 10, 10};
        xy[5] = bad;
        list.addQuads(nullptr, 0, 0, true, xy, colors, nullptr, 1, true);
        EXPECT_TRUE(list.empty()) << bad;
    }
    float good[8] = {10, 20, 30, 20, 30, 10, 10, 10};
    list.addQuads(nullptr, 0, 0, true, good, colors, nullptr, 1, true);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].bounds, (PixelBox{9, 9, 31, 21}));
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DrawList: a draw call with a corner"), std::string::npos) << lines[0];
}

}  // namespace
