/*
 * Launches the app once for the whole test process and gives each mid-level test a clean director,
 * settings file and game model on top of it. Tests drive everything through one shared headless
 * driver: they step game time, tap, and send the application's background and foreground notices.
 * Message counts come from small listeners on the notification center that write into a map owned
 * by BusCount. The launch must have succeeded before a fixture's SetUp() runs, because the driver
 * and the application object come from it.
 */
#include "midlevel_environment.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/shell/surface.h"
#include "engine/audio/sound_player.h"
#include "engine/base/ref.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/node/node.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/file_utils.h"
#include "engine/store/user_default.h"
#include "frame_stepping.h"
#include "game/play/game_const.h"
#include "game/play/game_scene.h"
#include "game/play/play_fade.h"
#include "game/play/time_object.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/game_model.h"
#include "xxx/frame/scene/notification_center.h"

namespace midlevel {
namespace {

// Under 1024 x 768, so the content scale stays 1 and frames stay cheap.
constexpr int kSurfaceWidth = 800;
constexpr int kSurfaceHeight = 480;
// Stepped seconds to wait for what a worker thread finishes: it runs in real time.
constexpr float kWorkerWait = 30;

// Set by the environment's SetUp() and null outside its lifetime; the fixtures borrow it and must
// not delete it.
engine::HeadlessDriver* sharedDriver = nullptr;

// The launch as the platform does it: a renderer of the surface's size, then the first surface
// creation; the manifests the start screen loads for the screens after it.
class LaunchOnPack : public ::testing::Environment {
public:
    // The asset root, locale and audio outputs are chosen before the surface is created, so the
    // launch already runs with them. The application object is checked only after
    // onSurfaceCreated().
    void SetUp() override {
        engine::FileUtils::shared()->setAssetRoot(GAME_PACK_DIR);
        engine::Platform::setLocaleString("en_US.UTF-8");
        engine::SoundPlayer::setDrivers({"dummy"});
        xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
        sharedDriver = new engine::HeadlessDriver();
        ASSERT_NE(engine::SdlRenderer::open(kSurfaceWidth, kSurfaceHeight, false), nullptr);
        shell::onSurfaceCreated(kSurfaceWidth, kSurfaceHeight);
        ASSERT_NE(engine::Application::shared(), nullptr);
        for (const char* manifest : {"Sounds.xml", "LevelScene/Load.xml"}) xxx::ResLoader::load(manifest, 15);
    }
    // The renderer, like the application object, stays until the process ends, as in the app.
    void TearDown() override {
        delete sharedDriver;
        sharedDriver = nullptr;
        engine::SoundPlayer::end();
        xxx::AudioManager::release();
        engine::Platform::setLocaleString("");
    }
};

// Registered during static initialization, so it is in place before the tests run. GoogleTest owns
// the object and deletes it; the pointer exists only to give the call a place at namespace scope.
auto* const environment = ::testing::AddGlobalTestEnvironment(new LaunchOnPack);

}  // namespace

// Counts one message name for one callback signature; the map belongs to the BusCount that made
// the listener.
class BusCount::Listener : public engine::Ref {
public:
    Listener(std::map<std::string, int>* counts, const char* name, bool nodeKind)
        : counts_(counts), name_(name) {
        auto* bus = xxx::NotificationCenter::sharedNotifCenter();
        // The selector's signature must fit the way a message is sent, so the kind is fixed at
        // registration.
        if (nodeKind) {
            bus->addObserver(this, engine::sel(&Listener::seenNode), name, nullptr);
        } else {
            bus->addObserver(this, engine::sel(&Listener::seenObject), name, nullptr);
        }
    }
    // Must run before the map goes away, or a later message would write through a dangling counts_
    // pointer.
    void stop() { xxx::NotificationCenter::sharedNotifCenter()->removeObserver(this, name_.c_str()); }
    void seenNode(engine::Node*, void*) { ++(*counts_)[name_]; }
    void seenObject(engine::Ref*) { ++(*counts_)[name_]; }

private:
    std::map<std::string, int>* counts_;
    std::string name_;
};

// Each name gets two listeners, one for each signature, so the caller need not know how a message
// is sent. Both add to the same counter, so an expected count of 1 relies on a message reaching
// just one of them.
BusCount::BusCount(const std::vector<const char*>& names) {
    for (const char* name : names) {
        listeners_.push_back(new Listener(&counts_, name, true));
        listeners_.push_back(new Listener(&counts_, name, false));
    }
}

// The body runs before counts_ is destroyed, so the listeners are unregistered while their map
// still exists.
BusCount::~BusCount() {
    for (Listener* listener : listeners_) {
        listener->stop();
        listener->release();
    }
}

// An entry appears only with the first message, so a name not seen yet, or never listened to,
// gives 0.
int BusCount::count(const std::string& name) const {
    auto found = counts_.find(name);
    return found == counts_.end() ? 0 : found->second;
}

// A settings file in the test's own folder keeps stars stored by one test out of the next. An
// empty scene is then run for one frame, so that a level has a running scene to replace.
void MidLevelTest::SetUp() {
    ASSERT_NE(sharedDriver, nullptr);
    ASSERT_FALSE(settingsFolder_.path().empty());
    engine::UserDefault::shared()->setFilePath(settingsFolder_.path() + "/settings.sqlite");
    engine::Director::shared()->reset();
    engine::Director::shared()->runWithScene(engine::make<engine::Scene>());
    driver().step();
}

void MidLevelTest::TearDown() {
    // A test that failed in the background can leave the director paused, so it is resumed before
    // the reset.
    engine::Director::shared()->resume();
    engine::Director::shared()->reset();
    driver().step();
    // The countdown is registered in the game model by name, outside the scene tree; left there,
    // the next test's countdown() would find it.
    xxx::GameModel::getInstance()->removeObject(GameScene::kTimeObjectName);
}

engine::HeadlessDriver& MidLevelTest::driver() {
    return *sharedDriver;
}

bool MidLevelTest::stepUntil(const std::function<bool()>& condition, float seconds) {
    return stepGameSecondsUntil(driver(), condition, seconds);
}

// The condition is never true, so the whole time is stepped. Taking off half a frame keeps float
// rounding from adding one: with a dt of 0.02, 0.1 s becomes 0.09, which five frames cover and
// four do not.
void MidLevelTest::stepSeconds(float seconds) {
    stepUntil([] { return false; }, seconds - driver().dt() / 2);
}

void MidLevelTest::tap(const engine::Point& at) {
    driver().tap(at.x, at.y);
}

// Returns null if the level did not come, so callers must check. EXPECT is used because ASSERT
// cannot return from a function with a result.
GameScene* MidLevelTest::enterLevelOne() {
    auto* scene = new GameScene(1, true, true);
    play_fade::to(scene, true);
    EXPECT_TRUE(stepUntil([&] { return shown() == scene; }, kWorkerWait)) << "level 1 never came";
    // The overlay's button listens once its pulse has begun.
    stepSeconds(1.2f);
    return shown();
}

// Null during a transition and when the running scene is not a level, so a result means that the
// level has fully arrived.
GameScene* MidLevelTest::shown() const {
    auto* director = engine::Director::shared();
    if (director->isTransitionRunning()) return nullptr;
    return dynamic_cast<GameScene*>(director->getRunningScene());
}

// Looked up anew on each call; null until the game has registered its countdown.
TimeObject* MidLevelTest::countdown() const {
    return dynamic_cast<TimeObject*>(xxx::GameModel::getInstance()->getObject(GameScene::kTimeObjectName));
}

// The default of -99 tells a level never written from one stored with 0 stars.
int MidLevelTest::stored(int level) {
    return engine::UserDefault::shared()->getIntegerForKey(GameConst::getSTATUS(level).c_str(), -99);
}

// Goes through the application object, so the game's whole background handling runs, not just the
// pausing of the director.
void MidLevelTest::background() {
    engine::Application::shared()->applicationDidEnterBackground();
}

void MidLevelTest::foreground() {
    engine::Application::shared()->applicationWillEnterForeground();
}

}  // namespace midlevel
