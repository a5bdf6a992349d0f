/*
 * Turns SDL's window events into touches, keys and life-cycle notices for the game, or for the
 * host's overlay while that is up. poll() drains the event queue through handle() and then
 * compares the frame with the window; its result turns false on a termination signal, not on a
 * click to close the window, which just brings up the quit question. One mouse press is tracked at
 * a time: pressed_ says it is going on, pressForOverlay_ who owns it, and lastX_ and lastY_ where
 * it can be cancelled.
 */
#include "app/desktop/window_input.h"

#include <SDL.h>

#include <ctime>

#include "app/desktop/host_overlay.h"
#include "app/desktop/host_signals.h"
#include "app/desktop/screenshot_file.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/input/keypad_dispatcher.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/render/sdl_renderer.h"

namespace desktop {
namespace {

// The window's content was lost: the next frame is shown even when nothing in it changed.
void showAgain() {
    if (engine::SdlRenderer* surface = engine::SdlRenderer::active()) surface->showAgain();
}

}  // namespace

bool WindowInput::poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    followWindowSize();
    return !terminationRequested();
}

void WindowInput::followWindowSize() {
    engine::SdlRenderer* surface = engine::SdlRenderer::active();
    int width = 0, height = 0;
    if (!surface || !surface->outputSize(width, height)) return;
    if (width == surface->pixelWidth() && height == surface->pixelHeight()) return;
    const int oldWidth = surface->pixelWidth(), oldHeight = surface->pixelHeight();
    // A failed resize leaves the callback out; while the sizes differ, the next poll tries again.
    if (!surface->resizeFrame(width, height)) return;
    engine::log("Host: the frame follows the window: %dx%d, was %dx%d", width, height, oldWidth, oldHeight);
    if (frameResized_) frameResized_(width, height);
}

void WindowInput::touch(engine::TouchPhase phase, int x, int y) {
    lastX_ = x;
    lastY_ = y;
    // The owner is chosen when the press begins and kept to its end. A press that closes the
    // overlay thus does not drop its release into the game, and one begun in the game still ends
    // there if the overlay comes up meanwhile.
    if (phase == engine::TouchPhase::Began) {
        engine::Point design = engine::Director::shared()->convertToGL(engine::Point(x, y));
        pressForOverlay_ = overlay_.touch(phase, design);
        if (pressForOverlay_) return;
    } else if (pressForOverlay_) {
        overlay_.touch(phase, engine::Director::shared()->convertToGL(engine::Point(x, y)));
        return;
    }
    std::vector<engine::TouchPoint> touches{
        engine::TouchPoint{0, static_cast<float>(x), static_cast<float>(y)}};
    engine::TouchDispatcher::shared()->dispatch(phase, touches);
}

void WindowInput::mouse(engine::TouchPhase phase, unsigned int windowId, int x, int y) {
    // A point after a size change in the same batch of events belongs to the new size.
    followWindowSize();
    engine::SdlRenderer* surface = engine::SdlRenderer::active();
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int width = 0, height = 0;
    // An unknown window leaves both at 0, and the point then passes unscaled instead of dividing
    // by zero.
    if (window) SDL_GetWindowSize(window, &width, &height);
    if (surface && width > 0 && height > 0) {
        // SDL reports the mouse in window units, which can differ from frame pixels on a dense
        // display: x = 200 in an 800-wide window with a 1600-pixel frame gives 400. Multiplying
        // first keeps the fraction: 3 * 1500 / 1000 is 4, where 1500 / 1000 first would give 3.
        x = static_cast<int>(static_cast<long>(x) * surface->pixelWidth() / width);
        y = static_cast<int>(static_cast<long>(y) * surface->pixelHeight() / height);
    }
    touch(phase, x, y);
}

void WindowInput::screenshot() {
    engine::SdlRenderer* surface = engine::SdlRenderer::active();
    if (!surface) return;
    const std::string folder = screenshotDir_.empty() ? std::string(".") : screenshotDir_;
    std::string path, error;
    if (saveNewScreenshot(surface->readPixels(), folder, std::time(nullptr), path, error)) {
        engine::log("Host: screenshot \"%s\"", path.c_str());
    } else {
        engine::log("Host: cannot save the screenshot \"%s\": %s", path.c_str(), error.c_str());
    }
}

void WindowInput::toggleFullscreen() {
    engine::SdlRenderer* surface = engine::SdlRenderer::active();
    SDL_Window* window = surface ? SDL_RenderGetWindow(surface->sdlRenderer()) : nullptr;
    if (!window) return;
    // The desktop flag contains SDL_WINDOW_FULLSCREEN's bit, so this holds for either kind of full
    // screen.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log("Host: cannot switch to %s: %s", full ? "a window" : "full screen", SDL_GetError());
        return;
    }
    engine::log("Host: %s", full ? "in a window" : "full screen");
}

void WindowInput::setBackground(bool background) {
    // Losing focus and being minimised can both arrive for one change; the application is told
    // once.
    if (background == background_) return;
    engine::Application* application = engine::Application::shared();
    if (!application) return;
    background_ = background;
    if (background) {
        // A press in progress cannot end in the window any more.
        if (pressed_) {
            // Cleared first, so a release arriving later is ignored in handle(). The last point is
            // already in frame pixels and goes to touch(), as mouse() would scale it a second
            // time.
            pressed_ = false;
            touch(engine::TouchPhase::Cancelled, lastX_, lastY_);
        }
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
        // The foreground notice resumes the game; what the host shows keeps it paused.
        if (overlay_.active()) pauseGameForOverlay(true);
    }
}

void WindowInput::key(int code) {
    // The order matters: F11 and F12 work even under the overlay, which then keeps the remaining
    // keys from the game, so Escape closes it rather than going back in the game.
    if (code == SDLK_F11) {
        toggleFullscreen();
    } else if (code == SDLK_F12) {
        screenshot();
    } else if (overlay_.active()) {
        // P closes the pause sign but not the quit question.
        if (code == SDLK_ESCAPE || code == SDLK_AC_BACK || code == SDLK_RETURN || code == SDLK_KP_ENTER ||
            code == SDLK_SPACE || (code == SDLK_p && overlay_.shown() == HostOverlay::Shown::PauseSign))
            overlay_.dismiss();
    } else if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        engine::KeypadDispatcher::shared()->dispatchBack();
    } else if (code == SDLK_m || code == SDLK_MENU) {
        engine::KeypadDispatcher::shared()->dispatchMenu();
    } else if (code == SDLK_p) {
        overlay_.togglePause();
    }
}

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // A child's Alt+F4 or a click on the title bar's button is not a grown-up's decision.
            engine::log("Host: the window was asked to close");
            // A further close request while the question is up changes nothing. Otherwise a press
            // in progress is cancelled first, so it is not left open under the question.
            if (overlay_.shown() != HostOverlay::Shown::QuitQuestion) {
                if (pressed_) {
                    pressed_ = false;
                    touch(engine::TouchPhase::Cancelled, lastX_, lastY_);
                }
                overlay_.showQuitQuestion();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                mouse(engine::TouchPhase::Began, event.button.windowID, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed_)
                mouse(engine::TouchPhase::Moved, event.motion.windowID, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                mouse(engine::TouchPhase::Ended, event.button.windowID, event.button.x, event.button.y);
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are dropped: a held F11 would flip the window back and forth.
            if (!event.key.repeat) key(event.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setBackground(false);
                    showAgain();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    showAgain();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    followWindowSize();
                    showAgain();
                    // The size passed on is in window units, which need not equal the frame's
                    // pixels. Full-screen sizes are left out, so the size kept for the next start
                    // is that of the window.
                    if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
                        resized_ && window &&
                        (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
                        resized_(event.window.data1, event.window.data2);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace desktop
