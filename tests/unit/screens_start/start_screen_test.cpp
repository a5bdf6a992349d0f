// The start screen: its picture, the mascot's lockout, the information panel's modal state, the
// play button and the way back from the level selection.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/transition.h"
#include "game/level/level_scene.h"
#include "game/play/click_sprite.h"
#include "game/start/close_btn.h"
#include "game/start/introduce.h"
#include "game/start/loading_scene.h"
#include "game/start/play.h"
#include "game/start/start_scene.h"
#include "game/start/zuzu.h"
#include "start_fixture.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/ui/layer.h"

namespace start_test {
namespace {

// Puts the start screen on stage directly, without the loading fade, so it can be tapped at once.
// The accessors read the tree anew at each call and find children by their place in the drawing
// order; a change to that order means changing these indexes and the table of positions in the
// first test.
class StartScreen : public StartScreensTest {
protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        engine::Director::shared()->runWithScene(new StartScene());
        ASSERT_NE(runningAs<StartScene>(), nullptr);
    }
    // The root and the panel are siblings under the scene, told apart by tag. Both lookups go
    // through the running scene, so during a transition they search the transition instead of the
    // start screen.
    engine::Node* root() const { return running()->getChildByTag(StartScene::ROOT_TAG); }
    engine::Node* child(int index) const { return root()->getChildren().at(index); }
    ZuZu* mascot() const { return dynamic_cast<ZuZu*>(child(2)); }
    ClickSprite* lion() const { return dynamic_cast<ClickSprite*>(child(3)); }
    Play* playButton() const { return dynamic_cast<Play*>(child(7)); }
    engine::Node* panel() const { return running()->getChildByTag(StartScene::PANEL_TAG); }

    // The tap goes to a place, not to a node: whichever node takes touches there gets it, which is
    // what the modal tests rely on.
    void tapAt(const std::string& position) {
        engine::Point at = point(position);
        driver.tap(at.x, at.y);
    }
    // Whether a tap on the play button led to the level selection (its switch running or done).
    bool playLedOn() const {
        // Both states count because the level selection is not the running scene until its
        // transition has ended.
        return engine::Director::shared()->isTransitionRunning() ||
               dynamic_cast<LevelScene*>(engine::Director::shared()->getRunningScene()) != nullptr;
    }
};

TEST_F(StartScreen, BuildsItsPictureInDrawingOrderWithTheMusicOn) {
    ASSERT_NE(root(), nullptr);
    EXPECT_TRUE(dynamic_cast<xxx::Layer*>(root())->isKeypadEnabled());
    // The count is asserted before the loop, so the nine indexed lookups below cannot run past the
    // children.
    ASSERT_EQ(root()->getChildrenCount(), 9u);
    const char* const positions[] = {"center",          "start.round_pos", "start.panda_pos",
                                     "start.lion_pos",  "start.mouse_pos", "start.tiao_pos",
                                     "start.title_pos", "start.play_pos",  "start.guide_pos"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(child(i)->getPosition(), point(positions[i])) << positions[i];
    EXPECT_NE(mascot(), nullptr);
    EXPECT_NE(lion(), nullptr);
    EXPECT_NE(dynamic_cast<ClickSprite*>(child(4)), nullptr);
    EXPECT_NE(playButton(), nullptr);
    EXPECT_NE(dynamic_cast<Introduce*>(child(8)), nullptr);
    EXPECT_EQ(xxx::Audio::getPlayingBgm(), "Sounds/bgm_start");
    EXPECT_FALSE(driver.logContains("no found image"));
    EXPECT_FALSE(driver.logContains("not found value"));
}

TEST_F(StartScreen, PlayButtonPulsesAndGuideButtonSwaysForAsLongAsTheScreenIsShown) {
    engine::Node* guide = child(8);
    struct Expected {
        float at, scale, rotation;
    };
    // One pulse is 2 s, one sway 4 s; checked again after many rounds.
    const Expected marks[] = {{1.0f, 1.5f, 30.0f}, {2.0f, 1.0f, 0.0f},   {3.0f, 1.5f, -30.0f},
                              {4.0f, 1.0f, 0.0f},  {61.0f, 1.5f, 30.0f}, {63.0f, 1.5f, -30.0f},
                              {64.0f, 1.0f, 0.0f}};
    float elapsed = 0;
    for (const Expected& mark : marks) {
        driver.stepSeconds(mark.at - elapsed);
        elapsed = mark.at;
        SCOPED_TRACE(mark.at);
        EXPECT_NEAR(playButton()->getScale(), mark.scale, 0.02f);
        EXPECT_NEAR(guide->getRotation(), mark.rotation, 1.0f);
    }
}

TEST_F(StartScreen, MascotTappedTwiceWithinHalfASecondPlaysOnceAndTakesTapsAgainAfterwards) {
    // Plays are compared with the count read at the start, so sounds started earlier do not
    // matter.
    int before = effectPlays("Box/sound/zuzu");
    tapAt("start.panda_pos");
    EXPECT_EQ(mascot()->numberOfRunningActions(), 1u);
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before + 1);
    EXPECT_FALSE(mascot()->isOneTouched());

    driver.stepSeconds(0.4f);
    tapAt("start.panda_pos");
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before + 1);
    EXPECT_EQ(mascot()->numberOfRunningActions(), 1u);

    // Now 0.55 s have passed since the first tap but only 0.15 s since the second. The mascot is
    // ready again, so a tap ignored during the lockout does not extend it.
    driver.stepSeconds(0.15f);
    EXPECT_TRUE(mascot()->isOneTouched());
    tapAt("start.panda_pos");
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before + 2);
}

TEST_F(StartScreen, MascotThatLeftTheStageNeverTakesTouchesAgain) {
    ZuZu* zuzu = mascot();
    // Replacing the scene lets go of the old one with its children. The extra reference keeps the
    // mascot readable afterwards, until the release at the end.
    zuzu->retain();
    tapAt("start.panda_pos");
    engine::Director::shared()->replaceScene(engine::make<engine::Scene>());
    driver.step();
    EXPECT_TRUE(zuzu->removed);
    // One second is well past the half-second lockout, so a recovery still pending from the tap
    // would have happened by now.
    driver.stepSeconds(1.0f);
    EXPECT_FALSE(zuzu->isOneTouched());
    zuzu->release();
}

TEST_F(StartScreen, PanelMakesEverythingUnderItInertUntilClosed) {
    tapAt("start.guide_pos");
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(dynamic_cast<xxx::Layer*>(root())->isOneTouched());
    driver.step();

    int mascotPlays = effectPlays("Box/sound/zuzu");
    tapAt("start.panda_pos");
    tapAt("start.lion_pos");
    tapAt("start.mouse_pos");
    tapAt("start.play_pos");
    // A scene switch shows only after a frame, so this step gives a wrongly accepted tap on the
    // play button the chance to be seen.
    driver.step();
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), mascotPlays);
    EXPECT_EQ(mascot()->numberOfRunningActions(), 0u);
    EXPECT_EQ(lion()->numberOfRunningActions(), 0u);
    EXPECT_EQ(child(4)->numberOfRunningActions(), 0u);
    EXPECT_FALSE(playLedOn());
    // A second press on the information button opens no second panel.
    tapAt("start.guide_pos");
    // The two children are the root and the one open panel.
    EXPECT_EQ(running()->getChildrenCount(), 2u);

    tapAt("start.close_pos");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(dynamic_cast<xxx::Layer*>(root())->isOneTouched());
    driver.step();

    tapAt("start.panda_pos");
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), mascotPlays + 1);
    tapAt("start.lion_pos");
    EXPECT_EQ(lion()->numberOfRunningActions(), 1u);
    // The play button comes last because it leaves the screen; the mascot and the lion have to be
    // tried before that.
    tapAt("start.play_pos");
    driver.step();
    EXPECT_TRUE(playLedOn());
}

// A mascot still resting when the panel opens waits for the panel to close before it takes
// touches again; otherwise it would be asked before the modal layer.
TEST_F(StartScreen, MascotResumesOnlyAfterThePanelIsClosed) {
    int before = effectPlays("Box/sound/zuzu");
    tapAt("start.panda_pos");
    driver.stepSeconds(0.1f);
    tapAt("start.guide_pos");
    ASSERT_NE(panel(), nullptr);
    // Together with the 0.1 s before, this is about three times the lockout, so only the open
    // panel can still be holding the mascot back.
    driver.stepSeconds(1.5f);
    EXPECT_FALSE(mascot()->isOneTouched());
    tapAt("start.panda_pos");
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before + 1);

    tapAt("start.close_pos");
    ASSERT_EQ(panel(), nullptr);
    // The wait is bounded by one recovery period plus a small margin. A mascot that never resumes
    // gives a negative result and fails here.
    EXPECT_GT(secondsUntil([this] { return mascot()->isOneTouched(); }, ZuZu::RECOVER_SECONDS + 0.1f), 0);
    tapAt("start.panda_pos");
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before + 2);
}

// Reached through the loading screen's fade: taps during the fade go nowhere, and the lockout
// counts from the end of the fade.
TEST_F(StartScreensTest, AfterTheLoadingFadeTheMascotLockoutHolds) {
    // This test uses the base fixture, since StartScreen would already have put the start screen
    // on stage without a fade.
    engine::Director::shared()->runWithScene(new LoadingScene());
    driver.step(2);
    ASSERT_TRUE(engine::Director::shared()->isTransitionRunning());
    engine::Point panda = point("start.panda_pos");
    int before = effectPlays("Box/sound/zuzu");
    ASSERT_GE(before, 0);
    driver.tap(panda.x, panda.y);
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before);

    ASSERT_NE(waitForScene<StartScene>(3), nullptr);
    // Three taps at about 0, 0.3 and 0.6 s after the fade: the first plays, the second falls in
    // the lockout, the third plays again. Had the second restarted the lockout, only 0.3 s of it
    // would have passed at the third.
    driver.tap(panda.x, panda.y);
    driver.stepSeconds(0.3f);
    driver.tap(panda.x, panda.y);
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before + 1);
    driver.stepSeconds(0.3f);
    driver.tap(panda.x, panda.y);
    EXPECT_EQ(effectPlays("Box/sound/zuzu"), before + 2);
}

TEST_F(StartScreen, PlayLeadsToTheLevelSelectionAndItsHomeButtonBackToTheStartScreen) {
    tapAt("start.play_pos");
    driver.step();
    auto* tiles = runningAs<engine::TransitionFadeTR>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_FLOAT_EQ(tiles->getDuration(), Play::TRANSITION_SECONDS);
    ASSERT_NE(waitForScene<LevelScene>(3), nullptr);

    tapAt("level.home_pos");
    driver.step();
    auto* back = runningAs<engine::TransitionFadeBL>();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(dynamic_cast<StartScene*>(back->getInScene()), nullptr);
    EXPECT_NE(waitForScene<StartScene>(3), nullptr);
    // Read only after the wait, when the running scene is the start screen and no longer the
    // transition. Nine children show that the way back builds the whole picture again.
    EXPECT_EQ(root()->getChildrenCount(), 9u);
}

}  // namespace
}  // namespace start_test
