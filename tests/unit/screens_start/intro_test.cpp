// The screens before the start screen: logo, welcome and loading, from the first scene of the
// process to the start screen.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/core/transition.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/store/user_default.h"
#include "game/ads/ad_object.h"
#include "game/ads/box_const.h"
#include "game/start/loading_scene.h"
#include "game/start/logo_scene.h"
#include "game/start/quorvel.h"
#include "game/start/start_scene.h"
#include "game/start/welcome_scene.h"
#include "start_fixture.h"
#include "tests/unit/net/test_server.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/game_model.h"
#include "xxx/frame/ui/layer.h"

namespace start_test {
namespace {

// Looks up Box/start/1.jpg to Box/start/8.jpg in the shared frame cache and stops at the first one
// missing, so true means all eight are registered.
bool welcomePicturesRegistered() {
    for (int frame = 1; frame <= 8; ++frame) {
        std::string name = "Box/start/" + std::to_string(frame) + ".jpg";
        if (!engine::SpriteFrameCache::shared()->spriteFrameByName(name)) return false;
    }
    return true;
}

// Searches depth first and tests the node itself before its children, so with several labels in
// the tree the first in child order wins. Without a label it returns null, which the caller must
// check before use.
engine::LabelTTF* findLabel(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) return label;
    for (engine::Node* child : node->getChildren()) {
        if (engine::LabelTTF* found = findLabel(child)) return found;
    }
    return nullptr;
}

// The year comes from the local time zone, not UTC. tm_year counts from 1900, so 126 becomes
// "2026".
std::string thisYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(1900 + local.tm_year);
}

// The fetch is found by name in the game model and not in a scene's tree, which is why it can
// still be found after the welcome screen has gone. Null means no fetch is registered; the last
// test takes that as the sign that it has ended.
xxx::Object* adFetch() {
    return xxx::GameModel::getInstance()->getObject(AdObject::NAME);
}

class IntroScreens : public StartScreensTest {
protected:
    // The logo as the launch starts it, stepped until the welcome screen is on stage.
    WelcomeScene* launchToWelcome() {
        // The result is null when the welcome screen does not come within the default ten stepped
        // seconds, so callers assert on it first.
        engine::Director::shared()->runWithScene(new LogoScene());
        return waitForScene<WelcomeScene>();
    }
};

TEST_F(IntroScreens, LogoStaysUntilTheWelcomePicturesAreInAndAtLeastATenthOfASecond) {
    engine::Director::shared()->runWithScene(new LogoScene());
    ASSERT_NE(runningAs<LogoScene>(), nullptr);
    // Checked before any frame is stepped: the manifest is not left over from an earlier test, so
    // finding it loaded below proves that it was loaded while the logo was up.
    EXPECT_FALSE(xxx::ResLoader::isLoaded("Box/WelcomeLoad.xml"));

    // A timeout gives a negative number, so the check for more than zero tells "never came" apart
    // from "came too early".
    float shownFor = secondsUntil([this] { return runningAs<WelcomeScene>() != nullptr; }, 30, true);
    ASSERT_GT(shownFor, 0) << "the welcome screen never came";
    // The shown time is a sum of float frame steps and may end a hair below 0.1, hence the small
    // allowance.
    EXPECT_GE(shownFor, 0.1f - 1e-4f);
    EXPECT_TRUE(welcomePicturesRegistered());
    EXPECT_TRUE(xxx::ResLoader::isLoaded("Box/WelcomeLoad.xml"));
    EXPECT_FALSE(engine::Director::shared()->isTransitionRunning());
    EXPECT_FALSE(driver.logContains("cannot preload"));
}

TEST_F(IntroScreens, LogoShowsTheMakersPictureAndTheNoticeOfThisYearOnWhite) {
    engine::Director::shared()->runWithScene(new LogoScene());
    engine::Node* root = running()->getChildren().at(0);
    // Child order is drawing order: the white layer comes first and lies behind the picture, which
    // is child 1. Full opacity matters as much as the colour, since a translucent white would let
    // the clear colour through.
    auto* white = dynamic_cast<engine::LayerColor*>(root->getChildren().at(0));
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_EQ(root->getChildren().at(1)->getPosition(), point("center"));

    engine::LabelTTF* notice = findLabel(root);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), LogoScene::noticeText(thisYear()));
    EXPECT_EQ(notice->getFontName(), "Arial:bold");
    EXPECT_FLOAT_EQ(notice->getFontSize(), 16);
    EXPECT_EQ(notice->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(notice->getPosition(), point("box.quorvel_info"));
    // Both sides of the position checks look up values by name, so a missing value could make them
    // agree by accident. The log check covers that case.
    EXPECT_FALSE(driver.logContains("not found value"));
}

TEST(LogoNotice, CarriesTheYearItIsGivenBetweenTheFixedParts) {
    const char* const years[] = {"2019", "2026", "2031", "2100"};
    for (const char* year : years) {
        EXPECT_EQ(LogoScene::noticeText(year),
                  std::string("\xC2\xA9 2019-") + year + " Quorvel. All rights reserved.");
    }
}

TEST_F(IntroScreens, BackAsksForTheQuitDialogOnLogoAndWelcomeButNotOnLoading) {
    engine::Director::shared()->runWithScene(new LogoScene());
    driver.back();
    // The counter is never reset in this test, so it reads 1 after the logo, 2 after the welcome
    // screen, and must stay at 2 on the loading screen.
    EXPECT_EQ(host.quitDialogs, 1);
    ASSERT_NE(waitForScene<WelcomeScene>(), nullptr);
    driver.back();
    EXPECT_EQ(host.quitDialogs, 2);

    // The loading screen is on stage for one frame before its fade starts.
    ASSERT_GT(secondsUntil([this] { return runningAs<LoadingScene>() != nullptr; }, 30, true), 0);
    auto* root = dynamic_cast<xxx::Layer*>(running()->getChildren().at(0));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->isKeypadEnabled());
    driver.back();
    EXPECT_EQ(host.quitDialogs, 2);
}

TEST_F(IntroScreens, WelcomeRunsSixSecondsWithTheLogoAndItsSoundsOnTime) {
    WelcomeScene* welcome = launchToWelcome();
    ASSERT_NE(welcome, nullptr);
    // The pointer is still compared with the running scene after the switch. Without this
    // reference the scene could be freed by then, and a new scene could even take its address; the
    // release at the end balances it.
    welcome->retain();
    auto* logo = dynamic_cast<Quorvel*>(welcome->getChildren().at(0)->getChildren().at(1));
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getScale(), 1.25f);
    EXPECT_EQ(logo->getPosition(), point("center"));
    EXPECT_EQ(logo->numberOfRunningActions(), 1u);

    // The sounds start 0.7, 1.5, 2.6 and 3.6 s after the logo comes on stage.
    struct Expected {
        float at;
        int jump1, jump2, brand;
    };
    // Each start time is bracketed 0.05 s before and after, and the counts are cumulative. For the
    // second jump1 sound at 1.5 s, the row at 1.45 still expects 1 and the row at 1.55 expects 2.
    const Expected plays[] = {{0.65f, 0, 0, 0}, {0.75f, 1, 0, 0}, {1.45f, 1, 0, 0}, {1.55f, 2, 0, 0},
                              {2.55f, 2, 0, 0}, {2.65f, 2, 1, 0}, {3.55f, 2, 1, 0}, {3.65f, 2, 1, 1}};
    float elapsed = 0;
    for (const Expected& expected : plays) {
        // The table holds times since the start, so only the difference is stepped: from 0.65 to
        // 0.75 that is 0.1 s.
        driver.stepSeconds(expected.at - elapsed);
        elapsed = expected.at;
        SCOPED_TRACE(expected.at);
        EXPECT_EQ(effectPlays("Box/sound/box_jump1"), expected.jump1);
        EXPECT_EQ(effectPlays("Box/sound/box_jump2"), expected.jump2);
        EXPECT_EQ(effectPlays("Box/sound/box_quorvel"), expected.brand);
    }

    driver.stepSeconds(5.95f - elapsed);
    EXPECT_EQ(running(), welcome);
    // The wait starts at 5.95 s and may take at most 0.1 s, so the switch must fall between 5.95
    // and about 6.05 s. A timeout returns a negative number and fails the first check.
    float rest = secondsUntil([this, welcome] { return running() != welcome; }, 1);
    EXPECT_GT(rest, 0);
    EXPECT_LE(rest, 0.1f);
    EXPECT_NE(runningAs<LoadingScene>(), nullptr);
    // Leaving, it drops its manifest and the logo screen's picture.
    EXPECT_FALSE(xxx::ResLoader::isLoaded("Box/WelcomeLoad.xml"));
    EXPECT_EQ(engine::SpriteFrameCache::shared()->spriteFrameByName("Box/welcome.png"), nullptr);
    EXPECT_FALSE(driver.logContains("no found animation"));
    welcome->release();
}

TEST_F(IntroScreens, LoadingHandsOverToTheStartScreenThroughAHalfSecondFade) {
    engine::Director::shared()->runWithScene(new LoadingScene());
    EXPECT_NE(runningAs<LoadingScene>(), nullptr);
    driver.step();
    // While a transition runs, the director's running scene is the transition itself. The start
    // screen is therefore reached through getInScene() here and becomes the running scene only
    // when the fade has ended.
    auto* fade = runningAs<engine::TransitionFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    ASSERT_NE(dynamic_cast<StartScene*>(fade->getInScene()), nullptr);
    // The start screen loaded its four manifests as the fade began.
    for (const char* manifest :
         {"Sounds.xml", "LevelScene/Load.xml", "GameScene/Load.xml", "StartScene/Load.xml"}) {
        EXPECT_TRUE(xxx::ResLoader::isLoaded(manifest)) << manifest;
    }
    float fading = secondsUntil([] { return !engine::Director::shared()->isTransitionRunning(); }, 2);
    // The fade can start and end only on frame boundaries, so two frames of difference are
    // allowed.
    EXPECT_NEAR(fading, 0.5f, 2 * driver.dt());
    EXPECT_NE(runningAs<StartScene>(), nullptr);
}

// The whole way from the first scene; the ad fetch, held on its worker, keeps running across the
// screens and stores its time once it is let go.
TEST_F(IntroScreens, TheWelcomeStartsTheAdFetchWhichOutlivesItUpToTheStartScreen) {
    // The fixture marks the day's fetch as done. This overwrites the mark with a time long past,
    // so a fetch is due again, and any real time stored later is greater than 1.
    engine::UserDefault::shared()->setIntegerForKey(AdObject::LAST_UPDATE_KEY, 1);
    xxx::ResLoader::load("Box/Load.xml", 15);  // the logo's manifest, which holds the ad host
    // The value comes back as an untyped pointer to the stored string itself. Writing through it
    // changes what later readers of box.host get, and the cast holds only as long as that value is
    // a string.
    auto* host = static_cast<std::string*>(xxx::Value::get("box.host"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->rfind("http://127.0.0.1:8089/", 0), 0u) << *host;
    // A server that holds its answer, so the fetch is known to be running while the screens change.
    TestServer server;
    server.onSilent("/en/api/checkad.php");
    server.start();
    // The host is swapped just for the launch and put back once the welcome screen is up.
    // BoxConst::HOST keeps the address formed in between, with #language# replaced by "en".
    std::string packHost = *host;
    *host = server.base() + "/#language#";
    ASSERT_NE(launchToWelcome(), nullptr);
    *host = packHost;
    EXPECT_EQ(BoxConst::HOST, server.base() + "/en");
    ASSERT_NE(adFetch(), nullptr);
    // The pointer is kept to show later that the same fetch is still registered, not a second one
    // started by another screen.
    xxx::Object* fetch = adFetch();

    // Eight seconds cover the six of the welcome screen, the loading frame and the half-second
    // fade.
    ASSERT_NE(waitForScene<StartScene>(8), nullptr);
    EXPECT_FALSE(engine::Director::shared()->isTransitionRunning());
    EXPECT_EQ(adFetch(), fetch);

    server.release(R"([{"lang":"en","game_ad":"4"}])");
    // The answer arrives on a worker in real time, so each frame has to leave some for it. The
    // fetch leaves the model only after the server lets go, and the text "4" ends up as the
    // integer 4 under the key for "en".
    EXPECT_GT(secondsUntil([] { return adFetch() == nullptr; }, 30, true), 0);
    EXPECT_GT(engine::UserDefault::shared()->getIntegerForKey(AdObject::LAST_UPDATE_KEY, 0), 1);
    EXPECT_EQ(engine::UserDefault::shared()->getIntegerForKey("game_ad_en", 0), 4);
}

}  // namespace
}  // namespace start_test
