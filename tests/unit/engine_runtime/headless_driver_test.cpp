/*
 * Tests the driver that the other engine tests rely on: its search for nodes, its waits, its log
 * capture, its clean start, its temporary folder and its offscreen drawing. The waits advance the
 * engine frame by frame up to a cap, so a condition that never comes true ends in false and not in
 * a hang. Global engine state and the process environment outlive a single driver, which is why
 * two tests create drivers one after the other.
 */
#include "engine/testing/headless_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/node/layer.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "temp_folder.h"

using namespace engine;

namespace {

struct LateChild : Node {
    // Adds a sibling, not a child, with tag 9, so that the path {9} finds it directly under the
    // scene.
    void grow(float) { getParent()->addChild(make<Node>(), 0, 9); }
};

}  // namespace

TEST(HeadlessDriver, FindsNodesByTagPathsAlsoInTheSceneATransitionBringsIn) {
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    auto* panel = make<Node>();
    auto* button = make<Node>();
    panel->addChild(button, 0, 2);
    scene->addChild(panel, 0, 1);
    Director::shared()->runWithScene(make<Scene>());
    Director::shared()->replaceScene(make<TransitionFade>(0.5f, scene));
    driver.step();
    // One frame into a half-second fade the search already starts at the incoming scene. An empty
    // path means the scene itself; further numbers are child tags, one level each.
    EXPECT_EQ(driver.findNode({}), scene);
    EXPECT_EQ(driver.findNode({1, 2}), button);
    // The first path fails at its last tag, the second at its first; both must give null.
    EXPECT_EQ(driver.findNode({1, 3}), nullptr);
    EXPECT_EQ(driver.findNode({5, 2}), nullptr);
}

TEST(HeadlessDriver, WaitsForNodesAndLogLinesWithAFrameCap) {
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    auto* late = make<LateChild>();
    scene->addChild(late);
    Director::shared()->runWithScene(scene);
    late->scheduleOnce(sel(&LateChild::grow), 1.0f);
    // The timer needs one second, about 60 frames. The first 30 are too few, and the next call
    // goes on from there and reaches it within its own 60.
    EXPECT_FALSE(driver.waitForNode({9}, 30));
    EXPECT_TRUE(driver.waitForNode({9}, 60));

    // Keeps the line off the terminal; the driver still has to capture it.
    setLogToStderr(false);
    log("Texture: no found image named \"%s\"", "Box/x.png");
    setLogToStderr(true);
    EXPECT_TRUE(driver.logContains("no found image named \"Box/x.png\""));
    EXPECT_FALSE(driver.waitForLog("never written", 5));
    driver.clearLog();
    EXPECT_TRUE(driver.logLines().empty());

    int frames = 0;
    // The condition turns true on its tenth call, and counting in it shows that it is asked
    // repeatedly.
    EXPECT_TRUE(driver.waitUntil([&] { return ++frames == 10; }));
}

TEST(HeadlessDriver, StartsWithoutASurfaceAndWritesIntoATemporaryFolder) {
    {
        // Leaves a surface size and a scale factor behind on purpose; the second driver must start
        // without them.
        HeadlessDriver first;
        first.setSurfaceSize(1024, 768);
        Director::shared()->setContentScaleFactor(1.6f);
    }
    HeadlessDriver driver;
    EXPECT_FALSE(Director::shared()->hasFrameSize());
    EXPECT_EQ(Director::shared()->getContentScaleFactor(), 1.0f);
    std::string folder = Platform::writablePath();
    const char* tmp = std::getenv("TMPDIR");
    // rfind from position 0 tests for a prefix. An unset and an empty TMPDIR both stand for /tmp.
    EXPECT_EQ(folder.rfind(std::string(tmp && tmp[0] ? tmp : "/tmp") + "/engine-headless-", 0), 0u) << folder;
}

TEST(HeadlessDriverDeathTest, TheTemporaryFolderItMadeIsRemovedWhenTheProcessEnds) {
    TempFolder tmp;
    // The block runs in a child process, so its TMPDIR does not reach the other tests. std::exit
    // runs exit handlers but no destructors of locals, so the removal cannot depend on the second
    // driver being destroyed. Exit code 3 reports a folder made in the wrong place.
    EXPECT_EXIT(
        {
            setenv("TMPDIR", tmp.path().c_str(), 1);
            Platform::setWritablePath("");
            { HeadlessDriver first; }
            HeadlessDriver second;
            const std::string folder = Platform::writablePath();
            std::exit(folder.rfind(tmp.path() + "/engine-headless-", 0) == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(tmp.filesStartingWith("engine-headless-").empty());
}

TEST(HeadlessDriver, DrawsIntoAnOffscreenSurfaceOfTheGivenSize) {
    TempFolder folder;
    HeadlessDriver driver;
    ASSERT_TRUE(driver.openSurface(1024, 768));
    EXPECT_EQ(Director::shared()->getFrameSize().width, 1024);
    auto* scene = make<Scene>();
    scene->addChild(make<LayerColor>(Color4B(255, 0, 0, 255), 400, 480));
    Director::shared()->runWithScene(scene);
    driver.step();
    SdlRenderer* surface = SdlRenderer::active();
    // Stops the test before the pixels are read through a null pointer.
    ASSERT_NE(surface, nullptr);
    Color4B left = surface->readPixel(100, 384);
    Color4B right = surface->readPixel(900, 384);
    // The layer is 400 units wide from the left edge, and both points lie well away from its right
    // border, so loose limits are enough.
    EXPECT_GT(left.r, 200);
    EXPECT_LT(right.r, 50);
    std::string shot = folder.path() + "/shot.png";
    EXPECT_TRUE(driver.saveScreenshot(shot));
    EXPECT_FALSE(folder.filesStartingWith("shot.png").empty());
}
