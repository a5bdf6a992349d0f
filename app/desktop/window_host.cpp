/*
 * Runs the game in an SDL window, from finding the pack to closing SDL, and returns 0 after a
 * played game or 1 when it cannot start. The data folder is settled early, since the instance
 * lock, the stored window size and the fallback for pictures depend on it; the surface follows,
 * then the overlay, services and input that use it. The loop feeds window events in and stops on a
 * quit request or a signal. What was built on the surface is taken down before the surface itself.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "app/desktop/ad_banner.h"
#include "app/desktop/desktop_services.h"
#include "app/desktop/host_notice.h"
#include "app/desktop/host_overlay.h"
#include "app/desktop/host_run.h"
#include "app/desktop/host_signals.h"
#include "app/desktop/host_texts.h"
#include "app/desktop/instance_lock.h"
#include "app/desktop/pack_location.h"
#include "app/desktop/rasteriser_threads.h"
#include "app/desktop/screenshot_file.h"
#include "app/desktop/shutdown.h"
#include "app/desktop/touch_probe.h"
#include "app/desktop/window_input.h"
#include "app/desktop/window_size.h"
#include "app/shell/surface.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/file_utils.h"
#include "xxx/frame/audio/audio_device.h"

#ifndef GAME_APP_ID
#error "GAME_APP_ID (the name of the installed icon) must be defined by the build"
#endif

namespace desktop {
namespace {

// The game's icon: the installed one, else the one the build made beside the pack.
void setWindowIcon(SDL_Window* window) {
    const std::string pack = engine::FileUtils::shared()->getAssetRoot();
    const std::string candidates[] = {
        pack + "/../icons/hicolor/128x128/apps/" GAME_APP_ID ".png",
        pack + "/../packaging/icons/hicolor/128x128/apps/" GAME_APP_ID ".png",
    };
    for (const std::string& path : candidates) {
        if (SDL_Surface* icon = IMG_Load(path.c_str())) {
            SDL_SetWindowIcon(window, icon);
            // SDL_SetWindowIcon() makes its own copy, so the loaded picture can go at once.
            SDL_FreeSurface(icon);
            return;
        }
    }
    engine::log("Host: no window icon (looked for \"%s\")", candidates[0].c_str());
}

// The surface's size: --size, else full screen the display's, else the size the window had last.
void chooseSize(const HostOptions& options, const std::string& dataFolder, int& width, int& height) {
    width = options.width;
    height = options.height;
    if (options.sizeGiven) return;
    SDL_DisplayMode display{};
    // Starts video just to ask for the display's size; SDL_QuitSubSystem() below balances it, as
    // the surface is opened later. If video does not start, the stored window size is tried
    // instead.
    if (options.fullscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 && display.h > 0 &&
            display.w <= kMaxSurfaceSide && display.h <= kMaxSurfaceSide) {
            width = display.w;
            height = display.h;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // In full screen the stored size is not used: a display that gives no size, or one above
        // kMaxSurfaceSide, leaves the size from the options.
        return;
    }
    WindowSize stored = loadWindowSize(dataFolder);
    if (stored.width > 0) {
        width = stored.width;
        height = stored.height;
    }
}

// The window the game plays in at the front, brought back if it was minimised.
void raiseWindow(SDL_Window* window) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

}  // namespace

int runWindow(const HostOptions& options, const StartGame& startGame) {
    if (!locatePack()) return 1;
    if (!options.dataDir.empty()) engine::Platform::setWritablePath(options.dataDir);
    const std::string dataFolder = engine::Platform::writablePath();
    installHostSignals();
    InstanceLock lock(dataFolder);
    if (!lock.held()) {
        // A parent clicking the menu entry again: the copy playing comes to the front and says so.
        if (lock.askHolderToShow()) engine::log("Host: the copy playing was asked to show its window");
        return 1;
    }
    lock.announceHolder();
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Default);
    int width = 0, height = 0;
    chooseSize(options, dataFolder, width, height);
    capRasteriserThreads();
    engine::SdlRenderer* surface = engine::SdlRenderer::open(width, height, true);
    if (!surface) {
        engine::log("Host: no window of %dx%d", width, height);
        closeSdl();
        return 1;
    }
    const HostTexts& texts = currentHostTexts();
    SDL_Window* window = SDL_RenderGetWindow(surface->sdlRenderer());
    surface->setOutlineRedraws(options.outlineRedraws);
    surface->setCheckRedraws(options.checkRedrawsEvery);
    SDL_SetWindowTitle(window, texts.title.c_str());
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowMinimumSize(window, 320, 192);
    setWindowIcon(window);
    // A refused switch is logged and the game goes on in a window.
    if (options.fullscreen && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log("Host: cannot switch to full screen: %s", SDL_GetError());
    engine::log("Host: window %dx%d%s on SDL's %s video driver, renderer %s; progress in \"%s\"", width,
                height, options.fullscreen ? " (full screen)" : "", SDL_GetCurrentVideoDriver(),
                surface->driverName().c_str(), dataFolder.c_str());
    {
        // The objects of this block refer to the surface and to one another, so they end with it,
        // in reverse order, before closeSdl() closes what they use.
        auto clock = [] { return SDL_GetTicks64() / 1000.0; };
        HostOverlay overlay(texts, pauseGameForOverlay, clock);
        HostNotice notice(texts, clock);
        // The question cannot be answered on the spot: no value is returned, and the loop below
        // picks the answer up from overlay.quitChosen().
        DesktopServices services([&overlay]() -> std::optional<bool> {
            overlay.showQuitQuestion();
            return std::nullopt;
        });
        services.banner().setPlaceholderDrawn(options.showAdSlots);
        OverlayRenderer overlayRenderer(surface, services.banner(), &overlay);
        overlayRenderer.setNotice(&notice);
        engine::Renderer::setCurrent(&overlayRenderer);
        std::unique_ptr<TouchProbe> probe;
        if (options.logTouches) probe = std::make_unique<TouchProbe>();
        WindowInput input(options.outDir.empty() ? picturesFolder(dataFolder) : options.outDir, overlay);
        // Stored at once, so a game ended any way opens at this size next time.
        input.onResized([&dataFolder](int w, int h) { saveWindowSize(dataFolder, WindowSize{w, h}); });
        input.onFrameResized(shell::onSurfaceResized);

        // The callbacks are in place before the game starts. Where full screen gave a size other
        // than width by height, the first input.poll() notices it and resizes the frame.
        startGame(width, height);
        engine::Application::runLoop([&] {
            // A choice made by a click inside input.poll() is seen here one round later.
            if (overlay.quitChosen()) services.requestQuit();
            if (probe) probe->noteScene();
            if (takeShowRequest()) {
                raiseWindow(window);
                notice.showAlreadyOpen();
            }
            return input.poll() && !services.quitRequested();
        });
        if (terminationRequested()) engine::log("Host: asked to end (a signal); the game ends, saving");

        // The last frames move on by the director's set interval, not by measured time, and still
        // draw through overlayRenderer, so they must run within this block.
        const float dt = static_cast<float>(engine::Director::shared()->getAnimationInterval());
        shutdownGame([dt] { engine::Application::frame(dt); });
        // overlayRenderer is about to be destroyed; the current renderer must not point at it when
        // closeSdl() ends the scene.
        engine::Renderer::setCurrent(surface);
    }
    closeSdl();
    return 0;
}

}  // namespace desktop
