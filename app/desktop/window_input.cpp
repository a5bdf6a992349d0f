#include "app/desktop/window_input.h"

#include <SDL.h>

#include "app/shell/host_calls.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/input/keypad_dispatcher.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/platform/platform.h"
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
    return open_;
}

void WindowInput::touch(engine::TouchPhase phase, int x, int y) {
    lastX_ = x;
    lastY_ = y;
    std::vector<engine::TouchPoint> touches{
        engine::TouchPoint{0, static_cast<float>(x), static_cast<float>(y)}};
    engine::TouchDispatcher::shared()->dispatch(phase, touches);
}

void WindowInput::screenshot() {
    engine::SdlRenderer* surface = engine::SdlRenderer::active();
    if (!surface) return;
    std::string path = (screenshotDir_.empty() ? std::string(".") : screenshotDir_) + "/screenshot-" +
                       std::to_string(++screenshots_) + ".png";
    engine::Platform::makeDirectories(screenshotDir_.empty() ? "." : screenshotDir_);
    if (surface->saveScreenshot(path)) {
        engine::log("Host: screenshot \"%s\"", path.c_str());
    } else {
        engine::log("Host: cannot save the screenshot \"%s\"", path.c_str());
    }
}

void WindowInput::setBackground(bool background) {
    if (background == background_) return;
    engine::Application* application = engine::Application::shared();
    if (!application) return;
    background_ = background;
    if (background) {
        // A press in progress cannot end in the window any more.
        if (pressed_) {
            pressed_ = false;
            touch(engine::TouchPhase::Cancelled, lastX_, lastY_);
        }
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
    }
}

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                touch(engine::TouchPhase::Began, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed_) touch(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                touch(engine::TouchPhase::Ended, event.button.x, event.button.y);
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                engine::KeypadDispatcher::shared()->dispatchBack();
            } else if (event.key.keysym.sym == SDLK_m || event.key.keysym.sym == SDLK_MENU) {
                engine::KeypadDispatcher::shared()->dispatchMenu();
            } else if (event.key.keysym.sym == SDLK_F12) {
                screenshot();
            } else if (event.key.keysym.sym == SDLK_p) {
                hostPaused_ = !hostPaused_;
                engine::log("Host: %s, as the app's Java part asks",
                            hostPaused_ ? "GamePause" : "GameResume");
                if (hostPaused_) {
                    GamePause();
                } else {
                    GameResume();
                }
            }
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
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    showAgain();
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
