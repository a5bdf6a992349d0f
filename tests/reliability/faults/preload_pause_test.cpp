// The app sent to the background while a screen preloads its resources, and brought back: the
// preload ends in the switch to its screen once, with the screen's resources, whenever the pause
// came.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/shell/pause_control.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/res/file_utils.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/testing/headless_driver.h"
#include "frame_stepping.h"
#include "pack_copy.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/scene/game_controller.h"

namespace {

// Loaded by the screen's preload and unloaded again in TearDown(), so both must use the same
// manifest.
const char* const kManifest = "GameScene/Load.xml";
const char* const kFrame = "GameScene/layer.plist/win.png";

// Starts the preload from its own hook and records what was ready when the switch reached it.
class PreloadScreen : public xxx::GameController {
public:
    void onPreLoad(engine::Scene* scene) override { xxx::ResLoader::preload(kManifest, scene); }
    void startup() override {
        ++startups;
        // Sampled inside startup(), not after the test's later frames, so a frame that arrives
        // late cannot hide a switch made too early.
        frameAtStartup = engine::SpriteFrameCache::shared()->spriteFrameByName(kFrame) != nullptr;
    }
    int startups = 0;
    bool frameAtStartup = false;
};

// One timing of the interruption, counted in driver frames rather than seconds.
struct Pause {
    const char* name;
    // With 0 the notice comes straight after replaceScene(), before the test steps a frame.
    int framesBeforeBackground;  // frames the preload runs before the background notice
    int framesInBackground;
    int backgrounds;  // background and foreground again, this many times
};

// The pack copy is shared by all cases of the suite, while each case gets its own driver and
// surface.
class PreloadPause : public ::testing::TestWithParam<Pause> {
protected:
    static void SetUpTestSuite() {
        pack = new reliability::PackCopy();
        xxx::Localize::Nation = "default";
        xxx::Localize::Lang = "en";
        xxx::Localize::setDebugMode(true);
        xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    }
    static void TearDownTestSuite() {
        delete pack;
        pack = nullptr;
    }
    void SetUp() override {
        engine::FileUtils::shared()->setAssetRoot(pack->root());
        driver_ = std::make_unique<engine::HeadlessDriver>();
        ASSERT_TRUE(driver_->openSurface(800, 480));
    }
    void TearDown() override {
        // The director is reset before the screen's resources are unloaded, and the driver goes
        // last because the steps before it may still need its surface.
        engine::Director::shared()->reset();
        xxx::ResLoader::unload(kManifest, 15);
        engine::TextureCache::shared()->removeAllTextures();
        xxx::AudioManager::release();
        driver_.reset();
    }

    // The loader's workers are real threads: frames go with a short pause between them.
    void stepFrames(int frames) {
        // Each frame sleeps at least 1 ms, so 600 background frames leave the workers 0.6 s or
        // more of real time.
        for (int n = 0; n < frames; ++n) {
            driver_->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool stepUntil(const std::function<bool()>& condition) { return stepFramesUntil(*driver_, condition); }
    // Both calls are given the same shell::bgmPausedBySystem, so background() and foreground()
    // belong together as a pair.
    void background() { shell::pauseGame(shell::bgmPausedBySystem, shell::PauseOrder::EffectsBeforeSounds); }
    void foreground() { shell::resumeGame(shell::bgmPausedBySystem); }

    static reliability::PackCopy* pack;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};
reliability::PackCopy* PreloadPause::pack = nullptr;

// Pauses during the preload, then waits for the screen and checks that it was started a single
// time with its frame loaded.
TEST_P(PreloadPause, ThePreloadEndsInOneSwitchToItsScreen) {
    const Pause& pause = GetParam();
    // Until the screen is the running scene the test only compares this pointer; its fields are
    // read after that.
    auto* screen = new PreloadScreen();
    xxx::Director::replaceScene(screen, true, false);
    stepFrames(pause.framesBeforeBackground);
    for (int n = 0; n < pause.backgrounds; ++n) {
        background();
        stepFrames(pause.framesInBackground);
        foreground();
        // One frame in the foreground between rounds, so that the next background notice meets a
        // preload that has just been resumed.
        stepFrames(1);
    }
    ASSERT_TRUE(stepUntil([&] { return engine::Director::shared()->getRunningScene() == screen; }))
        << pause.name << ": the screen never came";
    // Further frames give a second, unwanted switch the time to show up in startups.
    stepFrames(30);
    EXPECT_EQ(screen->startups, 1) << pause.name;
    EXPECT_TRUE(screen->frameAtStartup) << pause.name;
    EXPECT_FALSE(engine::Director::shared()->isPaused()) << pause.name;
}

// In three_times_quickly the preload gets 1 frame, then three rounds of 2 background frames and 1
// foreground frame, 10 in all before the wait.
const Pause kPauses[] = {
    {"at_once", 0, 60, 1},
    {"after_one_frame", 1, 60, 1},
    {"after_a_few_frames", 4, 120, 1},
    {"three_times_quickly", 1, 2, 3},
    {"long_background", 2, 600, 1},
};

// The name field becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Background, PreloadPause, ::testing::ValuesIn(kPauses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
