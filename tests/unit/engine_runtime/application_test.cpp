/*
 * Takes an Application through its life, from registration and launch through single frames,
 * background and foreground to the loop, watching the Director's state and frame counter for the
 * effects.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

struct TestApp : Application {
    int launches = 0;
    // Installs a scene, so that the Director has something to run once the launch is over.
    bool applicationDidFinishLaunching() override {
        ++launches;
        Director::shared()->runWithScene(make<Scene>());
        return true;
    }
};

}  // namespace

TEST(Application, RunLaunchesOnceAndTheCallBacksPauseAndResumeTheDirector) {
    HeadlessDriver driver;
    {
        // The inner block ends the application before the driver, so the check after it sees that
        // shared() is null again.
        TestApp app;
        EXPECT_EQ(Application::shared(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.launches, 1);
        EXPECT_NE(Director::shared()->getRunningScene(), nullptr);

        unsigned long frames = Director::shared()->getTotalFrames();
        Application::frame(1.0f / 60);
        EXPECT_EQ(Director::shared()->getTotalFrames(), frames + 1);

        app.applicationDidEnterBackground();
        EXPECT_TRUE(Director::shared()->isPaused());
        app.applicationWillEnterForeground();
        EXPECT_FALSE(Director::shared()->isPaused());

        int turns = 0;
        // The condition is asked before a frame: it holds for turns 1 to 3 and fails at 4, giving
        // three frames on top of the single one above.
        Application::runLoop([&] { return ++turns <= 3; });
        EXPECT_EQ(Director::shared()->getTotalFrames(), frames + 4);
    }
    EXPECT_EQ(Application::shared(), nullptr);
}
