#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/director.h"
#include "engine/platform/random.h"
#include "game/end/fail_scene.h"
#include "game/end/finish_scene.h"
#include "game/level/level_scene.h"
#include "screens_fixture.h"

// Pictures of the screens as drawn at 1280 x 768, each compared with its reference in
// references/ (also for a look by eye). GAME_RENEW_SCREEN_REFERENCES=1 writes the pictures drawn
// as the new references instead, after a change of the art or the layout.
namespace screens_test {
namespace {

// A pixel differs when one of its channels differs by more than this; the screens are drawn from
// fixed seeds on a stepped clock, so only rounding may differ. Far fewer pixels than one star of
// the level buttons lit or grey (about 500 differ) or one digit may differ.
constexpr int kPixelStep = 24;
constexpr double kMaxDifferingShare = 0.0001;

struct Comparison {
    std::string problem;  // "" when the pictures could be compared
    long differing = 0;
    long pixels = 0;
};

SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

Comparison compare(const std::string& shot, const std::string& reference) {
    Comparison result;
    SDL_Surface* a = loadRgba(shot);
    SDL_Surface* b = loadRgba(reference);
    if (!a || !b) {
        result.problem = std::string("cannot read ") + (!a ? shot : reference);
    } else if (a->w != b->w || a->h != b->h) {
        result.problem = "the sizes differ";
    } else {
        result.pixels = static_cast<long>(a->w) * a->h;
        for (int y = 0; y < a->h; ++y) {
            const auto* p = static_cast<const unsigned char*>(a->pixels) + y * a->pitch;
            const auto* q = static_cast<const unsigned char*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; x += 4) {
                bool differs = false;
                for (int c = 0; c < 4; ++c) differs = differs || std::abs(p[x + c] - q[x + c]) > kPixelStep;
                result.differing += differs ? 1 : 0;
            }
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return result;
}

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

class ScreenshotTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        mkdir(SCREENSHOT_DIR, 0755);
        // The screen of an earlier test is ended first, so that it draws no particles later: the
        // particles of each screen are the same on every run.
        engine::Director::shared()->reset();
        driver.step();
        engine::Random::seed(1);
    }
    void shoot(const std::string& name) {
        driver.step();
        std::string path = screenshotPath(name);
        ASSERT_TRUE(driver.saveScreenshot(path)) << path;
        const std::string reference = std::string(SCREEN_REFERENCE_DIR) + "/" + name + ".png";
        const char* renew = std::getenv("GAME_RENEW_SCREEN_REFERENCES");
        if (renew && std::string(renew) == "1") {
            copyFile(path, reference);
            return;
        }
        Comparison c = compare(path, reference);
        ASSERT_EQ(c.problem, "") << name;
        EXPECT_LE(c.differing, static_cast<long>(kMaxDifferingShare * c.pixels))
            << name << ": " << c.differing << " of " << c.pixels << " pixels differ from " << reference
            << " (drawn: " << path << ")";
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
    fireIndex = 0;  // the fireworks take turns in their places across screens: start at the first
    show(new FinishScene);
    run(3.2f);  // play-again shown, a firework of the endless cheers in the sky
    shoot("finish");
}

}  // namespace
}  // namespace screens_test
