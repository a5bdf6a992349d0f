/*
 * Checks scene switching by comparing one ordered log of calls. The screens write their life-cycle
 * call-backs and the fake host writes the ad calls into the same vector, so an expectation also
 * fixes the order between the two. A test starts a switch, steps the headless driver by some
 * frames and takes the log, which empties it for the next step. The later tests cover preloading,
 * the flags that silence call-backs, and the reference counts left after a switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/store/user_default.h"
#include "engine/testing/headless_driver.h"
#include "test_support.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/scene/game_controller.h"

using framework_test::FakeHost;

namespace {

// The host records the Java-side calls; the controllers add their own calls to the same log.
FakeHost* host = nullptr;
// Needs a live host: SetUp() sets the pointer and TearDown() clears it. Since a Screen records its
// own destruction, it must be gone before the pointer is cleared.
void record(const std::string& call) {
    host->calls.push_back(call);
}

// What a Screen answers when it is asked for its ad layout. The default asks for no ad.
struct AdChoice {
    bool returns = false;
    int placement = 0;
    int margin0 = 0;
};

// Logs each call-back under its own name. The tests create screens with new and never delete them:
// the creation reference belongs to the autorelease pool, and the director keeps the scene that
// runs.
class Screen : public xxx::GameController {
public:
    explicit Screen(std::string name, AdChoice ad = {}) : name(std::move(name)), ad(ad) {}
    ~Screen() override { record(name + ":destroyed"); }
    void onRegister() override { record(name + ":onRegister"); }
    void startup() override {
        record(name + ":startup");
        // Asked from inside startup(), so the log shows that the incoming scene already counts as
        // the current controller at this moment, even when a fade has only begun.
        engine::Scene* current = xxx::Director::getController();
        record(name + ":controller=" + (current == this ? "self" : "other"));
    }
    void onRemove() override { record(name + ":onRemove"); }
    // Fills the layout even when it returns false, so that a test can show that the return value
    // alone decides whether an ad is requested.
    bool setAdLayout(xxx::layout& layout) override {
        layout.placement = ad.placement;
        layout.margin0 = ad.margin0;
        return ad.returns;
    }
    // Only remembers the scene and does not switch, which leaves the change pending until
    // finishPreload(). What arrives is the object given to replaceScene(), so it is the transition
    // if there is one, not this screen.
    void onPreLoad(engine::Scene* scene) override {
        record(name + ":onPreLoad");
        pending = scene;
    }
    // What a preloader does when its work has ended.
    void finishPreload() { xxx::Director::replaceScene(pending, false, true); }

    std::string name;
    AdChoice ad;
    // Takes no reference of its own: the one held for the preload keeps the scene alive, and
    // finishPreload() gives it up by passing true as the last argument.
    engine::Scene* pending = nullptr;
};

// A controller that keeps the base onPreLoad.
class PlainScreen : public xxx::GameController {
public:
    void startup() override { record("plain:startup"); }
};

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A settings file of its own means that no ad setting is stored at first, which is why
        // tests that set none expect addAd to begin with 0.
        engine::UserDefault::shared()->setFilePath(settings.path() + "/settings.sqlite");
        host = &fake;
        xxx::Localize::Lang = "zhT";
    }
    void TearDown() override {
        // Must come before the host pointer is cleared, because scenes destroyed by the reset
        // still record their end through it.
        engine::Director::shared()->reset();
        engine::UserDefault::shared()->setFilePath("");
        xxx::Localize::Lang = "en";
        host = nullptr;
    }
    // Returns the calls since the last take() and leaves the log empty.
    std::vector<std::string> take() {
        std::vector<std::string> calls;
        calls.swap(fake.calls);
        return calls;
    }
    TempFolder settings;
    FakeHost fake;
    // The fades are measured against this step: one of 0.5 is still running after four frames and
    // has ended after seven.
    engine::HeadlessDriver driver{0.1f};
};

}  // namespace

TEST_F(ControllerTest, DirectSwitchAndFadeTransition) {
    engine::UserDefault::shared()->setIntegerForKey("game_ad_zhT", 3);
    EXPECT_EQ(xxx::Director::getController(), nullptr);

    struct Step {
        const char* title;
        std::function<void(ControllerTest&)> act;
        int frames;
        std::vector<std::string> expected;
    };
    // The steps depend on their order, since each starts with the scene the one before left
    // running. In the expected text the ad setting comes first and the placement and first margin
    // third and fourth, so setting 3 with {true, 53, 0} gives addAd(3,0,53,0,0,0,0).
    const std::vector<Step> steps = {
        {"first scene, no transition",
         [](ControllerTest&) { engine::Director::shared()->runWithScene(new Screen("logo")); },
         0,
         {"logo:onRegister", "logo:startup", "logo:controller=self"}},
        {"direct switch: the old scene leaves before the new one enters",
         [](ControllerTest&) {
             // The logo scene never asked for an ad, yet destroyAd is expected: it belongs to
             // leaving a scene, not to having had an ad.
             xxx::Director::replaceScene(new Screen("level", {true, 53, 0}), false, false);
         },
         1,
         {"logo:onRemove", "destroyAd", "level:onRegister", "level:startup", "level:controller=self",
          "addAd(3,0,53,0,0,0,0)", "logo:destroyed"}},
        {"fade: the new scene enters at the start, the old one leaves at the end",
         [](ControllerTest&) {
             // Although this screen wants an ad, none is requested when the fade begins. Both
             // scenes are alive until it ends, and the old scene's destroyAd would otherwise come
             // after the new request and take the new ad away.
             auto* play = new Screen("play", {true, 48, 176});
             xxx::Director::replaceScene(engine::make<engine::TransitionFade>(0.5f, play, engine::Color3B()),
                                         false, false);
         },
         1,
         {"play:onRegister", "play:startup", "play:controller=self"}},
        {"during the fade the controller is the incoming scene",
         [](ControllerTest&) {
             // The scene the engine runs at this point is the transition, so getController() has
             // to look inside it for the incoming screen.
             auto* current = dynamic_cast<Screen*>(xxx::Director::getController());
             ASSERT_NE(current, nullptr);
             EXPECT_EQ(current->name, "play");
             EXPECT_TRUE(engine::Director::shared()->isTransitionRunning());
         },
         3,
         {}},
        {"end of the fade: old ad removed before the new one is asked for",
         [](ControllerTest&) {},
         3,
         {"level:onRemove", "destroyAd", "level:destroyed", "addAd(3,0,48,176,0,0,0)"}},
        {"a scene that fills its record but returns false gets no ad, still destroyAd when it leaves",
         [](ControllerTest&) {
             xxx::Director::replaceScene(new Screen("finish", {false, 53, 0}), false, false);
         },
         1,
         {"play:onRemove", "destroyAd", "play:destroyed", "finish:onRegister", "finish:startup",
          "finish:controller=self"}},
        {"leaving the finish scene",
         [](ControllerTest&) { xxx::Director::replaceScene(new Screen("start"), false, false); },
         1,
         {"finish:onRemove", "destroyAd", "finish:destroyed", "start:onRegister", "start:startup",
          "start:controller=self"}},
    };
    for (const Step& step : steps) {
        step.act(*this);
        driver.step(step.frames);
        EXPECT_EQ(take(), step.expected) << step.title;
    }
    EXPECT_EQ(dynamic_cast<Screen*>(xxx::Director::getController())->name, "start");
}

TEST_F(ControllerTest, AdSettingFollowsTheLanguage) {
    engine::UserDefault::shared()->setIntegerForKey("game_ad_zhT", 7);
    engine::UserDefault::shared()->setIntegerForKey("game_ad_ja", 2);
    struct Case {
        const char* lang;
        const char* call;
    };
    const Case cases[] = {
        {"zhT", "addAd(7,0,51,0,0,0,0)"}, {"ja", "addAd(2,0,51,0,0,0,0)"}, {"en", "addAd(0,0,51,0,0,0,0)"}};
    // The screens are asked directly and never run, so no life-cycle calls mix into the log. The
    // setting is looked up under the language of the moment: ja finds 2, while en has nothing
    // stored and gives 0.
    for (const Case& c : cases) {
        xxx::Localize::Lang = c.lang;
        auto* fail = new Screen("fail", {true, 51, 0});
        fail->addAd();
        EXPECT_EQ(take(), std::vector<std::string>{c.call}) << c.lang;
    }
    // The frame drains the pool and destroys the three screens while the host is still set; the
    // calls they log are thrown away.
    driver.step(1);
    take();
}

TEST_F(ControllerTest, PreloadRetainsUntilTheControllerSwitches) {
    engine::Director::shared()->runWithScene(new Screen("level"));
    driver.step(1);
    take();

    auto* play = new Screen("play", {true, 48, 0});
    auto* fade = engine::make<engine::TransitionFade>(0.2f, play, engine::Color3B());
    // The second argument asks for a preload first, and the third leaves the caller's references
    // alone.
    xxx::Director::replaceScene(fade, true, false);
    // The autorelease pool drains: only the preload's reference keeps the transition.
    driver.step(2);
    // The call reached the screen although the transition was passed in, and nothing has entered
    // or left yet.
    EXPECT_EQ(take(), std::vector<std::string>{"play:onPreLoad"});
    EXPECT_EQ(fade->retainCount(), 1u);
    EXPECT_EQ(dynamic_cast<Screen*>(xxx::Director::getController())->name, "level");

    // This also gives up the preload's reference. From here on only the running switch keeps the
    // transition, so the fade pointer is not used again.
    play->finishPreload();
    driver.step(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"play:onRegister", "play:startup", "play:controller=self"}));
    driver.step(3);
    EXPECT_EQ(take(), (std::vector<std::string>{"level:onRemove", "destroyAd", "level:destroyed",
                                                "addAd(0,0,48,0,0,0,0)"}));
    // The transition is gone; the controller is held by the engine alone.
    EXPECT_EQ(xxx::Director::getController(), play);
    // A higher count would mean that the preload or the transition had not given back its
    // reference.
    EXPECT_EQ(play->retainCount(), 1u);
}

TEST_F(ControllerTest, BaseOnPreLoadSwitchesAtOnce) {
    engine::Director::shared()->runWithScene(new Screen("level"));
    take();
    auto* plain = new PlainScreen();
    // PlainScreen does not override onPreLoad, so the base version performs the switch itself,
    // without a finishing call.
    xxx::Director::replaceScene(plain, true, false);
    driver.step(1);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"level:onRemove", "destroyAd", "plain:startup", "level:destroyed"}));
    EXPECT_EQ(xxx::Director::getController(), plain);
    EXPECT_EQ(plain->retainCount(), 1u);
}

TEST_F(ControllerTest, FlagsSkipTheCallBacks) {
    auto* quiet = new Screen("quiet");
    // Silences onRegister and onRemove for this screen, while startup and the destroyAd on leaving
    // still happen.
    quiet->setOnRexCallback(false);
    engine::Director::shared()->runWithScene(quiet);
    auto* empty = new Screen("empty");
    // Silences startup alone; onRegister and onRemove are still expected.
    empty->setOnStartup(false);
    xxx::Director::replaceScene(empty, false, false);
    driver.step(1);
    xxx::Director::replaceScene(new Screen("last"), false, false);
    driver.step(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"quiet:startup", "quiet:controller=self", "destroyAd",
                                                "empty:onRegister", "quiet:destroyed", "empty:onRemove",
                                                "destroyAd", "empty:destroyed", "last:onRegister",
                                                "last:startup", "last:controller=self"}));
}

TEST_F(ControllerTest, ReleaseAfterDropsTheCallersReference) {
    auto* held = new Screen("held");
    held->retain();
    driver.step(1);  // the creation reference went with the pool
    // The count goes from 2 to 1 when the pool drains, the director adds its own reference, and
    // the true here drops the one taken by retain(), which leaves 1.
    xxx::Director::replaceScene(held, false, true);
    driver.step(1);
    EXPECT_EQ(held->retainCount(), 1u);
    EXPECT_EQ(xxx::Director::getController(), held);
    take();
}

TEST_F(ControllerTest, ObjectsThroughTheController) {
    auto* screen = new Screen("owner");
    engine::Director::shared()->runWithScene(screen);
    screen->addObject(new xxx::Object("helper", nullptr));
    EXPECT_NE(screen->getObject("helper"), nullptr);
    screen->removeObject("helper");
    EXPECT_EQ(screen->getObject("helper"), nullptr);
    EXPECT_TRUE(screen->getAudioController(1));
    screen->setAudioController(1, false);
    EXPECT_TRUE(screen->getAudioController(1));
    take();
}
