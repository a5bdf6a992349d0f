/*
 * Launches the framework once per process on the real pack, then gives each test a fresh settings
 * file, a stepped clock and a recorder for bus messages. A scheduler hook adds each frame's dt to
 * a shared clock, and the listeners behind BusLog stamp what they see with it. Messages therefore
 * carry game time, not wall time. SetUp and TearDown must stay paired, because the engine and
 * framework singletons outlive the test.
 */
#include "play_environment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/audio/sound_player.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/file_utils.h"
#include "engine/store/user_default.h"
#include "frame_stepping.h"
#include "game/play/level_vo.h"
#include "game/play/time_object.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value_object.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/game_model.h"
#include "xxx/frame/scene/notification_center.h"

namespace play_test {
namespace {

// Sum of the frame steps since the last SetUp, written by the scheduler hook and read through
// now().
float clockSeconds = 0;
int clockHook = 0;

// The launch steps the play screen relies on, then the manifests the start screen loads for the
// screens after it.
class LaunchOnPack : public ::testing::Environment {
public:
    // The steps depend on their order: the asset root comes before anything that loads, and the
    // locale before initNation reads the nation.
    void SetUp() override {
        engine::FileUtils::shared()->setAssetRoot(GAME_PACK_DIR);
        engine::Platform::setLocaleString("en_US.UTF-8");
        engine::SoundPlayer::setDrivers({"dummy"});
        xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
        // A failed assertion leaves SetUp at once, so none of the later launch steps run without a
        // renderer.
        ASSERT_NE(engine::SdlRenderer::open(1280, 768, false), nullptr);
        xxx::Localize::setDebugMode(false);
        xxx::Localize::initNation();
        xxx::NotificationCenter::sharedNotifCenter(100);
        // Has to precede the loading of any value file with level entries, because an entry of an
        // unregistered type is skipped.
        xxx::ValueObject::registerType(LevelVo::TAG, LevelVo::create, LevelVo::createArray);
        xxx::ResLoader::loadDefaultRes();
        xxx::Localize::initOther();
        for (const char* manifest : {"Sounds.xml", "LevelScene/Load.xml"}) xxx::ResLoader::load(manifest, 15);
    }
    void TearDown() override {
        engine::SoundPlayer::end();
        xxx::AudioManager::release();
        engine::Platform::setLocaleString("");
    }
};

auto* const environment = ::testing::AddGlobalTestEnvironment(new LaunchOnPack);

}  // namespace

float now() {
    return clockSeconds;
}

// Observes one message name for one kind of post and appends to a log it does not own. That log
// has to outlive the registration.
class Listener : public engine::Ref {
public:
    Listener(std::vector<Message>* log, const char* name, bool nodeKind) : log(log), name(name) {
        auto* bus = xxx::NotificationCenter::sharedNotifCenter();
        if (nodeKind) {
            bus->addObserver(this, engine::sel(&Listener::seenNode), name, nullptr);
        } else {
            bus->addObserver(this, engine::sel(&Listener::seenObject), name, nullptr);
        }
    }
    void stop() { xxx::NotificationCenter::sharedNotifCenter()->removeObserver(this, name.c_str()); }
    void seenNode(engine::Node* node, void*) {
        Message message{name, now(), -1, node};
        // Other senders keep timeLeft at -1. The object pointer is stored without a retain, so it
        // is good for comparing but may outlive its target.
        if (auto* countdown = dynamic_cast<TimeObject*>(node)) message.timeLeft = countdown->getTime();
        log->push_back(message);
    }
    void seenObject(engine::Ref* object) { log->push_back(Message{name, now(), -1, object}); }

private:
    std::vector<Message>* log;
    std::string name;
};

// Two listeners per name, since posts with a node and posts with a plain object arrive through
// different callbacks. They hold the address of messages, so a BusLog must stay where it was
// built.
BusLog::BusLog(const std::vector<const char*>& names) {
    for (const char* name : names) {
        listeners.push_back(new Listener(&messages, name, true));
        listeners.push_back(new Listener(&messages, name, false));
    }
}

BusLog::~BusLog() {
    for (Listener* listener : listeners) {
        // Taken off the bus before the reference is dropped, so no later post can reach a listener
        // that is gone.
        listener->stop();
        listener->release();
    }
}

std::vector<std::string> BusLog::names() const {
    std::vector<std::string> result;
    for (const Message& message : messages) result.push_back(message.name);
    return result;
}

int BusLog::count(const std::string& name) const {
    int n = 0;
    for (const Message& message : messages) n += message.name == name ? 1 : 0;
    return n;
}

void PlayTest::SetUp() {
    ASSERT_FALSE(settingsTemp.path().empty());
    settingsFolder = settingsTemp.path();
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/settings.sqlite");
    driver.setSurfaceSize(1280, 768);
    // Zeroed before the hook is added, so time from an earlier test does not count.
    clockSeconds = 0;
    clockHook = engine::Scheduler::shared()->addHook([](float dt) { clockSeconds += dt; });
}

// The game model is a singleton, so the countdown entry is removed by hand. A clock hook left
// behind would add dt twice per frame in the next test.
void PlayTest::TearDown() {
    engine::Director::shared()->reset();
    driver.step();
    xxx::GameModel::getInstance()->removeObject("TimeObject");
    engine::Scheduler::shared()->removeHook(clockHook);
}

bool PlayTest::stepUntil(const std::function<bool()>& condition, float seconds) {
    // Workers (preload, instruction wait) run in real time: they get some between frames.
    return stepGameSecondsUntil(driver, condition, seconds);
}

void PlayTest::screenshot(const std::string& name) {
    const std::string folder = std::string(GAME_SCREENSHOT_DIR);
    // The result is ignored because the folder usually exists from an earlier picture; only the
    // last path level is created.
    mkdir(folder.c_str(), 0755);
    // Draws the current state first. This moves the game clock on by a frame, which matters to
    // tests that measure time.
    driver.step();
    EXPECT_TRUE(driver.saveScreenshot(folder + "/" + name + ".png")) << name;
}

}  // namespace play_test
