/*
 * Follows a preload from the request to switch scenes, through the images and the worker, to the
 * end message and the switch itself. replaceScene is given a scene that names a manifest; the
 * running scene stays until ResAsync has the images and a KaThread has loaded the rest. The tests
 * step frames through a headless driver until a condition holds, since the background work takes
 * real time. The counters behind the registry names, the stores and the arrival callback are
 * shared by the process, so tests either compare with a number read beforehand or, for the first
 * one, depend on running first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/action/animate.h"
#include "engine/core/transition.h"
#include "engine/node/sprite.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/testing/headless_driver.h"
#include "frame_stepping.h"
#include "loader_environment.h"
#include "preload_scenes.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/animate.h"
#include "xxx/frame/res/ka_thread.h"
#include "xxx/frame/res/res_async.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/scene/game_model.h"
#include "xxx/frame/scene/notification_center.h"

using resources_test::animation;
using resources_test::AssetEnvironment;
using resources_test::assets;
using resources_test::hasEffect;
using resources_test::hasFrame;
using resources_test::PreloadScene;
using resources_test::value;
using resources_test::writeInfo;
using xxx::GameModel;
using xxx::KaThread;
using xxx::ResAsync;
using xxx::ResLoader;

namespace {

// The value store is made on this (the rendering) thread before any preload.
class PreloadEnvironment : public AssetEnvironment {
public:
    void SetUp() override {
        AssetEnvironment::SetUp();
        writeInfo("Globals.xml", "<V><Value><point name=\"center\">400,240</point></Value></V>");
        // No default manifest is loaded in this environment, so the file name is set by hand, and
        // before init, which makes the store.
        xxx::Value::DEFAULT_XML_FILE = "Globals.xml";
        xxx::Value::init();
    }
};
auto* const environment = ::testing::AddGlobalTestEnvironment(new PreloadEnvironment);

// Records the end messages of the preloads.
class EndListener : public engine::Ref {
public:
    // Observers are registered by address, so the destructor has to remove this one before the
    // listener, a local of the test, goes away.
    EndListener() {
        xxx::NotificationCenter::sharedNotifCenter()->addObserver(this, engine::sel(&EndListener::onEnd),
                                                                  ResAsync::_MSG_LOAD_END_, nullptr);
    }
    ~EndListener() override {
        xxx::NotificationCenter::sharedNotifCenter()->removeObserver(this, ResAsync::_MSG_LOAD_END_);
    }
    // Runs inside the posting of the message, so it sees the registry and the thread as they are
    // at that moment. The data is the manifest's name, copied here, and the node is the preload
    // that sent it.
    void onEnd(engine::Node* node, void* data) {
        manifests.push_back(*static_cast<std::string*>(data));
        senders.push_back(dynamic_cast<xxx::Object*>(node)->getName());
        // KaThread::m_total is the number the next worker will get, so the names 0 to m_total - 1
        // cover those started so far. Only workers still registered are noted.
        for (int n = 0; n < KaThread::m_total; ++n) {
            std::string name = "_kathread_" + std::to_string(n) + "_";
            if (GameModel::getInstance()->getObject(name)) workers.push_back(name);
        }
        threads.push_back(std::this_thread::get_id());
    }
    // manifests, senders and threads grow by one with each message. workers grows by the number of
    // workers found, so its indexes match the others only if there is exactly one each time.
    std::vector<std::string> manifests;
    std::vector<std::string> senders;
    std::vector<std::string> workers;
    std::vector<std::thread::id> threads;
};

// A screen manifest: a value file, an effect, a sheet, a single image and an animation on the
// sheet's frames.
void writeScreen(const std::string& stem) {
    writeInfo(stem + "_values.xml",
              "<V namespace=\"" + stem + "\"><Value><int name=\"n\">3</int></Value></V>");
    assets().writeOgg("default/Sounds/" + stem + ".ogg");
    assets().writeSheet("default/" + stem + "/sheet", {"a.png", "b.png"});
    assets().writePng("default/" + stem + "/bg.png", 32, 16);
    // The frames are parts of the sheet, so the animation can be complete only once the sheet's
    // image has been registered.
    writeInfo(stem + "_anim.xml", "<A><anim name=\"" + stem + "\"><frames delay=\"0.1\"><frame>" + stem +
                                      "/sheet.plist/a.png</frame><frame>" + stem +
                                      "/sheet.plist/b.png</frame></frames></anim></A>");
    writeInfo(stem + "/Load.xml",
              "<Load><Values><Value>" + stem + "_values.xml</Value></Values><Sounds><Effect>Sounds/" + stem +
                  "</Effect></Sounds><Images><Image>" + stem + "/sheet.plist</Image><Image>" + stem +
                  "/bg.png</Image></Images><Animations><Animation>" + stem +
                  "_anim.xml</Animation></Animations></Load>");
}

// Starts each test with a scene already running, so that a test can tell "not switched yet" from
// "switched". runWithScene goes straight to the engine, so this scene's manifest is never
// preloaded and needs no file.
class PreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = new PreloadScene("old/Load.xml");
        engine::Director::shared()->runWithScene(old);
        // The scene becomes the running one during a frame, hence one step before the test begins.
        driver.step();
    }
    // The callback is global and may refer to a test's locals. Clearing it here works even when a
    // failed ASSERT leaves the test early.
    void TearDown() override { ResLoader::setArrival(nullptr); }
    // The texture loader and the workers are real threads.
    bool stepUntil(const std::function<bool()>& condition) { return stepFramesUntil(driver, condition); }
    bool stepUntilRunning(engine::Scene* scene) {
        return stepUntil([&] { return engine::Director::shared()->getRunningScene() == scene; });
    }
    engine::HeadlessDriver driver;
    PreloadScene* old = nullptr;
};

// Runs first in this process: the counters start at 0. The worker is still registered when the
// end message is posted.
TEST_F(PreloadTest, RegistryNamesCountPerPreload) {
    // Must exist before the first preload, or that preload's end message would be missed.
    EndListener listener;
    for (int n = 0; n < 2; ++n) {
        std::string stem = "names" + std::to_string(n);
        writeScreen(stem);
        auto* scene = new PreloadScene(stem + "/Load.xml");
        xxx::Director::replaceScene(scene, true, false);
        // The loader takes its number within the call, so it can be found at once:
        // "_xxx_mvc_ResAsync_0_" in the first round and "_xxx_mvc_ResAsync_1_" in the second.
        std::string loader = "_xxx_mvc_ResAsync_" + std::to_string(n) + "_";
        std::string worker = "_kathread_" + std::to_string(n) + "_";
        EXPECT_NE(GameModel::getInstance()->getObject(loader), nullptr);
        // The images are still outstanding, so no worker has been started and the count is that of
        // the earlier rounds.
        EXPECT_EQ(KaThread::m_total, n);
        ASSERT_TRUE(stepUntilRunning(scene));
        // One worker is found at each end message, which makes 1 after the first round and 2 after
        // the second.
        ASSERT_EQ(listener.workers.size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(listener.workers.back(), worker);
        EXPECT_EQ(listener.senders.back(), loader);
        // Loader and worker have both left the registry by the time the new scene runs.
        EXPECT_EQ(GameModel::getInstance()->getObject(loader), nullptr);
        EXPECT_EQ(GameModel::getInstance()->getObject(worker), nullptr);
    }
    EXPECT_EQ(ResAsync::k, 2);
    EXPECT_EQ(KaThread::m_total, 2);
}

TEST_F(PreloadTest, LoadedManifestSwitchesWithinTheCall) {
    writeScreen("ready");
    ResLoader::load("ready/Load.xml", 15);
    int before = ResAsync::k;
    auto* scene = new PreloadScene("ready/Load.xml");
    xxx::Director::replaceScene(scene, true, false);
    // The scene is queued before the call returns, and no ResAsync is made for it, as the
    // unchanged counter shows.
    EXPECT_EQ(engine::Director::shared()->getNextScene(), scene);
    EXPECT_EQ(ResAsync::k, before);
    // Queued is not yet running: the switch itself takes place in the next frame.
    driver.step();
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), scene);
    EXPECT_EQ(scene->startups, 1);
}

// The default manifest, loaded at launch, counts as loaded: the scene is not left waiting.
TEST_F(PreloadTest, DefaultManifestSwitchesWithinTheCall) {
    auto* scene = new PreloadScene(ResLoader::DEFAULT_RES);
    xxx::Director::replaceScene(scene, true, false);
    EXPECT_EQ(engine::Director::shared()->getNextScene(), scene);
    // isLoaded says no although the switch went ahead, so the default manifest has to be let
    // through by its name and not by the record.
    EXPECT_FALSE(ResLoader::isLoaded(ResLoader::DEFAULT_RES));
    driver.step();
    EXPECT_EQ(scene->startups, 1);
}

// The images arrive on later frames through the texture loader; their frames are registered all
// at once, the worker loads the rest, and the switch happens once, on this thread, after all that.
TEST_F(PreloadTest, ImagesFirstThenWorkerThenOneSwitchOnTheRenderingThread) {
    writeScreen("full");
    EndListener listener;
    unsigned long callFrame = engine::Director::shared()->getTotalFrames();
    auto* transition = engine::make<engine::TransitionFade>(0.5f, new PreloadScene("full/Load.xml"));
    // The manifest belongs to the scene inside the transition, so that scene is kept for the
    // checks while the transition is what gets passed on.
    auto* scene = static_cast<PreloadScene*>(transition->getInScene());
    xxx::Director::replaceScene(transition, true, false);
    // Nothing is queued and no frame is registered yet; the old scene goes on running.
    EXPECT_EQ(engine::Director::shared()->getNextScene(), nullptr);
    EXPECT_FALSE(hasFrame("full/bg.png"));

    // Set if some frame ends with only one or two of the three sprite frames present. Checking on
    // each step is what shows that they are registered together.
    bool partly = false;
    ASSERT_TRUE(stepUntil([&] {
        int frames =
            hasFrame("full/sheet.plist/a.png") + hasFrame("full/sheet.plist/b.png") + hasFrame("full/bg.png");
        partly = partly || (frames != 0 && frames != 3);
        return scene->startups > 0;
    }));
    EXPECT_FALSE(partly);
    // A larger frame number proves that the switch did not happen within the call.
    EXPECT_GT(scene->startupFrame, callFrame);
    EXPECT_EQ(scene->startupThread, std::this_thread::get_id());
    EXPECT_EQ(scene->pendingImagesAtStartup, 0u);
    EXPECT_TRUE(scene->loadedAtStartup);
    ASSERT_NE(value<int>("full.n"), nullptr);
    EXPECT_EQ(*value<int>("full.n"), 3);
    EXPECT_TRUE(hasEffect("Sounds/full"));
    ASSERT_NE(animation("full"), nullptr);
    EXPECT_EQ(animation("full")->getFrames().at(1),
              engine::SpriteFrameCache::shared()->spriteFrameByName("full/sheet.plist/b.png"));

    // One second outlasts the fade of 0.5, so the inner scene itself is running afterwards. Its
    // startup count must still be 1.
    driver.stepSeconds(1.0f);
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), scene);
    EXPECT_EQ(scene->startups, 1);
    // Exactly one end message, and it was posted on the rendering thread.
    ASSERT_EQ(listener.manifests, std::vector<std::string>{"full/Load.xml"});
    EXPECT_EQ(listener.threads.at(0), std::this_thread::get_id());
}

TEST_F(PreloadTest, ImageThatCannotBeLoadedStillEndsAndSwitches) {
    writeScreen("hole");
    // Only the picture is removed; the plist that describes its frames stays.
    assets().remove("default/hole/sheet.png");
    LogCapture log;
    auto* scene = new PreloadScene("hole/Load.xml");
    xxx::Director::replaceScene(scene, true, false);
    ASSERT_TRUE(stepUntilRunning(scene));
    EXPECT_EQ(scene->startups, 1);
    EXPECT_TRUE(log.contains("hole/sheet.png"));
    // The failure is confined to its own image: the other one is registered, the worker runs and
    // the manifest is recorded.
    EXPECT_TRUE(hasFrame("hole/bg.png"));
    EXPECT_FALSE(hasFrame("hole/sheet.plist/a.png"));
    EXPECT_TRUE(ResLoader::isLoaded("hole/Load.xml"));
}

TEST_F(PreloadTest, ManifestWithoutImagesStartsItsWorkerAtOnce) {
    writeInfo("noimages_values.xml", "<V namespace=\"noimages\"><Value><int name=\"n\">1</int></Value></V>");
    writeInfo("noimages/Load.xml", "<Load><Values><Value>noimages_values.xml</Value></Values></Load>");
    // The count is also the number that the next worker will carry in its name.
    int workers = KaThread::m_total;
    auto* scene = new PreloadScene("noimages/Load.xml");
    xxx::Director::replaceScene(scene, true, false);
    // With no image to wait for, the worker exists before replaceScene returns, unlike in the
    // tests with images.
    EXPECT_EQ(KaThread::m_total, workers + 1);
    EXPECT_NE(GameModel::getInstance()->getObject("_kathread_" + std::to_string(workers) + "_"), nullptr);
    ASSERT_TRUE(stepUntilRunning(scene));
    EXPECT_EQ(*value<int>("noimages.n"), 1);
}

// A host whose files arrive late (the browser's staged pack): the running scene stays, neither the
// manifest nor a loaded one is touched, until the host says the files came; then one preload and
// one switch. Both a manifest to load and one loaded already wait.
TEST_F(PreloadTest, PreloadWaitsUntilTheHostSaysItsFilesArrived) {
    writeScreen("late");
    writeScreen("lateloaded");
    // Loaded before the callback is set, so that the second round meets a manifest that is
    // recorded but whose files are reported as not here.
    ResLoader::load("lateloaded/Load.xml", 15);
    for (const char* manifest : {"late/Load.xml", "lateloaded/Load.xml"}) {
        SCOPED_TRACE(manifest);
        bool here = false;
        std::vector<std::string> asked;
        // Set anew in each round, since it holds references to that round's flag and list.
        ResLoader::setArrival([&](const std::string& name) {
            asked.push_back(name);
            return here;
        });
        LogCapture log;
        int loaders = ResAsync::k;
        auto* scene = new PreloadScene(manifest);
        xxx::Director::replaceScene(scene, true, false);
        driver.step(20);
        EXPECT_EQ(engine::Director::shared()->getRunningScene(), old);
        // No ResAsync is made while waiting, so the numbering of preloads does not move.
        EXPECT_EQ(ResAsync::k, loaders);
        EXPECT_EQ(scene->startups, 0);
        // The wait is logged once, although the host is asked again on each of the 20 frames.
        EXPECT_EQ(log.count("ResLoader: \"" + std::string(manifest) + "\" waits for its files to arrive"), 1);
        EXPECT_GE(asked.size(), 20u);
        EXPECT_EQ(asked.back(), manifest);
        // The default manifest never waits.
        EXPECT_TRUE(ResLoader::arrived(ResLoader::DEFAULT_RES));

        here = true;
        ASSERT_TRUE(stepUntilRunning(scene));
        EXPECT_EQ(scene->startups, 1);
        EXPECT_TRUE(ResLoader::isLoaded(manifest));
        EXPECT_TRUE(log.contains("ResLoader: the files of \"" + std::string(manifest) + "\" arrived"));
        size_t askedThen = asked.size();
        driver.step(5);
        // Once the answer was yes the question is dropped; five more frames add no call.
        EXPECT_EQ(asked.size(), askedThen);
        // The second round starts from this scene, and the check for the scene that stays compares
        // with it.
        old = scene;
    }
}

// Unreadable and malformed manifests: one line, no switch, the given scene (and its transition)
// released, the running scene untouched.
TEST_F(PreloadTest, UnreadableManifestKeepsTheRunningSceneAndLeaksNothing) {
    writeInfo("badxml/Load.xml", "<Load><Images>");
    for (const char* manifest : {"absent/Load.xml", "badxml/Load.xml"}) {
        SCOPED_TRACE(manifest);
        LogCapture log;
        int destroyed = 0;
        int loaders = ResAsync::k;
        // The counter passed to the scene shows whether it was destroyed. The caller keeps no
        // reference, so a refused preload has to let go of both the transition and the scene in
        // it.
        auto* transition = engine::make<engine::TransitionFade>(0.5f, new PreloadScene(manifest, &destroyed));
        xxx::Director::replaceScene(transition, true, false);
        EXPECT_EQ(log.count("ResLoader: cannot preload \"" + std::string(manifest) + "\""), 1);
        // The refusal comes before a ResAsync is made, so the counter stands still.
        EXPECT_EQ(ResAsync::k, loaders);
        // Thirty frames give a delayed release or an unwanted switch time to show.
        driver.step(30);
        EXPECT_EQ(engine::Director::shared()->getRunningScene(), old);
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(ResLoader::isLoaded(manifest));
    }
}

TEST_F(PreloadTest, LateImageCompletionsAreIgnored) {
    int workers = KaThread::m_total;
    // Made by hand with one image listed, so the test can report completions itself through
    // addImage.
    auto* loader = new ResAsync({"late/one.png"}, "late/Load.xml", nullptr);
    GameModel::getInstance()->addObject(loader);
    // The preload leaves the registry when it ends. This reference keeps it alive for the second
    // addImage and for getName in the waiting condition.
    loader->retain();
    loader->addImage(nullptr);
    // The only image is accounted for, so the worker starts and the counter goes to -1. A further
    // completion finds that mark and must not start a second worker.
    EXPECT_EQ(loader->getRemaining(), -1);
    EXPECT_EQ(KaThread::m_total, workers + 1);
    loader->addImage(nullptr);
    EXPECT_EQ(KaThread::m_total, workers + 1);
    EXPECT_TRUE(stepUntil([&] { return GameModel::getInstance()->getObject(loader->getName()) == nullptr; }));
    loader->release();
}

// The rendering thread keeps using values, effects and animations while preloads replace and add
// them. Run under ThreadSanitizer this shows the worker leaves them alone.
class Reader : public engine::Node {
public:
    explicit Reader(engine::Sprite* sprite) : sprite_(sprite) {}
    void update(float) override {
        // "center" comes from the default value file, while the other two are replaced by each
        // round's manifest.
        for (const char* name : {"center", "busy.shared", "busy.k0"}) {
            // Reading a byte of the payload makes this a real memory access, which ThreadSanitizer
            // can set against writes by the worker. A name that is absent at the moment is
            // skipped.
            if (const void* payload = xxx::Value::get(name)) checksum += *static_cast<const char*>(payload);
        }
        xxx::Audio::playEffect("Sounds/busy");
        // Asks about an effect that the first round is adding, so the lookup can meet the sound
        // store while it changes.
        xxx::AudioManager::getInstance()->isPlaying("Sounds/busy0", 1);
        if (engine::Animate* action = xxx::Animate::getAnimate("busy", false)) {
            // The old action goes first, so that one animation at a time drives the sprite.
            sprite_->stopAllActions();
            sprite_->runAction(action);
        }
        ++frames;
        // Counts the frames in which the newest worker is registered; its number is m_total - 1.
        if (GameModel::getInstance()->getObject("_kathread_" + std::to_string(KaThread::m_total - 1) + "_"))
            ++framesDuringWork;
    }
    int frames = 0;
    int framesDuringWork = 0;
    long checksum = 0;

private:
    engine::Sprite* sprite_;
};

TEST_F(PreloadTest, RenderingThreadReadsWhileThePreloadWorks) {
    engine::setLogToStderr(false);
    LogCapture quiet;
    assets().writeSheet("default/busy/sheet", {"a.png", "b.png", "c.png"});
    assets().writeOgg("default/Sounds/busy.ogg");
    writeInfo("busy_anim.xml",
              "<A><anim name=\"busy\"><frames delay=\"0.05\"><frame>busy/sheet.plist/a.png</frame>"
              "<frame>busy/sheet.plist/b.png</frame></frames></anim></A>");
    writeInfo("busy_base.xml",
              "<V namespace=\"busy\"><Value><int name=\"shared\">1</int><int name=\"k0\">1</int>"
              "</Value></V>");
    writeInfo("busy/Load.xml",
              "<Load><Values><Value>busy_base.xml</Value></Values><Sounds><Effect>Sounds/busy</Effect>"
              "</Sounds><Images><Image>busy/sheet.plist</Image></Images><Animations>"
              "<Animation>busy_anim.xml</Animation></Animations></Load>");
    // Loaded directly, so the first round's reader has values, a sound and an animation to work
    // with. This manifest is not unloaded between rounds, which keeps the sheet's c.png available
    // to all four.
    ResLoader::load("busy/Load.xml", 15);

    int framesDuringWork = 0;
    for (int round = 0; round < 4; ++round) {
        std::string stem = "busy" + std::to_string(round);
        auto* reading = new PreloadScene("");
        auto* sprite = engine::make<engine::Sprite>(xxx::Texture::getFrame("busy/sheet.plist/c.png"));
        reading->addChild(sprite);
        auto* reader = engine::make<Reader>(sprite);
        // The switch lets go of the old scene and its children. The reader's counters are read
        // after that, so it needs a reference of its own.
        reader->retain();
        reading->addChild(reader);
        reader->scheduleUpdate();
        // Goes to the engine's director, so this scene is shown without a preload.
        engine::Director::shared()->replaceScene(reading);
        driver.step(2);
        // Many values, one of them replacing a name the rendering thread reads; new effects; the
        // animation it plays, replaced.
        std::string values;
        // Adds k0 to k399, with k0 replacing the value 1 from busy_base.xml by 0.
        for (int i = 0; i < 400; ++i)
            values += "<int name=\"k" + std::to_string(i) + "\">" + std::to_string(i) + "</int>";
        writeInfo(stem + "_values.xml",
                  "<V namespace=\"busy\"><Value><int name=\"shared\">2</int>" + values + "</Value></V>");
        std::string effects;
        for (int i = 0; i < 3; ++i) {
            std::string effect = "Sounds/" + stem + "_" + std::to_string(i);
            assets().writeOgg("default/" + effect + ".ogg", 0.3f);
            effects += "<Effect>" + effect + "</Effect>";
        }
        assets().writeOgg("default/Sounds/" + stem + ".ogg", 0.3f);
        // The same animation name as before, now with the round's own bg.png as frame 1. That
        // frame tells the new animation from the old one.
        writeInfo(stem + "_anim.xml",
                  "<A><anim name=\"busy\"><frames delay=\"0.05\"><frame>busy/sheet.plist/c.png</frame>"
                  "<frame>" +
                      stem + "/bg.png</frame></frames></anim></A>");
        assets().writePng("default/" + stem + "/bg.png", 16, 16);
        writeInfo(stem + "/Load.xml", "<Load><Values><Value>" + stem +
                                          "_values.xml</Value></Values><Sounds><Effect>Sounds/" + stem +
                                          "</Effect>" + effects + "</Sounds><Images><Image>" + stem +
                                          "/bg.png</Image></Images><Animations><Animation>" + stem +
                                          "_anim.xml</Animation></Animations></Load>");
        auto* scene = new PreloadScene(stem + "/Load.xml");
        scene->retain();
        int framesBefore = reader->frames;
        xxx::Director::replaceScene(scene, true, false);
        ASSERT_TRUE(stepUntil([&] { return scene->startups > 0; }));
        // The reader kept updating between the request and the switch, so the old scene was not
        // held up by the loading.
        EXPECT_GT(reader->frames, framesBefore);
        EXPECT_TRUE(hasEffect("Sounds/" + stem + "_2"));
        ASSERT_NE(animation("busy"), nullptr);
        EXPECT_EQ(animation("busy")->getFrames().at(1), xxx::Texture::getFrame(stem + "/bg.png"));
        EXPECT_EQ(*value<int>("busy.shared"), 2);
        // Summed over the rounds, because a worker may be done between two frames and a single
        // round may then count nothing.
        framesDuringWork += reader->framesDuringWork;
        scene->release();
        reader->release();
        ResLoader::unload(stem + "/Load.xml", 15);
    }
    // The reads did overlap the workers.
    EXPECT_GT(framesDuringWork, 0);
    // Undoes the muting at the top of the test, which holds for the whole process.
    engine::setLogToStderr(true);
}

}  // namespace
