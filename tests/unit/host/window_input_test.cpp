/*
 * Pushes made-up mouse, key and window events and checks, mostly by log lines, what reaches the
 * engine, the overlay and the director's pause. WindowInput::poll empties the queue: with a sign
 * up, clicks and keys go to the overlay, otherwise they become touches or keypad calls. TouchProbe
 * and the Keys delegate write what the engine gets to the log, so an expected list also fixes the
 * order. The queue, the director and the caches are shared by the whole process, so an event left
 * unpolled could turn up in a later test.
 */
#include "app/desktop/window_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/host_overlay.h"
#include "app/desktop/touch_probe.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/input/keypad_dispatcher.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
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
    // The log is cleared last, so lines written while the application and the surface are set up
    // stay out of the tests.
    void SetUp() override {
        host_test::application();
        ASSERT_TRUE(driver.openSurface(800, 480));
        engine::KeypadDispatcher::shared()->addDelegate(&keys);
        probe = new desktop::TouchProbe();
        driver.clearLog();
    }
    // keys is a member and goes away with the fixture, so it has to leave the shared dispatcher
    // first. The probe is deleted here while the driver still exists.
    void TearDown() override {
        delete probe;
        engine::KeypadDispatcher::shared()->removeDelegate(&keys);
    }

    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    // x and y are window pixels counted from the top, while design points count y from the bottom.
    // Motion and button events are different members of SDL's union, so the place must go into the
    // one that fits the type.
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
    // Clearing first leaves only what this one poll caused, for the events queued since the last
    // one. poll must return true here, even when SDL_QUIT is among them.
    std::vector<std::string> logSincePoll() {
        driver.clearLog();
        EXPECT_TRUE(input.poll());
        return driver.logLines();
    }

    // The pixel of the window (800 x 480, the design size) at a design point.
    static void clickAt(const engine::Point& design) {
        // Design point (200, 360) becomes pixel (200, 120), as 480 - 360 = 120.
        mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(design.x), 480 - static_cast<int>(design.y));
        mouse(SDL_MOUSEBUTTONUP, static_cast<int>(design.x), 480 - static_cast<int>(design.y));
    }
    void drawOverlay() { overlay.draw(engine::SdlRenderer::active()); }

    engine::HeadlessDriver driver;
    Keys keys;
    desktop::TouchProbe* probe = nullptr;
    // The overlay's clock, moved by hand, so a hold of two seconds takes no real time.
    double seconds = 0;
    desktop::HostOverlay overlay{desktop::hostTexts("default"), desktop::pauseGameForOverlay,
                                 [this] { return seconds; }};
    // Declared after overlay because it is built with it: members are made in this order and
    // destroyed in reverse.
    desktop::WindowInput input{"", overlay};
};

// Keys a child hits at random.
const SDL_Keycode kMashedKeys[] = {SDLK_a,     SDLK_q,    SDLK_1,         SDLK_F1,   SDLK_TAB,    SDLK_RETURN,
                                   SDLK_SPACE, SDLK_LEFT, SDLK_BACKSPACE, SDLK_LALT, SDLK_DELETE, SDLK_F4};

using Lines = std::vector<std::string>;

// The move between press and release adds no line, and the release reports its own place. Pixel y
// 120 becomes 360; pixel y 240 is the middle and stays 240.
TEST_F(WindowInputTest, MouseIsOneTouchInDesignUnits) {
    mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 200, 120);
    mouse(SDL_MOUSEMOTION, 300, 120);
    mouse(SDL_MOUSEBUTTONUP, 400, 240);
    mouse(SDL_MOUSEBUTTONUP, 400, 240);  // no press left to end
    EXPECT_EQ(logSincePoll(), (Lines{"Touch: began at (200, 360)", "Touch: ended at (400, 240)"}));
}

TEST_F(WindowInputTest, KeysAreBackMenuAndTheHostsPauseSign) {
    key(SDLK_ESCAPE);
    key(SDLK_m);
    key(SDLK_p);
    EXPECT_EQ(logSincePoll(), (Lines{"Keys: back", "Keys: menu", "Host: paused, the pause sign shown",
                                     "Host: GamePause, as the app's Java part asks"}));
    EXPECT_EQ(overlay.shown(), desktop::HostOverlay::Shown::PauseSign);
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    key(SDLK_p);
    EXPECT_EQ(logSincePoll(),
              (Lines{"Host: the game goes on", "Host: GameResume, as the app's Java part asks"}));
    EXPECT_FALSE(engine::Director::shared()->isPaused());
}

// Both halves of the first click are used up by the sign, so no touch line appears. Only the
// second click, with the sign gone, is a touch.
TEST_F(WindowInputTest, AClickTakesThePauseSignAwayWithoutReachingTheGame) {
    key(SDLK_p);
    clickAt({200, 360});
    EXPECT_EQ(logSincePoll(),
              (Lines{"Host: paused, the pause sign shown", "Host: GamePause, as the app's Java part asks",
                     "Host: the game goes on", "Host: GameResume, as the app's Java part asks"}));
    clickAt({200, 360});
    EXPECT_EQ(logSincePoll(), (Lines{"Touch: began at (200, 360)", "Touch: ended at (200, 360)"}));
}

TEST_F(WindowInputTest, OtherKeysDoNothingAndLogNothing) {
    for (SDL_Keycode code : kMashedKeys) key(code);
    EXPECT_EQ(logSincePoll(), Lines{});
    EXPECT_FALSE(engine::Director::shared()->isPaused());
}

TEST_F(WindowInputTest, MashingKeysAndClicksOnTheQuitQuestionNeverQuits) {
    overlay.showQuitQuestion();
    for (int round = 0; round < 3; ++round) {
        for (SDL_Keycode code : kMashedKeys) {
            key(code);
            key(SDLK_ESCAPE);  // Stay; Back asks again
            input.poll();
            // Escape answers Stay, so the question is put up again for the next key to meet it.
            overlay.showQuitQuestion();
        }
        // Clicks everywhere, the house included, each far shorter than the hold.
        for (float x = 20; x < 800; x += 60)
            for (float y = 20; y < 480; y += 60) clickAt({x, y});
        clickAt(desktop::HostOverlay::quitButton());
        input.poll();
        overlay.showQuitQuestion();
        seconds += 0.5;
        drawOverlay();
    }
    EXPECT_FALSE(overlay.quitChosen());
    EXPECT_EQ(overlay.shown(), desktop::HostOverlay::Shown::QuitQuestion);
}

// Progress is the held time over two seconds: 1.9 s gives 0.95 and 2 s gives 1. Sliding 120 pixels
// off the house drops it to 0, so the time held before the slide does not count.
TEST_F(WindowInputTest, QuitQuestionQuitsOnlyWhenTheHouseIsHeldTwoSeconds) {
    const engine::Point house = desktop::HostOverlay::quitButton();
    const int x = static_cast<int>(house.x), y = 480 - static_cast<int>(house.y);
    const struct {
        const char* what;
        double held;
        int slideTo;  // where the mouse goes while held (the house itself: stays on it)
        bool quits;
    } cases[] = {
        {"held 1.9 s", 1.9, x, false},
        {"held 2 s", 2.0, x, true},
        {"held 2 s, slid off the house", 2.0, x + 120, false},
    };
    for (const auto& c : cases) {
        // Each case gets an overlay of its own, so a quit chosen in one does not show in the next.
        // The local WindowInput empties the shared queue, and the fixture's overlay sees none of
        // these presses.
        desktop::HostOverlay question{desktop::hostTexts("default"), desktop::pauseGameForOverlay,
                                      [this] { return seconds; }};
        desktop::WindowInput window{"", question};
        question.showQuitQuestion();
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        window.poll();
        // Half the time passes before the move and half after it. A move that stays on the house
        // must keep the hold going; one that leaves it must end a hold already under way.
        seconds += c.held / 2;
        mouse(SDL_MOUSEMOTION, c.slideTo, y);
        window.poll();
        seconds += c.held / 2;
        question.draw(engine::SdlRenderer::active());
        EXPECT_NEAR(question.holdProgress(), c.quits ? 1.0 : c.slideTo == x ? 0.95 : 0.0, 1e-9) << c.what;
        mouse(SDL_MOUSEBUTTONUP, c.slideTo, y);
        window.poll();
        EXPECT_EQ(question.quitChosen(), c.quits) << c.what;
        if (!c.quits) question.dismiss();
    }
    EXPECT_FALSE(overlay.quitChosen());
}

TEST_F(WindowInputTest, StayAnswersTheQuestionAndTheGameGoesOn) {
    key(SDLK_p);
    input.poll();
    overlay.showQuitQuestion();
    clickAt(desktop::HostOverlay::stayButton());
    input.poll();
    EXPECT_EQ(overlay.shown(), desktop::HostOverlay::Shown::PauseSign) << "back to what was shown before";
    // The pause sign is still waiting underneath. Return answers Stay and brings it back, then P
    // takes it away, so it needs both keys to get to Nothing.
    overlay.showQuitQuestion();
    key(SDLK_RETURN);
    key(SDLK_p);
    input.poll();
    EXPECT_EQ(overlay.shown(), desktop::HostOverlay::Shown::Nothing);
    EXPECT_FALSE(engine::Director::shared()->isPaused());
}

// The touch is cancelled before the application goes to the background, and with the press over,
// the later release makes no touch. Minimising after the focus is lost and restoring after it is
// gained add no second call.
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

// The open press is cancelled before the question goes up. With the overlay taking the mouse from
// then on, the game would otherwise wait for an end of the touch that does not come.
TEST_F(WindowInputTest, ClosingTheWindowAsksTheQuitQuestionAndAPressEnds) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mouse(SDL_MOUSEBUTTONDOWN, 200, 120);
    push(quit);
    EXPECT_EQ(logSincePoll(),
              (Lines{"Touch: began at (200, 360)", "Host: the window was asked to close",
                     "Touch: cancelled at (200, 360)",
                     "Host: the quit question shown (Stay unless the house button is held 2 s)",
                     "Host: GamePause, as the app's Java part asks"}));
    EXPECT_EQ(overlay.shown(), desktop::HostOverlay::Shown::QuitQuestion);
    // Closing again, as a child's repeated Alt+F4, asks nothing more and never quits.
    for (int i = 0; i < 5; ++i) push(quit);
    EXPECT_EQ(logSincePoll(), Lines(5, "Host: the window was asked to close"));
    EXPECT_FALSE(overlay.quitChosen());
}

// A window resized, maximised or made full screen: the frame is made again at its pixel size and
// a point maps through the same stretch as the picture.
TEST_F(WindowInputTest, TheFrameFollowsTheWindowsSizeAndClicksMapOntoIt) {
    engine::SdlRenderer* surface = engine::SdlRenderer::active();
    SDL_Window* window = SDL_RenderGetWindow(surface->sdlRenderer());
    std::vector<std::pair<int, int>> told;
    // The director learns the new frame size from this callback. It also writes to a local, so
    // input must not be polled once the test's body has ended.
    input.onFrameResized([&told](int w, int h) {
        told.emplace_back(w, h);
        engine::Director::shared()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    });
    struct Case {
        int width, height, x, y;
        const char* touch;
    };
    // A pixel maps by x * 800 / width and (height - y) * 480 / height. At 1920 x 1080, (480, 810)
    // gives 480 * 800 / 1920 = 200 and 270 * 480 / 1080 = 120. The two factors differ there, as
    // the picture is stretched. The third case is the top right corner, and the last returns to
    // the size the fixture opened.
    const Case cases[] = {{1280, 768, 640, 192, "Touch: began at (400, 360)"},
                          {1920, 1080, 480, 810, "Touch: began at (200, 120)"},
                          {320, 192, 320, 0, "Touch: began at (800, 480)"},
                          {800, 480, 200, 120, "Touch: began at (200, 360)"}};
    for (const Case& size : cases) {
        SDL_SetWindowSize(window, size.width, size.height);
        // Gives size events still held by the video driver a place in the queue ahead of the
        // clicks, which must be mapped by the new size.
        SDL_PumpEvents();
        mouse(SDL_MOUSEBUTTONDOWN, size.x, size.y);
        mouse(SDL_MOUSEBUTTONUP, size.x, size.y);
        Lines lines = logSincePoll();
        ASSERT_EQ(surface->pixelWidth(), size.width);
        ASSERT_EQ(surface->pixelHeight(), size.height);
        EXPECT_EQ(surface->readPixels().width, size.width);
        // Searched for instead of comparing the whole list, so other lines logged during a resize
        // do no harm.
        EXPECT_NE(std::find(lines.begin(), lines.end(), size.touch), lines.end()) << size.width;
        // The next frame is drawn whole at the new size.
        engine::Application::frame(0.016f);
        // One box with the full pixel count means that nothing of the old frame was kept.
        ASSERT_EQ(surface->lastRedraw().boxes.size(), 1u);
        EXPECT_EQ(surface->lastRedraw().pixels, static_cast<long>(size.width) * size.height);
    }
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1280, 768}, {1920, 1080}, {320, 192}, {800, 480}}));
}

// The overlay's card sheet is a large picture the start screen does not use: loaded when a sign is
// shown, out of the caches again when it is hidden, unless the game itself loaded it.
TEST_F(WindowInputTest, TheOverlayHoldsItsPicturesOnlyWhileShown) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::shared();
    engine::TextureCache* textures = engine::TextureCache::shared();
    // Leftovers of earlier tests go first. Otherwise a dismiss could free them as well and the
    // count would end below before.
    frames->removeUnusedSpriteFrames();
    textures->removeUnusedTextures();
    const size_t before = textures->textureCount();
    ASSERT_EQ(frames->spriteFrameByName("win.png"), nullptr);

    overlay.showQuitQuestion();
    drawOverlay();
    EXPECT_NE(frames->spriteFrameByName("win.png"), nullptr);
    EXPECT_GT(textures->textureCount(), before);
    overlay.dismiss();
    EXPECT_EQ(frames->spriteFrameByName("win.png"), nullptr);
    EXPECT_EQ(textures->textureCount(), before);

    // Going from one sign to the other and back must not lose count of who needs the pictures:
    // after the last toggle they have to be out again.
    overlay.togglePause();
    drawOverlay();
    overlay.showQuitQuestion();
    drawOverlay();
    overlay.dismiss();
    EXPECT_EQ(overlay.shown(), desktop::HostOverlay::Shown::PauseSign);
    drawOverlay();
    overlay.togglePause();
    EXPECT_EQ(textures->textureCount(), before) << "from the pause sign to the question and back";

    frames->addSpriteFramesWithFile("default/GameScene/layer.plist");
    engine::SpriteFrame* games = frames->spriteFrameByName("win.png");
    ASSERT_NE(games, nullptr);
    // Now the game has the sheet loaded. The same pointer after dismiss shows that the sheet
    // stayed, where a frame found by name alone could be one loaded afresh.
    const size_t withGames = textures->textureCount();
    overlay.showQuitQuestion();
    drawOverlay();
    overlay.dismiss();
    EXPECT_EQ(frames->spriteFrameByName("win.png"), games) << "the game's sheet stays";
    EXPECT_EQ(textures->textureCount(), withGames);
    frames->removeUnusedSpriteFrames();
    textures->removeUnusedTextures();
}

}  // namespace
