/*
 * Launches the game once for the whole test program and gives the tests access to it through
 * launched(). SetUp writes the assets, sets paths, locale and sound drivers, opens the renderer
 * and creates the first surface, which performs the launch. What the launch left behind is noted
 * at once, before any test can step the game. TearDown deletes the shared object last, since the
 * driver and the log are reached through it.
 */
#include "launched_game.h"

#include <gtest/gtest.h>

#include "app/shell/surface.h"
#include "engine/audio/sound_player.h"
#include "engine/core/director.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/file_utils.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"

namespace shell_test {
namespace {

LaunchedGame* game = nullptr;

class LaunchEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        game = new LaunchedGame();
        writeLaunchPack(game->assets);
        game->picturePath = game->assets.writePicture("pictures/red.bmp");
        game->assets.writeTone(game->musicPath, 2.0f);
        game->assets.writeTone(game->effectPath, 1.0f);
        game->assets.writeTone(game->voiceName, 2.0f);
        engine::FileUtils::shared()->setAssetRoot(game->assets.path());
        engine::Platform::setWritablePath(game->assets.path() + "/data/");
        engine::Platform::setLocaleString("zh_CN.UTF-8");
        engine::SoundPlayer::setDrivers({"dummy"});
        xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);

        game->driver = new engine::HeadlessDriver();
        ASSERT_NE(engine::SdlRenderer::open(1024, 768, false), nullptr);
        // Opened right before the surface creation, so that the capture contains the launch from
        // its first step.
        game->launchLog = new LogCapture();
        shell::onSurfaceCreated(1024, 768);
        game->sceneAfterLaunch = engine::Director::shared()->getRunningScene();
        game->transitionAfterLaunch = engine::Director::shared()->isTransitionRunning();
    }
    // The renderer, like the application object, stays until the process ends, as in the app.
    void TearDown() override {
        delete game->launchLog;
        delete game->driver;
        engine::SoundPlayer::end();
        xxx::AudioManager::release();
        engine::Platform::setLocaleString("");
        engine::Platform::setWritablePath("");
        delete game;
    }
};

auto* const environment = ::testing::AddGlobalTestEnvironment(new LaunchEnvironment);

}  // namespace

// Valid only between the environment's SetUp and TearDown; before that the pointer is null, so
// static initialisers must not call this.
LaunchedGame& launched() {
    return *game;
}

}  // namespace shell_test
