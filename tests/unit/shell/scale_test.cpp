// The content scale follows the surface's pixel count. The first surface creation happens once per
// process, so every surface size launches the game in a process of its own (a death-test child,
// started afresh) and reports what the launch set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "app/shell/surface.h"
#include "engine/core/director.h"
#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"
#include "engine/testing/headless_driver.h"
#include "shell_fixture.h"
#include "xxx/frame/config/localize.h"

namespace {

// Launches on a surface of width x height and ends the process, reporting the outcome on stderr.
[[noreturn]] void launchAndReport(int width, int height) {
    shell_test::AssetFolder assets;
    shell_test::writeLaunchPack(assets);
    shell_test::Host host;
    engine::FileUtils::shared()->setAssetRoot(assets.path());
    engine::Platform::setWritablePath(assets.path() + "/data/");
    engine::HeadlessDriver driver;
    shell::onSurfaceCreated(width, height);
    driver.step(2);
    engine::Director* director = engine::Director::shared();
    std::fprintf(stderr, "surface %d x %d, frame %g x %g, design %g x %g, scale %.2f\n", xxx::Localize::Width,
                 xxx::Localize::Height, director->getFrameSize().width, director->getFrameSize().height,
                 director->getWinSize().width, director->getWinSize().height,
                 director->getContentScaleFactor());
    std::fflush(stderr);
    _exit(director->getRunningScene() ? 0 : 1);
}

struct ScaleCase {
    int width;
    int height;
    const char* scale;
};

TEST(ContentScale, FollowsThePixelProductOfTheFirstSurface) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScaleCase cases[] = {
        {1024, 768, "1.60"},  // 786432 pixels: the smallest large surface
        {1023, 768, "1.00"},  // one column fewer
        {1280, 600, "1.00"},  // 768000: wider, yet fewer pixels
        {800, 1000, "1.60"},  // 800000: narrow, yet more pixels
        {800, 480, "1.00"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::string expected = "surface " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                               ", frame " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                               ", design 800 x 480, scale " + c.scale;
        EXPECT_EXIT(launchAndReport(c.width, c.height), testing::ExitedWithCode(0), expected);
    }
}

TEST(ContentScale, ASurfaceWithoutPixelsIsLoggedAndTheGameStillLaunches) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(launchAndReport(0, 0), testing::ExitedWithCode(0),
                "surface of 0 x 0 pixels.*surface 0 x 0, frame 800 x 480, design 800 x 480, scale 1.00");
}

}  // namespace
