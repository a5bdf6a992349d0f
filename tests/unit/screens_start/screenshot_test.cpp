// Pictures of the intro and start screens on a 1280 x 768 surface (content scale 1.6, as the
// shell picks for it), saved beside the test for a look, and a few pixels checked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/director.h"
#include "engine/render/sdl_renderer.h"
#include "game/start/loading_scene.h"
#include "game/start/logo_scene.h"
#include "game/start/start_scene.h"
#include "game/start/welcome_scene.h"
#include "start_fixture.h"

namespace start_test {
namespace {

const int kWidth = 1280;
const int kHeight = 768;

class Screenshots : public StartScreensTest {
protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        mkdir(SCREENSHOT_DIR, 0755);
        ASSERT_NE(surface(), nullptr);
        driver.setSurfaceSize(kWidth, kHeight);
        engine::Director::shared()->setContentScaleFactor(1.6f);
    }
    // Opened once and kept until the process ends, as the app keeps its surface: the GL driver's
    // own allocations stay with it.
    static engine::SdlRenderer* surface() {
        static engine::SdlRenderer* renderer = engine::SdlRenderer::open(kWidth, kHeight, false);
        return renderer;
    }
    void save(const std::string& name) {
        std::string path = std::string(SCREENSHOT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(driver.saveScreenshot(path)) << path;
    }
    // The pixel at a design point.
    engine::Color4B pixelAt(float x, float y) {
        int px = static_cast<int>(x * kWidth / 800);
        int py = static_cast<int>((480 - y) * kHeight / 480);
        return engine::SdlRenderer::active()->readPixel(px, py);
    }
    void expectWhiteAt(float x, float y) {
        engine::Color4B pixel = pixelAt(x, y);
        EXPECT_EQ(pixel.r, 255) << x << "," << y;
        EXPECT_EQ(pixel.g, 255) << x << "," << y;
        EXPECT_EQ(pixel.b, 255) << x << "," << y;
    }
};

TEST_F(Screenshots, IntroAndStartScreens) {
    engine::Director::shared()->runWithScene(new LogoScene());
    driver.step(2);
    save("logo");
    expectWhiteAt(20, 460);
    expectWhiteAt(780, 20);

    ASSERT_NE(waitForScene<WelcomeScene>(), nullptr);
    driver.stepSeconds(4.0f);
    save("welcome");
    expectWhiteAt(20, 460);

    ASSERT_GT(secondsUntil([this] { return runningAs<LoadingScene>() != nullptr; }, 30, true), 0);
    save("loading");
    expectWhiteAt(20, 460);

    ASSERT_NE(waitForScene<StartScene>(3), nullptr);
    driver.step(2);
    save("start");

    engine::Point guide = point("start.guide_pos");
    driver.tap(guide.x, guide.y);
    driver.step(2);
    ASSERT_NE(running()->getChildByTag(StartScene::PANEL_TAG), nullptr);
    save("start_panel");
}

}  // namespace
}  // namespace start_test
