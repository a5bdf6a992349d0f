#include <sys/stat.h>

#include <string>

#include "game/end/fail_scene.h"
#include "game/end/finish_scene.h"
#include "game/level/level_scene.h"
#include "screens_fixture.h"

// Pictures of the screens as drawn at 1280 x 768, for a look by eye.
namespace screens_test {
namespace {

class ScreenshotTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        mkdir(SCREENSHOT_DIR, 0755);
    }
    void shoot(const std::string& name) {
        driver.step();
        std::string path = screenshotPath(name);
        ASSERT_TRUE(driver.saveScreenshot(path)) << path;
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_GT(info.st_size, 1000);
    }
};

TEST_F(ScreenshotTest, BothLevelPages) {
    storeStatus(1, 3);
    storeStatus(2, 2);
    storeStatus(3, 1);
    storeStatus(4, 0);
    storeStatus(13, 2);
    storeStatus(14, 0);
    show(new LevelScene(0));
    run(0.1f);
    shoot("level_page0");
    swipe(700, 100);
    run(0.8f);
    shoot("level_page1");
}

TEST_F(ScreenshotTest, FailScreen) {
    show(new FailScene(3));
    run(0.55f);
    shoot("fail");
}

TEST_F(ScreenshotTest, FinishScreen) {
    show(new FinishScene);
    run(3.2f);  // play-again shown, a firework of the endless cheers in the sky
    shoot("finish");
}

}  // namespace
}  // namespace screens_test
