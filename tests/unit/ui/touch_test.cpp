/*
 * Checks which receiver gets a touch and what a button makes of it. Buttons write "prehandle" to
 * the shared log when pressed and "handle" when the action runs, so comparing the log shows both
 * who was chosen and how far the press got. The choice is made when the finger goes down and holds
 * until it lifts, and it depends on registration order, priority, modal layers and being on stage.
 * Tests that reuse the log clear it between touches.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"
#include "xxx/frame/ui/one_touch.h"

using engine::Point;
using Log = std::vector<std::string>;

namespace ui_test {
namespace {

// A plain receiver that claims every touch and counts what it gets.
struct Receiver : xxx::OneTouch {
    // Claiming the touch is what brings the later moves and the end to this receiver, and it keeps
    // the touch from receivers behind it.
    bool touchBegan(const Point&) override {
        ++began;
        return true;
    }
    void touchMoved(const Point&) override { ++moved; }
    void touchEnded(const Point&) override { ++ended; }
    int began = 0, moved = 0, ended = 0;
};

class TouchTest : public UiTest {};

TEST_F(TouchTest, OnTheOverlapOfTwoButtonsOnlyTheLaterOneIsPressed) {
    addButton("first", Point(400, 240));
    addButton("second", Point(440, 240));
    driver.step();
    // The point is 20 from both centres and so lies on both buttons. The later tap at 355 is 45
    // from the first centre but 85 from the second, which is outside it.
    driver.tap(420, 240);
    EXPECT_EQ(log, (Log{"second.prehandle", "second.handle"}));
    log.clear();
    driver.tap(355, 240);
    EXPECT_EQ(log, (Log{"first.prehandle", "first.handle"}))
        << "outside the overlap the earlier one still works";
}

TEST_F(TouchTest, AModalLayerStopsTheButtonsBeforeItAndLetsThoseAfterItWork) {
    addButton("under", Point(200, 240));
    driver.step();
    auto* panel = new xxx::Layer;
    layer->addChild(panel);
    // Passing false makes the layer modal, although the layer itself then reports that it is not
    // registered. Order matters here: "under" was added before this call and is blocked, while
    // "over" is added after it and works.
    panel->setOneTouched(false, true);
    EXPECT_FALSE(panel->isOneTouched());
    addButton("over", Point(600, 240), panel);
    driver.step();

    driver.tap(200, 240);
    driver.tap(600, 240);
    EXPECT_EQ(log, (Log{"over.prehandle", "over.handle"}));

    log.clear();
    panel->setOneTouched(true, true);
    driver.tap(200, 240);
    EXPECT_EQ(log, (Log{"under.prehandle", "under.handle"})) << "the modal state ended";
}

TEST_F(TouchTest, AModalLayerThatLeavesTheStageNoLongerHoldsTouches) {
    addButton("under", Point(200, 240));
    auto* panel = new xxx::Layer;
    layer->addChild(panel);
    panel->setOneTouched(false, true);
    driver.step();
    // The modal state is not switched off first, so leaving the stage alone has to end it.
    panel->removeSelf(true);
    driver.tap(200, 240);
    EXPECT_EQ(log, (Log{"under.prehandle", "under.handle"}));
}

TEST_F(TouchTest, PressSlideOffBackOnAndReleaseRunsNoActionAndLeavesTheButtonWhite) {
    LogButton* button = addButton("b", Point(400, 240));
    driver.step();
    driver.touchDown(400, 240);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getColor(), xxx::Button::kPressedColor);
    // Sliding off ends the press for good. The finger returns and lifts on the button below, yet
    // no "handle" follows.
    driver.touchMove(600, 240);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getColor(), xxx::Button::kNormalColor);
    driver.touchMove(400, 240);
    EXPECT_EQ(button->getColor(), xxx::Button::kNormalColor) << "coming back does not press again";
    driver.touchUp(400, 240);
    EXPECT_EQ(log, (Log{"b.prehandle"}));
    EXPECT_EQ(button->getColor(), xxx::Button::kNormalColor);
}

TEST_F(TouchTest, APressIsGreyFromTheTouchToTheReleaseAndTheActionRunsAtTheRelease) {
    LogButton* button = addButton("b", Point(400, 240));
    driver.step();
    driver.touchDown(400, 240);
    EXPECT_EQ(log, (Log{"b.prehandle"}));
    driver.touchMove(420, 250);
    EXPECT_EQ(button->getColor(), xxx::Button::kPressedColor) << "moving on the button keeps the press";
    // The pressed colour also has to last through frames in which the finger does nothing.
    driver.step(3);
    EXPECT_EQ(button->getColor(), xxx::Button::kPressedColor);
    driver.touchUp(420, 250);
    EXPECT_EQ(log, (Log{"b.prehandle", "b.handle"}));
    EXPECT_EQ(button->getColor(), xxx::Button::kNormalColor);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(TouchTest, ATouchThatBeganBesideTheButtonIsNeverItsEvenWhenItMovesOn) {
    LogButton* button = addButton("b", Point(400, 240));
    driver.step();
    // The finger goes down 200 points to the side, so the button never claims the touch and the
    // later move onto it is not reported to it.
    driver.touchDown(600, 240);
    driver.touchMove(400, 240);
    driver.touchUp(400, 240);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->getColor(), xxx::Button::kNormalColor);
}

TEST_F(TouchTest, TheEdgesOfTheBoundingBoxCount) {
    LogButton* button = addButton("b", Point(400, 240));
    driver.step();
    engine::Rect box = button->boundingBox();
    // All four corners are tapped, so both the lower and the upper limit of each axis are shown to
    // be inclusive.
    const Point corners[] = {{box.minX(), box.minY()},
                             {box.maxX(), box.maxY()},
                             {box.minX(), box.maxY()},
                             {box.maxX(), box.minY()}};
    for (const Point& corner : corners) {
        log.clear();
        driver.tap(corner.x, corner.y);
        EXPECT_EQ(log, (Log{"b.prehandle", "b.handle"})) << corner.x << ", " << corner.y;
    }
    log.clear();
    driver.tap(box.maxX() + 0.5f, box.midY());
    driver.tap(box.midX(), box.minY() - 0.5f);
    EXPECT_TRUE(log.empty()) << "half a point outside is outside";
}

TEST_F(TouchTest, AButtonTakesTouchesOnlyWhileOnStage) {
    LogButton* button = addButton("b", Point(400, 240));
    driver.tap(400, 240);
    EXPECT_EQ(log, (Log{"b.prehandle", "b.handle"})) << "registered as soon as it is on stage";
    // The button is put back on stage later, so the test holds a reference while no parent does.
    button->retain();
    button->removeSelf(true);
    EXPECT_FALSE(button->isOneTouched());
    log.clear();
    driver.tap(400, 240);
    EXPECT_TRUE(log.empty());
    // Being added again is enough to register the button, with no explicit call.
    layer->addChild(button);
    button->release();
    driver.tap(400, 240);
    EXPECT_EQ(log, (Log{"b.prehandle", "b.handle"}));
}

TEST_F(TouchTest, AButtonRemovedDuringAPressNeverCompletesIt) {
    LogButton* button = addButton("b", Point(400, 240));
    driver.touchDown(400, 240);
    // No reference is kept here, so from this point the test reads only the log and leaves the
    // button pointer alone.
    button->removeSelf(true);
    driver.touchUp(400, 240);
    EXPECT_EQ(log, (Log{"b.prehandle"}));
}

TEST_F(TouchTest, ACancelledTouchReachesNoPointOperationAndThePressedLookStaysUntilTheNextPress) {
    LogButton* button = addButton("b", Point(400, 240));
    driver.touchDown(400, 240);
    // A cancel does not reach the button as a release, so neither the action nor the colour reset
    // runs. The touchUp that follows belongs to no touch in progress and changes nothing either.
    driver.touchCancel();
    driver.touchUp(400, 240);
    EXPECT_EQ(log, (Log{"b.prehandle"}));
    EXPECT_EQ(button->getColor(), xxx::Button::kPressedColor);
    // The next full press resets the colour at its release. Its two entries follow the lone
    // "prehandle" of the cancelled one, which makes three.
    driver.tap(400, 240);
    EXPECT_EQ(button->getColor(), xxx::Button::kNormalColor);
    EXPECT_EQ(log, (Log{"b.prehandle", "b.prehandle", "b.handle"}));
}

TEST_F(TouchTest, RegisteringAgainKeepsTheFirstPriority) {
    Receiver early, late;
    early.setOneTouched(true, 0, true);
    // Lower numbers are served first, so -1 comes before the 0 of the other receiver. Had the
    // repeated registration with -5 been accepted, the first receiver would have taken the tap.
    late.setOneTouched(true, -1, true);
    early.setOneTouched(true, -5, true);
    driver.tap(10, 10);
    EXPECT_EQ(late.began, 1);
    EXPECT_EQ(early.began, 0) << "the second registration changed the priority";
    late.setOneTouched(false, 0, true);
    // Unregistering twice is allowed, and the second call has no effect.
    late.setOneTouched(false, 0, true);
    EXPECT_FALSE(late.isOneTouched());
    driver.touchDown(10, 10);
    driver.touchMove(12, 10);
    driver.touchUp(12, 10);
    EXPECT_EQ(early.began, 1);
    EXPECT_EQ(early.moved, 1);
    EXPECT_EQ(early.ended, 1);
    // Both receivers live on the stack, so this one is unregistered before it goes out of scope,
    // as the other was above.
    early.setOneTouched(false, 0, true);
}

TEST_F(TouchTest, PointsArriveInLayoutCoordinatesOnAStretchedSurface) {
    driver.setSurfaceSize(1600, 1200);
    LogButton* button = addButton("b", Point(100, 100));
    // The surface is 2 times the 800 x 480 layout across and 2.5 times down. The tap is close to
    // the button's corner, so coordinates left in surface pixels would miss: an x of 51 would
    // become 102, and y would be off by another factor.
    driver.tap(100 - 49, 100 + 24);
    EXPECT_EQ(log, (Log{"b.prehandle", "b.handle"}));
    EXPECT_EQ(button->getColor(), xxx::Button::kNormalColor);
}

TEST_F(TouchTest, BackOnALayerWithKeysOnAsksForTheQuitDialogEveryTime) {
    QuitDialogHost host;
    layer->setKeyEnabled(true);
    // Three presses show that asking once does not use up the key: the host is asked again each
    // time.
    for (int press = 1; press <= 3; ++press) {
        driver.back();
        driver.step();
        EXPECT_EQ(host.quitDialogs, press);
    }
    driver.menu();
    EXPECT_EQ(host.quitDialogs, 3) << "Menu asks nothing";
    // With keys off the Back press no longer reaches the layer, so the count stays at 3.
    layer->setKeyEnabled(false);
    driver.back();
    EXPECT_EQ(host.quitDialogs, 3);
}

}  // namespace
}  // namespace ui_test
