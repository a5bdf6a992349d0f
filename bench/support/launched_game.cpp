/*
 * Launches the game headless inside the benchmark, steps its frames and takes it down again. The
 * constructor picks drivers, data folder and services before it opens the surface, and the shell
 * launches the game last; ok_ stays false if the surface fails. Afterwards frames are either
 * measured (timedFrame, pacedFrame) or just run through until a condition holds (stepUntil).
 */
#include "launched_game.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/desktop/desktop_services.h"
#include "app/desktop/shutdown.h"
#include "app/shell/surface.h"
#include "engine/audio/sound_player.h"
#include "engine/base/log.h"
#include "engine/core/transition.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/user_default.h"
#include "game/play/game_const.h"
#include "process_stats.h"
#include "xxx/frame/audio/audio_device.h"

namespace bench {
namespace {

// More levels than the pack holds; statuses of levels that do not exist are never read.
constexpr int kLevelsToOpen = 200;
// Frames longer than this are logged, to be found in the program's output.
constexpr double kSlowFrameMs = 50;

// mkdtemp writes the final six characters into its argument, hence the writable, null-terminated
// copy. An unset or empty TMPDIR falls back to /tmp, and a failure gives an empty string.
std::string makeDataFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/game-bench-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return "";
    return std::string(buffer.data()) + "/";
}

}  // namespace

engine::Scene* currentScene() {
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getInScene();
    return running;
}

LaunchedGame::LaunchedGame(const LaunchOptions& options) {
    // The 0 keeps a value already in the environment, so a run can choose other drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::SoundPlayer::setDrivers({"dummy"});
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    engine::Platform::setLocaleString("en_US.UTF-8");
    dataFolder_ = makeDataFolder();
    engine::Platform::setWritablePath(dataFolder_);
    services_ = std::make_unique<desktop::DesktopServices>([] { return false; });
    driver_ = std::make_unique<engine::HeadlessDriver>();
    if (!driver_->openSurface(options.width, options.height)) {
        engine::log("Bench: no offscreen surface of %dx%d", options.width, options.height);
        return;
    }
    baselineMb_ = residentMb();
    drawWhileStepping_ = options.drawWhileStepping;
    if (options.everyLevelOpen) {
        // Written before the surface creation below, so that the launched game finds these
        // statuses.
        engine::UserDefault* settings = engine::UserDefault::shared();
        for (int level = 1; level <= kLevelsToOpen; ++level) {
            settings->setIntegerForKey(GameConst::getSTATUS(level).c_str(), 0);
        }
        settings->flush();
    }
    shell::onSurfaceCreated(options.width, options.height);
    ok_ = true;
}

LaunchedGame::~LaunchedGame() {
    // Shutdown is handed the driver's step, so the driver must outlive it. The data folder goes
    // last, after the game and its services; the error code keeps a failed removal from throwing
    // in the destructor.
    if (ok_) desktop::shutdownGame([this] { driver_->step(); });
    driver_.reset();
    services_.reset();
    desktop::closeSdl();
    if (!dataFolder_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(dataFolder_, error);
    }
}

double LaunchedGame::timedFrame() {
    auto start = std::chrono::steady_clock::now();
    driver_->step();
    // Without this wait the time would cover issuing the drawing commands but not the GPU's work.
    if (engine::SdlRenderer* renderer = engine::SdlRenderer::active()) renderer->finish();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms > kSlowFrameMs) engine::log("Bench: slow frame of %.1f ms", ms);
    return ms;
}

void LaunchedGame::warmUp(int frames) {
    for (int i = 0; i < frames; ++i) timedFrame();
}

double LaunchedGame::pacedFrame() {
    auto start = std::chrono::steady_clock::now();
    double ms = timedFrame();
    // The target counts from the frame's start: after 6 ms of work about 10.7 ms are slept, and a
    // frame over 16.7 ms is followed by no sleep.
    std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>(driver_->dt() * 1e6)));
    return ms;
}

bool LaunchedGame::stepUntil(const std::function<bool()>& condition, float maxSeconds) {
    int maxFrames = static_cast<int>(maxSeconds / driver_->dt());
    engine::Renderer* drawing = engine::Renderer::current();
    // Without a current renderer the frames go undrawn; the saved one is put back after the loop.
    if (!drawWhileStepping_) engine::Renderer::setCurrent(nullptr);
    bool held = false;
    // Tested before each step, so a condition that already holds costs no frame.
    for (int frame = 0; frame < maxFrames && !(held = condition()); ++frame) {
        driver_->step();
        if (drawWhileStepping_) {
            // A window shows every frame, which hands the drawing to the GPU; a hidden one does not,
            // and Mesa's software rasteriser then keeps every frame's commands (about 100 MB a
            // level). Waiting for the GPU also leaves the loader threads their real time.
            if (engine::SdlRenderer* renderer = engine::SdlRenderer::active()) renderer->finish();
        } else {
            // Loader threads work in real time, undrawn frames take almost none.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    engine::Renderer::setCurrent(drawing);
    // When the frames run out the loop ends on a step, not a test; this tests the state after it.
    return held || condition();
}

void LaunchedGame::tap(engine::Node* node) {
    if (!node) return;
    // The box is in the parent's coordinates: origin (100, 40) and size 60 x 20 give the centre
    // (130, 50), which the parent then turns into world coordinates.
    engine::Rect box = node->boundingBox();
    engine::Point centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    engine::Node* parent = node->getParent();
    engine::Point world = parent ? parent->convertToWorldSpace(centre) : centre;
    driver_->tap(world.x, world.y);
}

}  // namespace bench
