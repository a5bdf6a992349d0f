#include <SDL.h>

#include <memory>

#include "app/desktop/ad_banner.h"
#include "app/desktop/desktop_services.h"
#include "app/desktop/host_run.h"
#include "app/desktop/shutdown.h"
#include "app/desktop/touch_probe.h"
#include "app/desktop/window_input.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "xxx/frame/audio/audio_device.h"

namespace desktop {
namespace {

const char* const kTitle = "Picture Match";

// Where SDL has no message box (an X server without its core fonts, say), a second Back within this
// many milliseconds answers "quit".
constexpr Uint32 kSecondBackMs = 2000;

// The quit dialog the app's Java part would show: true when the player chose to quit.
bool askQuit(SDL_Window* window) {
    static Uint32 unansweredAt = 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stay"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    box.title = kTitle;
    box.message = "Quit the game?";
    box.numbuttons = 2;
    box.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        Uint32 now = SDL_GetTicks();
        if (unansweredAt != 0 && now - unansweredAt <= kSecondBackMs) return true;
        unansweredAt = now;
        engine::log("Host: no quit dialog (%s); Back again within 2 s quits", SDL_GetError());
        return false;
    }
    return chosen == 1;
}

}  // namespace

int runWindow(const HostOptions& options, const StartGame& startGame) {
    if (!options.dataDir.empty()) engine::Platform::setWritablePath(options.dataDir);
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Default);
    engine::SdlRenderer* surface = engine::SdlRenderer::open(options.width, options.height, true);
    if (!surface) {
        engine::log("Host: no window of %dx%d", options.width, options.height);
        closeSdl();
        return 1;
    }
    SDL_Window* window = SDL_RenderGetWindow(surface->sdlRenderer());
    surface->setOutlineRedraws(options.outlineRedraws);
    surface->setCheckRedraws(options.checkRedrawsEvery);
    SDL_SetWindowTitle(window, kTitle);
    engine::log("Host: window %dx%d on SDL's %s video driver, renderer %s; progress in \"%s\"", options.width,
                options.height, SDL_GetCurrentVideoDriver(), surface->driverName().c_str(),
                engine::Platform::writablePath().c_str());
    {
        DesktopServices services([window] { return askQuit(window); });
        OverlayRenderer overlay(surface, services.banner());
        engine::Renderer::setCurrent(&overlay);
        std::unique_ptr<TouchProbe> probe;
        if (options.logTouches) probe = std::make_unique<TouchProbe>();
        WindowInput input(options.outDir);

        startGame(options.width, options.height);
        engine::Application::runLoop([&] { return input.poll() && !services.quitRequested(); });

        const float dt = static_cast<float>(engine::Director::shared()->getAnimationInterval());
        shutdownGame([dt] { engine::Application::frame(dt); });
        engine::Renderer::setCurrent(surface);
    }
    closeSdl();
    return 0;
}

}  // namespace desktop
