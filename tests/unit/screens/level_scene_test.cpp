/*
 * Drives the level selection screen on a headless driver: the grid of 24 buttons, the progress
 * they show, taps, swipes, the ad request and the ways out. Tests that need saved progress store
 * it first, then open the scene, find its parts by type and tag from the root layer down, send
 * input and let time pass. ClickListener observes the message a level button posts, so a test can
 * see a click without waiting for the next scene. Sounds are checked through counters taken before
 * the input.
 */
#include "game/level/level_scene.h"

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "game/end/fail_scene.h"
#include "game/level/home_button.h"
#include "game/level/level_bg.h"
#include "game/level/level_button.h"
#include "game/level/level_layer.h"
#include "game/level/level_switch_layer.h"
#include "game/play/game_const.h"
#include "game/play/game_scene.h"
#include "game/start/start_scene.h"
#include "screens_fixture.h"
#include "screens_parts.h"
#include "xxx/frame/scene/notification_center.h"
#include "xxx/frame/ui/layer.h"

namespace screens_test {
namespace {

// Counts the level-button messages and keeps the last button posted.
class ClickListener : public engine::Ref {
public:
    ClickListener() {
        xxx::NotificationCenter::sharedNotifCenter()->addObserver(
            this, engine::sel(&ClickListener::clicked), GameConst::_MSG_LEVELBUTTON_CLICK_, nullptr);
    }
    // The tests keep listeners on the stack, so the observer must be removed before the object
    // goes, or a later message would reach a dead one.
    ~ClickListener() override {
        xxx::NotificationCenter::sharedNotifCenter()->removeObserver(this,
                                                                     GameConst::_MSG_LEVELBUTTON_CLICK_);
    }
    void clicked(engine::Ref* button) {
        ++clicks;
        // Null if the sender is not a LevelButton. The pointer is not retained, so read it while
        // the button's scene is still alive.
        last = dynamic_cast<LevelButton*>(button);
    }
    int clicks = 0;
    LevelButton* last = nullptr;
};

class LevelSceneTest : public ScreensTest {
protected:
    LevelScene* open(int page) {
        auto* scene = new LevelScene(page);
        show(scene);
        return scene;
    }
    static xxx::Layer* root(engine::Scene* scene) {
        return dynamic_cast<xxx::Layer*>(scene->getChildByTag(LevelScene::kRootTag));
    }
    static LevelSwitchLayer* pages(engine::Scene* scene) {
        return childOfType<LevelSwitchLayer>(root(scene));
    }
    static LevelBg* background(engine::Scene* scene) { return childOfType<LevelBg>(root(scene)); }
    // Levels count from 1, pages and tags from 0. Level 18 gives page 17 / 12 = 1 and tag 17 % 12
    // = 5. A level beyond the last page gives null.
    static LevelButton* button(engine::Scene* scene, int level) {
        // Relies on the layers being found in page order, which the layout test checks.
        auto layers = childrenOfType<LevelLayer>(pages(scene));
        int page = (level - 1) / 12;
        if (page >= static_cast<int>(layers.size())) return nullptr;
        return dynamic_cast<LevelButton*>(layers[static_cast<size_t>(page)]->getChildByTag((level - 1) % 12));
    }
    // The number of lit and grey stars of a button.
    static std::pair<int, int> stars(LevelButton* button) {
        int lit = 0, grey = 0;
        // The number or lock picture is a child too, but it matches neither star frame and so is
        // not counted.
        for (engine::Node* child : button->getChildren()) {
            if (shows(child, LevelButton::STAR)) ++lit;
            if (shows(child, LevelButton::STAR_GRAY)) ++grey;
        }
        return {lit, grey};
    }
    // Returns the tag of the marked dot, which equals the page, or -1 if none is marked. It also
    // checks along the way that no second dot is marked and that the rest show the unmarked
    // picture.
    static int markedDot(LevelBg* bg) {
        int marked = -1;
        for (int i = 0; i < 2; ++i) {
            if (shows(bg->getChildByTag(i), LevelBg::DOT_SELECTED)) {
                EXPECT_EQ(marked, -1) << "two dots marked";
                marked = i;
            } else {
                EXPECT_TRUE(shows(bg->getChildByTag(i), LevelBg::DOT_NOT)) << "dot " << i;
            }
        }
        return marked;
    }
};

TEST_F(LevelSceneTest, TwentyFourLevelsOnTwoPagesLaidOutInTheGrid) {
    LevelScene* scene = open(0);
    ASSERT_NE(pages(scene), nullptr);
    EXPECT_EQ(pages(scene)->getPages(), 2);
    auto layers = childrenOfType<LevelLayer>(pages(scene));
    ASSERT_EQ(layers.size(), 2u);
    for (int page = 0; page < 2; ++page) {
        EXPECT_EQ(layers[page]->getPage(), page);
        // Pages stand side by side, each 800 wide, so the second starts at x = 800.
        EXPECT_EQ(layers[page]->getPosition().x, page * 800.0f);
        ASSERT_EQ(layers[page]->getChildrenCount(), 12u);
        for (int tag = 0; tag < 12; ++tag) {
            auto* cell = dynamic_cast<LevelButton*>(layers[page]->getChildByTag(tag));
            ASSERT_NE(cell, nullptr) << "page " << page << " tag " << tag;
            EXPECT_EQ(cell->getLevelNumber(), page * 12 + tag + 1);
        }
    }
    // Level 18 (second page, column 1, row 1) stands where level 6 stands on the first page.
    EXPECT_EQ(button(scene, 18)->getPosition(), engine::Point(175 + 150, 354 - 130));
    // Equal because a button's position is relative to its own page layer, not to the screen.
    EXPECT_EQ(button(scene, 6)->getPosition(), button(scene, 18)->getPosition());
    // Tag 11 is column 3, row 2, the last cell of the grid: (625, 94).
    EXPECT_EQ(button(scene, 12)->getPosition(), engine::Point(175 + 3 * 150, 354 - 2 * 130));
    // Background, home button, then the pages on top; two dots, the first marked.
    ASSERT_EQ(root(scene)->getChildrenCount(), 3u);
    EXPECT_NE(dynamic_cast<LevelBg*>(root(scene)->getChildren()[0]), nullptr);
    EXPECT_NE(dynamic_cast<HomeButton*>(root(scene)->getChildren()[1]), nullptr);
    EXPECT_EQ(markedDot(background(scene)), 0);
    EXPECT_EQ(background(scene)->getChildrenCount(), 2u);
}

TEST_F(LevelSceneTest, ButtonsShowLockNumberAndStarsFromStoredProgress) {
    struct Case {
        int level;
        int stored;  // -2: nothing stored
        bool locked;
        int lit;
    };
    const std::vector<Case> cases = {
        {1, -2, false, 0},  // fresh: level 1 is open
        {2, -2, true, 0},   // fresh: every other level is locked
        {3, 2, false, 2},  {4, 3, false, 3}, {5, 0, false, 0}, {13, 1, false, 1},
    };
    for (const Case& c : cases) {
        // Stored before the scene opens, so that the buttons are built from these values.
        if (c.stored != -2) storeStatus(c.level, c.stored);
    }
    LevelScene* scene = open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Level 13 can be checked without a swipe, since both pages are built when the scene
        // opens.
        LevelButton* cell = button(scene, c.level);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(shows(cell, LevelButton::FRAME));
        ASSERT_GE(cell->getChildrenCount(), 1u);
        // The first child is the lock or the number; it sits in the middle of the frame, and stars
        // come after it.
        engine::Node* picture = cell->getChildren()[0];
        EXPECT_EQ(picture->getPosition(),
                  engine::Point(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
        if (c.locked) {
            EXPECT_EQ(cell->getLevelStatus(), -1);
            EXPECT_TRUE(shows(picture, LevelButton::LOCK));
            EXPECT_EQ(cell->getChildrenCount(), 1u) << "a locked level shows no stars";
        } else {
            EXPECT_TRUE(shows(picture, "LevelScene/level.plist/" + std::to_string(c.level) + ".png"));
            // An open level has three stars in total, so the grey ones make up the rest: a stored
            // 2 gives 2 lit and 1 grey.
            EXPECT_EQ(stars(cell), std::make_pair(c.lit, 3 - c.lit));
        }
    }
}

TEST_F(LevelSceneTest, TapOnAnOpenLevelClicksAndStartsItsPlayScene) {
    ClickListener listener;
    LevelScene* scene = open(0);
    EffectPlays& click = plays("Sounds/click");
    // The first page lies at x = 0, so the position within the page can serve as the place to tap.
    engine::Point place = button(scene, 1)->getPosition();
    driver.tap(place.x, place.y);
    // A short run only, so that the button recorded by the listener is read before the scene
    // changes.
    run(0.05f);
    EXPECT_EQ(listener.clicks, 1);
    ASSERT_NE(listener.last, nullptr);
    EXPECT_EQ(listener.last->getLevelNumber(), 1);
    EXPECT_EQ(click.count(), 1);
    // With preload, through a 0.5 s fade through black.
    ASSERT_TRUE(driver.stepUntil(
        [] {
            // The fade waits for the preload, so the loader is given time on each poll.
            giveLoaderTime();
            return engine::Director::shared()->isTransitionRunning();
        },
        3000));
    // While a fade runs, the running scene is the transition itself, not the screen it leads to.
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::shared()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getDuration(), 0.5f);
    auto* game = waitForScene<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel().id, 1);
}

TEST_F(LevelSceneTest, TapOnALockedLevelIsClaimedAndDoesNothing) {
    ClickListener listener;
    LevelScene* scene = open(0);
    EffectPlays& click = plays("Sounds/click");
    LevelButton* locked = button(scene, 2);
    // Makes sure the level really is locked, otherwise the checks for silence below would test
    // nothing.
    ASSERT_EQ(locked->getLevelStatus(), -1);
    // Calls the handler directly, because its return value cannot be seen through driver.tap.
    EXPECT_TRUE(locked->touchBegan(locked->getPosition())) << "the touch is taken";
    driver.tap(locked->getPosition().x, locked->getPosition().y);
    // Between two buttons: nothing is reached.
    driver.tap(250, locked->getPosition().y);
    run(1.0f);
    EXPECT_EQ(listener.clicks, 0);
    EXPECT_EQ(click.count(), 0);
    EXPECT_FALSE(engine::Director::shared()->isTransitionRunning());
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), scene);
}

TEST_F(LevelSceneTest, TheEdgeOfTheFrameCountsAsOnTheButton) {
    ClickListener listener;
    LevelScene* scene = open(0);
    LevelButton* first = button(scene, 1);
    engine::Rect box = first->boundingBox();
    // The top left corner lies exactly on two edges at once and must still count as a hit.
    EXPECT_TRUE(first->touchBegan(engine::Point(box.origin.x, box.origin.y + box.size.height)));
    // The message is posted as soon as the touch begins; no release is needed.
    EXPECT_EQ(listener.clicks, 1);
    // Half a point further left is outside, and the click count must not move.
    EXPECT_FALSE(first->touchBegan(engine::Point(box.origin.x - 0.5f, box.origin.y)));
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(LevelSceneTest, SwipeChangesOnePageWithOnePageSoundAndMovesTheDots) {
    LevelScene* scene = open(0);
    EffectPlays& page = plays("Sounds/page");
    LevelSwitchLayer* switcher = pages(scene);
    swipe(750, 50);  // more than a page: still one page
    // The page number changes with the swipe itself, before the scrolling and the dots follow.
    EXPECT_EQ(switcher->getCurrentPage(), 1);
    // Stops 0.05 s short of the moment when the dots change.
    run(0.2f);
    EXPECT_EQ(markedDot(background(scene)), 0) << "the dots change 0.25 s after the page";
    EXPECT_EQ(page.count(), 0);
    // Now 0.6 s after the swipe: the scroll has ended, the second dot is marked and the sound has
    // played once.
    run(0.4f);
    EXPECT_EQ(switcher->getPosition().x, -800);
    EXPECT_EQ(markedDot(background(scene)), 1);
    EXPECT_EQ(page.count(), 1);

    // On the last page a swipe further left snaps back, and a short drag stays: no sound.
    swipe(700, 300);
    run(0.6f);
    // Moves only 100 points, too little to turn the page.
    swipe(400, 300);
    run(0.6f);
    EXPECT_EQ(switcher->getCurrentPage(), 1);
    EXPECT_EQ(switcher->getPosition().x, -800);
    // Still the one sound from the first swipe, as neither of the last two changed the page.
    EXPECT_EQ(page.count(), 1);

    // A swipe to the right goes back one page and plays the sound again.
    swipe(100, 500);
    run(0.6f);
    EXPECT_EQ(switcher->getCurrentPage(), 0);
    EXPECT_EQ(switcher->getPosition().x, 0);
    EXPECT_EQ(markedDot(background(scene)), 0);
    EXPECT_EQ(page.count(), 2);
}

TEST_F(LevelSceneTest, TapOnTheSecondPageReachesItsButtons) {
    // Without a stored status level 13 would be locked and the tap would post nothing.
    storeStatus(13, 0);
    ClickListener listener;
    LevelScene* scene = open(0);
    swipe(700, 100);
    // Lets the scroll finish first, so that the buttons have reached the places where they are
    // tapped.
    run(0.6f);
    // The layer's offset of 800 and the scroll of -800 cancel out, so the position within the page
    // is again the place on the screen.
    engine::Point place = button(scene, 13)->getPosition();
    driver.tap(place.x, place.y);
    EXPECT_EQ(listener.clicks, 1);
    ASSERT_NE(listener.last, nullptr);
    EXPECT_EQ(listener.last->getLevelNumber(), 13);
}

TEST_F(LevelSceneTest, ReturningFromLevel13OpensTheSecondPage) {
    show(new FailScene(13));
    run(0.1f);
    // Taken before leaving the fail screen, so that a sound played while the level scene opens is
    // counted.
    EffectPlays& page = plays("Sounds/page");
    driver.tap(250, 70);  // the fail screen's return button
    auto* scene = waitForScene<LevelScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getPage(), 1);
    // Gives the switch to the second page time to finish before its end position is checked.
    run(1.0f);
    EXPECT_EQ(pages(scene)->getCurrentPage(), 1);
    EXPECT_EQ(pages(scene)->getPosition().x, -800);
    EXPECT_EQ(markedDot(background(scene)), 1);
    // Opening on the second page is heard like a swipe: exactly one page sound.
    EXPECT_EQ(page.count(), 1);
}

TEST_F(LevelSceneTest, AnAdIsRequestedTopRight) {
    open(0);
    ASSERT_EQ(host().requests.size(), 1u);
    EXPECT_EQ(host().requests[0].flag, 0);
    // This number tells the request apart from that of the fail screen, which uses 51.
    EXPECT_EQ(host().requests[0].placement, 53);
    EXPECT_EQ(host().requests[0].margin0, 0);
    EXPECT_EQ(host().requests[0].margin3, 0);
}

TEST_F(LevelSceneTest, HomeButtonClicksAndLeadsToTheStartScreen) {
    open(0);
    EffectPlays& click = plays("Sounds/click");
    // The spot of the home button, near the top left corner.
    driver.tap(50, 430);
    run(0.05f);
    EXPECT_EQ(click.count(), 1);
    // A 0.5 s fade by tiles from the bottom left.
    ASSERT_TRUE(driver.stepUntil(
        [] {
            giveLoaderTime();
            return engine::Director::shared()->isTransitionRunning();
        },
        3000));
    // The cast checks the kind of fade as well: a plain TransitionFade would give null here.
    auto* fade = dynamic_cast<engine::TransitionFadeBL*>(engine::Director::shared()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getDuration(), 0.5f);
    // The target can be read from the transition before it becomes the running scene; the last
    // check then waits until it has taken over.
    EXPECT_NE(dynamic_cast<StartScene*>(fade->getInScene()), nullptr);
    EXPECT_NE(waitForScene<StartScene>(), nullptr);
}

}  // namespace
}  // namespace screens_test
