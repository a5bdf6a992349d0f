// One launch per process: the first surface creation of a 1024 x 768 surface, then the surface
// created again, and the pause, resume and exit calls on the running game.
#include <gtest/gtest.h>

#include "app/shell/surface.h"
#include "engine/audio/sound_player.h"
#include "engine/base/ref.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/node/node.h"
#include "engine/platform/notification_center.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/res/file_utils.h"
#include "engine/res/texture_cache.h"
#include "engine/testing/headless_driver.h"
#include "game/play/level_vo.h"
#include "game/start/logo_scene.h"
#include "launched_game.h"
#include "shell_fixture.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"

namespace {

using shell_test::launched;

// Reads the log captured around the first surface creation, which the launch environment ran
// before any test. Each step must stand further down than the one before it and occur exactly
// once, so a swapped, skipped or repeated step fails under its own name.
TEST(Launch, RunsItsStepsInOrderAndAsksForTheCountryWhileSettingTheLanguage) {
    const LogCapture& log = *launched().launchLog;
    const char* const steps[] = {
        "launch step 1, director view",
        "launch step 2, localisation debug mode off",
        "launch step 3, frame interval 1/60 s",
        "launch step 4, language and country",
        "launch step 5, message bus with room for 100 observers",
        "launch step 6, level record type",
        "launch step 7, default manifest",
        "launch step 8, layout base size",
        "launch step 9, first scene",
    };
    // Starts below 0 so that the first step may be the very first captured line.
    int previous = -1;
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        int index = log.indexOf(step);
        EXPECT_GT(index, previous);
        EXPECT_EQ(log.count(step), 1);
        previous = index;
    }
    // The language step asks the Java side for the country, and nothing before it does.
    int asked = log.indexOf("Host: country asked");
    EXPECT_GT(asked, log.indexOf("launch step 4,"));
    EXPECT_LT(asked, log.indexOf("launch step 5,"));
    // A single request means that later steps use the stored answer and do not ask the Java side
    // again.
    EXPECT_EQ(log.count("Host: country asked"), 1);
    // The first scene comes on stage last: the logo scene asks for its picture (absent here).
    EXPECT_GT(log.indexOf("no found image named \"Box/welcome.png\""), log.indexOf("launch step 9,"));
}

// The device locale is zh_CN, set before the launch. The values checked here show that the
// language was settled, and the level type registered, before the default manifest was read.
TEST(Launch, ValuesWereReadInTheDeviceLanguageWithTheLevelTypeKnown) {
    EXPECT_EQ(xxx::Localize::Nation, "zh");
    EXPECT_EQ(xxx::Localize::Lang, "zh");  // simplified: the Java side says "CN"
    EXPECT_FALSE(xxx::Localize::DebugMode);
    // Value::get hands out an untyped pointer, so the type in the cast has to agree with the kind
    // of value the pack declares under that name.
    const auto* greeting = static_cast<const std::string*>(xxx::Value::get("greeting"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(*greeting, "ni hao");
    const auto* level = static_cast<const LevelVo*>(xxx::Value::get("first_level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "cat");
    // This line would be in the log if the manifest had been read before the level type was
    // registered.
    EXPECT_EQ(launched().launchLog->count("not found ValueType"), 0);
    // The layout base size is read after the default values are there.
    EXPECT_EQ(xxx::Localize::BaseWidth, 812);
    EXPECT_EQ(xxx::Localize::BaseHeight, 486);
}

// Compares the director with what the environment noted straight after the launch, so no earlier
// test in this program may have changed the scene.
TEST(Launch, FirstSceneRunsWithoutATransitionAndTheDirectorIsSetUp) {
    engine::Director* director = engine::Director::shared();
    EXPECT_EQ(director->getRunningScene(), launched().sceneAfterLaunch);
    EXPECT_NE(dynamic_cast<LogoScene*>(launched().sceneAfterLaunch), nullptr);
    EXPECT_FALSE(launched().transitionAfterLaunch);
    EXPECT_TRUE(launched().sceneAfterLaunch->isRunning());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    // The frame is 1024 x 768 and the design size 800 x 480. The ratios are 1024 / 800 = 1.28 and
    // 768 / 480 = 1.6, and the content scale is the larger one.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.6f);
    EXPECT_FLOAT_EQ(director->getFrameSize().width, 1024);
    EXPECT_FLOAT_EQ(director->getFrameSize().height, 768);
    EXPECT_FLOAT_EQ(director->getWinSize().width, 800);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 480);
    EXPECT_EQ(xxx::Localize::Width, 1024);
    EXPECT_EQ(xxx::Localize::Height, 768);
    // A few frames must not move the game on from the logo scene by themselves.
    launched().driver->step(3);
    EXPECT_EQ(director->getRunningScene(), launched().sceneAfterLaunch);
}

// Separates losing the surface from restoring it: recreate() takes the texture's handle away, and
// onSurfaceCreated must bring it back, tell the observers once and leave the running game as it
// was.
TEST(SurfaceRecreation, ReloadsTexturesPostsOnceAndLaunchesNothing) {
    engine::Director* director = engine::Director::shared();
    engine::Application* application = engine::Application::shared();
    ASSERT_NE(application, nullptr);
    engine::Scene* scene = director->getRunningScene();
    engine::SdlRenderer* renderer = engine::SdlRenderer::active();
    ASSERT_NE(renderer, nullptr);

    engine::Texture2D* texture = engine::TextureCache::shared()->addImage(launched().picturePath);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->hasHandle());
    // The surface is lost and made again at another size, as after a lost GL context.
    ASSERT_TRUE(renderer->recreate(640, 400));
    // Confirms that the handle is really gone; otherwise finding one after the call below would
    // say nothing about reloading.
    EXPECT_FALSE(texture->hasHandle());

    auto* observer = engine::make<engine::Node>();
    int posts = 0;
    // The callback holds a reference to the local counter, so the observer has to be removed
    // before this test returns.
    engine::EngineNotificationCenter::shared()->addObserver(observer, "event_come_to_foreground",
                                                            [&](engine::Ref* object) {
                                                                EXPECT_EQ(object, nullptr);
                                                                ++posts;
                                                            });
    // Starts a capture of its own, so the count of launch steps below covers only the second
    // surface creation.
    LogCapture log;
    shell::onSurfaceCreated(640, 400);
    engine::EngineNotificationCenter::shared()->removeObserver(observer, "event_come_to_foreground");

    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(texture->hasHandle());
    EXPECT_EQ(engine::Application::shared(), application);
    EXPECT_EQ(log.count("launch step"), 0);
    // The new surface is 640 x 400, yet the layout and frame size stay at the 1024 x 768 of the
    // first one; only the first creation sets them.
    EXPECT_EQ(xxx::Localize::Width, 1024);
    EXPECT_EQ(xxx::Localize::Height, 768);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.6f);
    EXPECT_FLOAT_EQ(director->getFrameSize().width, 1024);
    EXPECT_FLOAT_EQ(director->getFrameSize().height, 768);
    launched().driver->step(2);
    EXPECT_EQ(director->getRunningScene(), scene);
    // The texture cache outlives the test, so the picture added above is taken out again.
    engine::TextureCache::shared()->removeTexture(texture);
}

}  // namespace
