#include <ftw.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/ad_banner.h"
#include "app/desktop/desktop_services.h"
#include "app/desktop/game_clock.h"
#include "app/desktop/host_overlay.h"
#include "app/desktop/host_run.h"
#include "app/desktop/host_texts.h"
#include "app/desktop/instance_lock.h"
#include "app/desktop/pack_location.h"
#include "app/desktop/script_runner.h"
#include "app/desktop/shutdown.h"
#include "app/desktop/touch_probe.h"
#include "app/desktop/wav_capture.h"
#include "engine/audio/sound_player.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/platform.h"
#include "engine/platform/random.h"
#include "engine/render/sdl_renderer.h"
#include "engine/testing/headless_driver.h"
#include "xxx/frame/audio/audio_device.h"

namespace desktop {
namespace {

constexpr double kMinimumFrameSeconds = 1.0 / 480;

// A headless run never depends on the machine's sound or display: drivers the caller did not
// choose are the headless ones.
void chooseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::SoundPlayer::setDrivers({"dummy"});
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
}

// A fresh folder under the temporary folder, removed with everything in it at the end of the run.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/picture_match-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~TemporaryFolder() {
        if (path_.empty()) return;
        nftw(
            path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); },
            16, FTW_DEPTH | FTW_PHYS);
        engine::Platform::setWritablePath("");
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int runHeadless(const HostOptions& options, const StartGame& startGame) {
    ParsedScript parsed = loadScript(options.scriptPath);
    if (!parsed.error.empty()) {
        engine::log("Script: %s", parsed.error.c_str());
        return 2;
    }
    if (options.date) fixGameDate(*options.date);
    if (options.seed) {
        engine::Random::seed(*options.seed);
        srand48(*options.seed);
    }
    if (!locatePack()) return 1;
    chooseHeadlessDrivers();
    // Progress starts empty in a folder of the run's own unless the caller names one.
    TemporaryFolder scratch;
    if (!options.dataDir.empty()) {
        engine::Platform::setWritablePath(options.dataDir);
    } else if (!scratch.path().empty()) {
        engine::Platform::setWritablePath(scratch.path() + "/");
    }
    InstanceLock lock(engine::Platform::writablePath());
    if (!lock.held()) return 1;
    std::unique_ptr<WavCapture> capture;
    if (!options.wavPath.empty()) capture = std::make_unique<WavCapture>(options.wavPath);

    int status = 1;
    {
        QuitPolicy quitPolicy;
        std::unique_ptr<HostOverlay> overlay;
        DesktopServices services([&quitPolicy, &overlay]() -> std::optional<bool> {
            if (!quitPolicy.ask || !overlay) return quitPolicy.quit;
            overlay->showQuitQuestion();
            return std::nullopt;
        });
        services.banner().setPlaceholderDrawn(options.showAdSlots);
        engine::HeadlessDriver driver;
        // At most about eight times real time, as fast as a full frame drew before only changes
        // were drawn: the loaders and the music's stream keep up.
        driver.setMinimumFrameSeconds(kMinimumFrameSeconds);
        if (!driver.openSurface(options.width, options.height)) {
            engine::log("Host: no offscreen surface of %dx%d", options.width, options.height);
            closeSdl();
            return 1;
        }
        // The host's clock is the stepped one: frames times the fixed step.
        overlay = std::make_unique<HostOverlay>(currentHostTexts(), pauseGameForOverlay, [] {
            engine::Director* director = engine::Director::shared();
            return static_cast<double>(director->getTotalFrames()) * director->getAnimationInterval();
        });
        OverlayRenderer overlayRenderer(engine::SdlRenderer::active(), services.banner(), overlay.get());
        engine::SdlRenderer::active()->setOutlineRedraws(options.outlineRedraws);
        engine::SdlRenderer::active()->setCheckRedraws(options.checkRedrawsEvery);
        engine::Renderer::setCurrent(&overlayRenderer);
        std::unique_ptr<TouchProbe> probe;
        if (options.logTouches) probe = std::make_unique<TouchProbe>();

        startGame(options.width, options.height);
        ScriptResult result =
            ScriptRunner(driver, services, quitPolicy, options.outDir, overlay.get()).run(parsed.script);
        status = result.ok ? 0 : 1;

        shutdownGame([&driver] { driver.step(); });
        engine::Renderer::setCurrent(engine::SdlRenderer::active());
    }
    if (capture && !capture->finish()) status = 1;
    closeSdl();
    return status;
}

}  // namespace desktop
