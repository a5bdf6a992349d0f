#include "app/desktop/window_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/touch_probe.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/input/keypad_dispatcher.h"
#include "engine/render/sdl_renderer.h"
#include "engine/testing/headless_driver.h"
#include "host_fixture.h"

namespace {

// Events go through SDL's own queue, as a window's do; the engine gets them as a device's input.
class WindowInputTest : public ::testing::Test {
protected:
    class Keys : public engine::KeypadDelegate {
    public:
        void keyBackClicked() override { engine::log("Keys: back"); }
        void keyMenuClicked() override { engine::log("Keys: menu"); }
    };
    void SetUp() override {
        host_test::application();
        ASSERT_TRUE(driver.openSurface(800, 480));
        engine::KeypadDispatcher::shared()->addDelegate(&keys);
        probe = new desktop::TouchProbe();
        driver.clearLog();
    }
    void TearDown() override {
        delete probe;
        engine::KeypadDispatcher::shared()->removeDelegate(&keys);
    }

    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }
    static void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        push(event);
    }
    static void window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }
    std::vector<std::string> logSincePoll() {
        driver.clearLog();
        EXPECT_TRUE(input.poll());
        return driver.logLines();
    }

    engine::HeadlessDriver driver;
    Keys keys;
    desktop::TouchProbe* probe = nullptr;
    desktop::WindowInput input{""};
};

using Lines = std::vector<std::string>;

TEST_F(WindowInputTest, MouseIsOneTouchInDesignUnits) {
    mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 200, 120);
    mouse(SDL_MOUSEMOTION, 300, 120);
    mouse(SDL_MOUSEBUTTONUP, 400, 240);
    mouse(SDL_MOUSEBUTTONUP, 400, 240);  // no press left to end
    EXPECT_EQ(logSincePoll(), (Lines{"Touch: began at (200, 360)", "Touch: ended at (400, 240)"}));
}

TEST_F(WindowInputTest, KeysAreBackMenuAndTheAppsPause) {
    key(SDLK_ESCAPE);
    key(SDLK_m);
    key(SDLK_p);
    EXPECT_EQ(logSincePoll(),
              (Lines{"Keys: back", "Keys: menu", "Host: GamePause, as the app's Java part asks"}));
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    key(SDLK_p);
    EXPECT_EQ(logSincePoll(), (Lines{"Host: GameResume, as the app's Java part asks"}));
    EXPECT_FALSE(engine::Director::shared()->isPaused());
}

TEST_F(WindowInputTest, FocusLossIsTheBackgroundAndCancelsAPress) {
    mouse(SDL_MOUSEBUTTONDOWN, 400, 240);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);  // already in the background
    mouse(SDL_MOUSEBUTTONUP, 400, 240);
    EXPECT_EQ(logSincePoll(), (Lines{"Touch: began at (400, 240)", "Touch: cancelled at (400, 240)",
                                     "TestApplication: background"}));
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(logSincePoll(), (Lines{"TestApplication: foreground"}));
    EXPECT_FALSE(engine::Director::shared()->isPaused());
}

TEST_F(WindowInputTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(input.poll());
}

}  // namespace
