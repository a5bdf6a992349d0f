/*
 * Builds and clears the game around each start-screen test. SetUp goes through the launch steps,
 * which take effect once per process, and then stamps the ad record with the current time.
 * TearDown lets a pending ad fetch finish, resets the director, and only then drops sounds,
 * manifests, pictures and caches. The helpers step the headless driver frame by frame, so the
 * times they take and return are engine time, not real time.
 */
#include "start_fixture.h"

#include <chrono>
#include <thread>

#include "engine/core/transition.h"
#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/store/user_default.h"
#include "game/ads/ad_object.h"
#include "game/play/level_vo.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/config/value_object.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/scene/game_model.h"
#include "xxx/frame/scene/notification_center.h"
#include "xxx/frame/util/date_util.h"

namespace start_test {
namespace {

// TearDown unloads exactly these, so a manifest that a screen newly loads must be added here, or
// it stays loaded for the next test.
const char* const kScreenManifests[] = {"Box/Load.xml",        "Box/WelcomeLoad.xml", "Sounds.xml",
                                        "LevelScene/Load.xml", "GameScene/Load.xml",  "StartScene/Load.xml"};
const char* const kScreenPictures[] = {"Box/welcome.png", "loading.png"};

// The sound manager goes with the process's last test.
class SoundEnvironment : public ::testing::Environment {
public:
    void TearDown() override { xxx::AudioManager::release(); }
};
// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest owns and deletes the environment.
auto* const soundEnvironment = ::testing::AddGlobalTestEnvironment(new SoundEnvironment);

// Later tests rely on what the first call registered. The level type is registered before the
// default manifest is loaded, so that records of that type in it can be built.
void launchOnce() {
    static bool launched = false;
    if (launched) return;
    launched = true;
    engine::FileUtils::shared()->setAssetRoot(GAME_PACK_DIR);
    engine::Platform::setLocaleString("en_US.UTF-8");
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    xxx::Localize::setDebugMode(false);
    xxx::Localize::initNation();
    xxx::NotificationCenter::sharedNotifCenter(100);
    xxx::ValueObject::registerType(LevelVo::TAG, LevelVo::create, LevelVo::createArray);
    xxx::ResLoader::loadDefaultRes();
    xxx::Localize::initOther();
}

}  // namespace

void StartScreensTest::SetUp() {
    launchOnce();
    engine::UserDefault::shared()->setIntegerForKey(AdObject::LAST_UPDATE_KEY,
                                                    xxx::DateUtil::getCurrentTime());
}

// The wait must come first because it needs a director that still runs. Its result is ignored:
// after 10 stepped seconds the cleanup goes on regardless.
void StartScreensTest::TearDown() {
    // A fetch a welcome screen started ends on its own first, as it would in the game.
    secondsUntil([] { return xxx::GameModel::getInstance()->getObject(AdObject::NAME) == nullptr; }, 10,
                 true);
    engine::Director::shared()->reset();
    xxx::Audio::stopBgm();
    xxx::Audio::stopAllEffect();
    for (const char* manifest : kScreenManifests) {
        // A test loads only the manifests its own screens ask for, so the others are skipped.
        if (xxx::ResLoader::isLoaded(manifest)) xxx::ResLoader::unload(manifest, 15);
    }
    for (const char* picture : kScreenPictures) xxx::Texture::unload(picture);
    engine::SpriteFrameCache::shared()->removeAllSpriteFrames();
    engine::TextureCache::shared()->removeAllTextures();
}

engine::Scene* StartScreensTest::controller() const {
    return xxx::Director::getController();
}

// The condition is checked before the first step, so one that already holds gives 0 without
// stepping. With a frame of 0.25 s and a limit of 1 s, at most 4 frames are stepped, and the
// condition is checked once more after the fourth before -1 is returned.
float StartScreensTest::secondsUntil(const std::function<bool()>& condition, float maxSeconds,
                                     bool workersTime) {
    int frames = 0;
    int maxFrames = static_cast<int>(maxSeconds / driver.dt());
    while (!condition()) {
        if (frames >= maxFrames) return -1;
        if (workersTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        driver.step();
        ++frames;
    }
    return frames * driver.dt();
}

// Gives -1 when no effect source has this name, so a test should compare a count with an earlier
// one instead of expecting an absolute number.
int StartScreensTest::effectPlays(const std::string& name) {
    auto* source = dynamic_cast<xxx::EffectSource*>(xxx::AudioManager::getInstance()->getSource(name, 1));
    return source ? source->nextVoice : -1;
}

// The value arrives untyped and the cast is unchecked, so the name must belong to a point. An
// unknown name gives (-1, -1).
engine::Point StartScreensTest::point(const std::string& name) {
    const auto* value = static_cast<const engine::Point*>(xxx::Value::get(name));
    return value ? *value : engine::Point(-1, -1);
}

}  // namespace start_test
