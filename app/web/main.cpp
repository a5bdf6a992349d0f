// The web host: plays the game in a browser page, or runs a headless script inside it, through the
// same entry points an app's Java part and renderer use.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/host_common/script.h"
#include "app/shell/surface.h"
#include "app/web/frame_clock.h"
#include "app/web/page.h"
#include "app/web/script_player.h"
#include "app/web/surface_size.h"
#include "app/web/web_input.h"
#include "app/web/web_services.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/random.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/file_utils.h"
#include "engine/testing/headless_driver.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/source.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/util/date_util.h"

namespace {

// Where the page's packs put the asset pack, and the IndexedDB folder of the stored progress.
const char* const kPackRoot = "/pack";
const char* const kProgressFolder = "/data/";
const char* const kShotsFolder = "/shots";

// A script run is repeatable: the seed and the date the desktop play-throughs use, on a surface of
// the size asked for ("size=WxH"), else of the desktop's default size.
constexpr unsigned int kScriptSeed = 20260101;
constexpr int kScriptWidth = 1280;
constexpr int kScriptHeight = 768;
// While no spoken sound plays, a script run steps as fast as the page can, giving the browser its
// main loop back after this much of an animation frame.
constexpr double kFreeStepsMillis = 50;
// A new window size is followed once it has held this long (a drag's sizes are skipped).
constexpr double kResizeSettleMillis = 150;

// 2026-06-01, local midnight.
time_t scriptDate() {
    tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 5;
    date.tm_mday = 1;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

class WebHost {
public:
    void start() {
        engine::Platform::setLocaleString(web::page::locale());
        engine::Platform::setWritablePath(kProgressFolder);
        engine::FileUtils::shared()->setAssetRoot(kPackRoot);
        // The web pack carries the plain files only, no scrambled twins, and arrives in stages: a
        // screen starts once the stages its files come in are mounted.
        xxx::Localize::EncodeSuffix = "";
        xxx::ResLoader::setArrival(web::page::manifestReady);
        std::string text = web::page::scriptText();
        scripted_ = !text.empty();
        if (scripted_) {
            desktop::ParsedScript parsed = desktop::parseScript(text);
            if (parsed.error.empty()) parsed.error = web::ScriptPlayer::refusal(parsed.script);
            if (!parsed.error.empty()) {
                engine::log("Script: %s", parsed.error.c_str());
                web::page::scriptEnded(false, parsed.error);
                return;
            }
            script_ = std::move(parsed.script);
            xxx::DateUtil::setFixedTime(scriptDate());
            engine::Random::seed(kScriptSeed);
            srand48(kScriptSeed);
        }
        web::page::loadProgress(kProgressFolder, scripted_ && !web::page::keepProgress());
    }

    void progressLoaded() { progressLoaded_ = true; }

    void frame() {
        double now = emscripten_get_now();
        if (!launched_) {
            if (!progressLoaded_ || (!scripted_ && !web::page::startWanted())) return;
            if (!launch()) {
                emscripten_cancel_main_loop();
                return;
            }
        }
        drainSdlEvents();
        if (player_) {
            stepScript(now);
            if (player_->finished()) {
                web::page::scriptEnded(player_->passed(), player_->failure());
                emscripten_cancel_main_loop();
            }
            return;
        }
        double cssWidth = 0, cssHeight = 0, ratio = 1;
        web::page::canvasCssSize(cssWidth, cssHeight, ratio);
        bool covered = web::page::covered();
        input_->setCovered(covered);
        // Nothing to draw on a lost context, nor behind the page's picture (a battery's worth of
        // frames); the clock's cap keeps the game from jumping ahead afterwards.
        if (web::page::contextLost() || covered) {
            clock_.elapsed(now);
            return;
        }
        if (web::page::takeContextRestored()) remakeSurface(width_, height_, "the WebGL context came back");
        followCanvas(cssWidth, cssHeight, ratio, now);
        if (cssWidth > 0 && cssHeight > 0) input_->setScale(width_ / cssWidth, height_ / cssHeight);
        engine::Application::frame(static_cast<float>(clock_.elapsed(now)));
        web::page::frameDrawn();
    }

private:
    // The browser plays sound in real time and the game waits for a spoken instruction to end, so
    // while one plays the steps keep to the real clock, as the desktop's loopback keeps the sound
    // to the steps. Between spoken sounds nothing heard decides what happens next: the steps run
    // freely, and stop as soon as one starts.
    void stepScript(double now) {
        player_->advance(clock_.fixedStepsDue(now));
        bool ranFree = false;
        while (!player_->finished() && !speaking() && emscripten_get_now() - now < kFreeStepsMillis) {
            player_->advance(1);
            ranFree = true;
        }
        // A sound that started in the free steps started now: the paced steps count from here.
        if (ranFree) clock_.steppedUntil(emscripten_get_now());
    }

    // The canvas's drawing buffer follows the window (a maximised window, a split screen, a
    // phone's browser bar): once a new size has held for a moment the surface is made again at it,
    // as sharp as a launch at that size.
    void followCanvas(double cssWidth, double cssHeight, double ratio, double now) {
        if (cssWidth <= 0 || cssHeight <= 0) return;
        web::SurfaceSize size = web::SurfaceSize::forCanvas(cssWidth, cssHeight, ratio);
        if (size.width == width_ && size.height == height_) {
            pendingWidth_ = 0;
            return;
        }
        if (size.width != pendingWidth_ || size.height != pendingHeight_) {
            pendingWidth_ = size.width;
            pendingHeight_ = size.height;
            pendingSince_ = now;
            return;
        }
        if (now - pendingSince_ < kResizeSettleMillis) return;
        pendingWidth_ = 0;
        remakeSurface(size.width, size.height, "the window changed size");
    }

    void remakeSurface(int width, int height, const char* why) {
        engine::SdlRenderer* surface = engine::SdlRenderer::active();
        web::page::setCanvasPixels(width, height);
        if (!surface || !surface->recreate(width, height)) {
            engine::log("Host: no canvas surface of %dx%d after %s", width, height, why);
            return;
        }
        engine::log("Host: canvas %dx%d made again: %s", width, height, why);
        // Making the renderer again makes SDL's window again, which takes every handler off the
        // canvas: the page's input listens afresh (the old one first lets go of its own).
        input_.reset();
        input_ = std::make_unique<web::WebInput>();
        bool resized = width != width_ || height != height_;
        width_ = width;
        height_ = height;
        if (resized) shell::onSurfaceResized(width, height);
        shell::onSurfaceCreated(width, height);
    }

    static bool speaking() {
        return xxx::AudioManager::isInit && xxx::AudioManager::getInstance()->anyPlaying(xxx::kAudioKind);
    }

    bool launch() {
        launched_ = true;
        if (scripted_) {
            web::SurfaceSize size;
            size.width = kScriptWidth;
            size.height = kScriptHeight;
            std::string asked = web::page::scriptSize();
            if (!asked.empty() && !web::SurfaceSize::fromText(asked, size)) {
                engine::log("Host: the size \"%s\" does not read as WxH; the script runs at %dx%d",
                            asked.c_str(), size.width, size.height);
            }
            width_ = size.width;
            height_ = size.height;
            // Made before the game starts: it starts the engine afresh and captures the log.
            driver_ = std::make_unique<engine::HeadlessDriver>(
                static_cast<float>(web::FrameClock::kFixedStepSeconds));
        } else {
            double cssWidth = 0, cssHeight = 0, ratio = 1;
            web::page::canvasCssSize(cssWidth, cssHeight, ratio);
            web::SurfaceSize size = web::SurfaceSize::forCanvas(cssWidth, cssHeight, ratio);
            width_ = size.width;
            height_ = size.height;
        }
        web::page::setCanvasPixels(width_, height_);
        engine::SdlRenderer* surface = engine::SdlRenderer::open(width_, height_, true);
        if (!surface) {
            engine::log("Host: no canvas surface of %dx%d", width_, height_);
            if (scripted_) web::page::scriptEnded(false, "no canvas surface");
            return false;
        }
        engine::log("Host: canvas %dx%d, renderer %s; progress in \"%s\"", width_, height_,
                    surface->driverName().c_str(), kProgressFolder);
        if (driver_) {
            driver_->setSurfaceSize(static_cast<float>(width_), static_cast<float>(height_));
            player_ = std::make_unique<web::ScriptPlayer>(*driver_, services_, std::move(script_),
                                                          kShotsFolder, web::page::publishScreenshot);
        } else {
            input_ = std::make_unique<web::WebInput>();
        }
        web::page::resumeAudio();
        shell::onSurfaceCreated(width_, height_);
        web::page::gameStarted();
        return true;
    }

    // SDL keeps a queue of the canvas's events; the host reads the page's events itself.
    static void drainSdlEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

    web::WebServices services_;
    web::FrameClock clock_;
    bool scripted_ = false;
    bool progressLoaded_ = false;
    bool launched_ = false;
    int width_ = 0;
    int height_ = 0;
    int pendingWidth_ = 0;
    int pendingHeight_ = 0;
    double pendingSince_ = 0;
    desktop::Script script_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<web::ScriptPlayer> player_;
    std::unique_ptr<web::WebInput> input_;
};

// Lives as long as the page.
WebHost* host = nullptr;

void frame() {
    host->frame();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_progress_loaded() {
    host->progressLoaded();
}

int main() {
    host = new WebHost();
    host->start();
    // One engine frame per animation frame.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
