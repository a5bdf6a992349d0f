/*
 * Starts the game once per process for the screen tests and implements the helpers that drive it
 * frame by frame. A global test environment sets up paths, sound, renderer and resources; after
 * that each test renews only the surface size, the settings file and the ad records. The
 * file-level variables link the two, so they are of use only once the environment is up. Game time
 * advances by stepped frames while textures load in real time, so the waiting helpers have to
 * reconcile both clocks.
 */
#include "screens_fixture.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/sound_player.h"
#include "engine/base/autorelease_pool.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/animation_cache.h"
#include "engine/res/file_utils.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/store/user_default.h"
#include "game/play/game_const.h"
#include "game/play/level_vo.h"
#include "temp_folder.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value_object.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/notification_center.h"

namespace screens_test {
namespace {

// Owned by the environment and set only between its SetUp and TearDown. host() dereferences it
// unchecked, so it must not be called during static initialisation.
AdHost* adHost = nullptr;
std::string dataFolder;
// Numbers the settings files: the first test gets settings-1.sqlite, the next settings-2.sqlite,
// so no test sees progress stored by another.
int settingsFiles = 0;

class ScreensEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        dataFolder = folder_->path() + "/";
        adHost = new AdHost;
        engine::setHostServices(adHost);
        engine::FileUtils::shared()->setAssetRoot(GAME_PACK_DIR);
        engine::Platform::setWritablePath(dataFolder);
        engine::Platform::setLocaleString("en_US.UTF-8");
        engine::SoundPlayer::setDrivers({"dummy"});
        xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
        // On failure the assertion returns from SetUp, so no resources are loaded without a
        // renderer.
        ASSERT_NE(engine::SdlRenderer::open(1280, 768, false), nullptr);

        // Has to come before the first load, because it decides whether the plain or the scrambled
        // files are read.
        xxx::Localize::setDebugMode(false);
        xxx::Localize::initNation();
        xxx::NotificationCenter::sharedNotifCenter(100);
        // The record type is registered before the manifests are loaded, so that the level list
        // among them can be built from it.
        xxx::ValueObject::registerType(LevelVo::TAG, LevelVo::create, LevelVo::createArray);
        xxx::ResLoader::loadDefaultRes();
        xxx::Localize::initOther();
        // The start screen loads the level selection's manifest (with the level list every later
        // screen reads) and nothing unloads it.
        xxx::ResLoader::load("LevelScene/Load.xml", 15);
    }
    // The caches hold what the screens loaded until the process ends; they are emptied here so
    // that whatever is still held at the end shows as a leak.
    void TearDown() override {
        // Frames refer to textures, so the frames are dropped first. The pool is drained after the
        // caches, to let go of objects that wait there for release.
        engine::AnimationCache::shared()->removeAllAnimations();
        engine::SpriteFrameCache::shared()->removeAllSpriteFrames();
        engine::TextureCache::shared()->removeAllTextures();
        engine::AutoreleasePool::shared()->drain();
        engine::SoundPlayer::end();
        xxx::AudioManager::release();
        // The engine's pointer is cleared before the host is deleted, so that it never points to a
        // dead object.
        engine::setHostServices(nullptr);
        delete adHost;
        adHost = nullptr;
        folder_.reset();
    }

private:
    std::unique_ptr<TempFolder> folder_;
};

// Google Test takes ownership of the environment. The variable exists so that the call runs during
// static initialisation, before the tests start.
auto* const environment = ::testing::AddGlobalTestEnvironment(new ScreensEnvironment);

}  // namespace

AdHost& host() {
    return *adHost;
}

std::string screenshotPath(const std::string& name) {
    return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

EffectPlays::EffectPlays(std::string name) : name_(std::move(name)) {
    // Starting from the present voice leaves out plays made before this counter existed.
    auto* effect = dynamic_cast<xxx::EffectSource*>(xxx::AudioManager::getInstance()->getSource(name_, 1));
    lastVoice_ = effect ? effect->nextVoice : 0;
}

void EffectPlays::sample() {
    auto* effect = dynamic_cast<xxx::EffectSource*>(xxx::AudioManager::getInstance()->getSource(name_, 1));
    // An effect not loaded yet counts as one whose first voice is next.
    int voice = effect ? effect->nextVoice : 0;
    // The voices are used in turn, so the number may wrap. If there were 4, going from 3 to 1
    // would give (1 - 3 + 4) % 4 = 2 plays. A full round between two samples looks like none, so
    // samples must be taken often.
    count_ += (voice - lastVoice_ + xxx::EffectSource::kVoices) % xxx::EffectSource::kVoices;
    lastVoice_ = voice;
}

void ScreensTest::SetUp() {
    driver.setSurfaceSize(1280, 768);
    engine::UserDefault::shared()->setFilePath(dataFolder + "settings-" + std::to_string(++settingsFiles) +
                                               ".sqlite");
    adHost->requests.clear();
    adHost->removals = 0;
    adHost->quitDialogs = 0;
}

void ScreensTest::TearDown() {
    // Done before the effects are stopped, since the frames stepped here may still start some.
    settle();
    xxx::Audio::stopAllEffect();
}

void ScreensTest::giveLoaderTime() {
    // Stepped frames can pass much faster than a file is read. With this pause, 3000 frames spent
    // waiting last at least three seconds.
    if (engine::TextureCache::shared()->pendingAsyncCount() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ScreensTest::settle() {
    // Both conditions must hold in the same frame, because a finished preload can lead to a scene
    // switch. If they never do, the wait ends after 3000 frames without failing the test.
    driver.stepUntil(
        [] {
            giveLoaderTime();
            return engine::TextureCache::shared()->pendingAsyncCount() == 0 &&
                   !engine::Director::shared()->isTransitionRunning();
        },
        3000);
    driver.step(2);
}

void ScreensTest::show(engine::Scene* scene) {
    engine::Director::shared()->runWithScene(scene);
    driver.step();
}

void ScreensTest::run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: if a step is 1/60 second, 0.1 seconds gives 6 frames
    // even when the division comes out just below 6.
    int frames = static_cast<int>(seconds / driver.dt() + 0.5f);
    for (int i = 0; i < frames; ++i) {
        driver.step();
        // Only run samples the counters; plays started during other steps show up at the next
        // sample.
        for (auto& entry : effects) entry.second.sample();
    }
}

EffectPlays& ScreensTest::plays(const std::string& effect) {
    auto found = effects.find(effect);
    // The counter starts at zero on the first request, so a test asks for it before the action it
    // wants to count. References stay valid when more effects are added, as a map does not move
    // its entries.
    if (found == effects.end()) found = effects.emplace(effect, EffectPlays(effect)).first;
    return found->second;
}

void ScreensTest::swipe(float fromX, float toX, float y) {
    driver.touchDown(fromX, y);
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
        // One move per frame in equal parts: from 700 to 100 the finger goes through 600, 500 and
        // so on, and the sixth move lands exactly on the target.
        driver.touchMove(fromX + (toX - fromX) * static_cast<float>(i) / kSteps, y);
        driver.step();
    }
    driver.touchUp(toX, y);
}

void ScreensTest::storeStatus(int level, int status) {
    engine::UserDefault::shared()->setIntegerForKey(GameConst::getSTATUS(level).c_str(), status);
    engine::UserDefault::shared()->flush();
}

bool ScreensTest::shows(engine::Node* node, const std::string& frameName) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // Compares frame objects, not pictures. The check for a null frame matters: without it, a
    // sprite with no frame would match a name that is not found. A null node or one that is no
    // sprite gives false.
    return sprite && sprite->displayFrame() && sprite->displayFrame() == xxx::Texture::getFrame(frameName);
}

}  // namespace screens_test
