/*
 * Sends made-up touches through a headless driver and checks which delegates hear them, in which
 * order and until when. Delegates write into the fixture's call log or keep a small record of
 * their own, and each test compares that with what the dispatch rules predict. The dispatcher is
 * one shared object, so what counts is the order and priority of registrations and what happens to
 * them while a touch is being handed round or held. Later tests cover object lifetime, coordinates
 * and layers that register through the stage.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/director.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/node/layer.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// A delegate that claims (or not) and writes what it is told into a shared call log.
struct Recorder : TouchDelegate {
    // Claims by default; a recorder that refuses lets the dispatcher go on to the next delegate.
    Recorder(std::string n, Calls* c, bool claim = true) : name(std::move(n)), calls(c), claims(claim) {}
    bool touchBegan(Touch*) override {
        calls->push_back(name + ".began");
        // The hook runs after the log entry and before the answer, so a test can change the
        // registrations in the middle of a dispatch. The answer is read after the hook.
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(Touch*) override { calls->push_back(name + ".moved"); }
    void touchEnded(Touch*) override { calls->push_back(name + ".ended"); }
    void touchCancelled(Touch*) override { calls->push_back(name + ".cancelled"); }

    std::string name;
    Calls* calls;
    bool claims;
    std::function<void()> onBegan;
};

// A delegate that is also a reference-counted node. The static count shows when an instance is
// really destroyed, not just unregistered.
struct NodeDelegate : Node, TouchDelegate {
    static int alive;
    bool removeSelfOnBegan = false;
    Point lastLocation;
    NodeDelegate() { ++alive; }
    ~NodeDelegate() override { --alive; }
    bool touchBegan(Touch* touch) override {
        lastLocation = touch->getLocation();
        // The registration is dropped while the dispatcher is still inside this call, and the
        // touch is claimed afterwards, so the object has to outlive its own removal.
        if (removeSelfOnBegan) TouchDispatcher::shared()->removeDelegate(this);
        return true;
    }
};
int NodeDelegate::alive = 0;

// Members are built in order, so the driver exists before the shared dispatcher is looked up and
// is destroyed after the call log.
class TouchDispatch : public ::testing::Test {
protected:
    HeadlessDriver driver;
    TouchDispatcher* dispatcher = TouchDispatcher::shared();
    Calls calls;
};

}  // namespace

TEST_F(TouchDispatch, LowerPriorityFirstAndAmongEqualsTheNewestFirst) {
    // All four refuse, so one tap walks the whole list: b at -1, then c before a at 0 because c
    // came later, then d at 5.
    Recorder a("a", &calls, false), b("b", &calls, false), c("c", &calls, false), d("d", &calls, false);
    dispatcher->addTargetedDelegate(&a, 0, true);
    dispatcher->addTargetedDelegate(&b, -1, true);
    dispatcher->addTargetedDelegate(&c, 0, true);
    dispatcher->addTargetedDelegate(&d, 5, true);
    driver.tap(10, 10);
    EXPECT_EQ(calls, (Calls{"b.began", "c.began", "a.began", "d.began"}));
    // If the new priority counted, a would move to the front at -10; it stays third.
    dispatcher->addTargetedDelegate(&a, -10, true);
    calls.clear();
    driver.tap(10, 10);
    EXPECT_EQ(calls, (Calls{"b.began", "c.began", "a.began", "d.began"}))
        << "registering again changes nothing";
}

TEST_F(TouchDispatch, TheFirstClaimingDelegateOwnsTheTouchAndSwallowingHidesItFromTheRest) {
    struct Case {
        const char* name;
        bool firstSwallows;
        Calls expected;
    };
    for (const Case& c : {Case{"swallowing", true, {"first.began", "first.moved", "first.ended"}},
                          Case{"not swallowing",
                               false,
                               {"first.began", "second.began", "first.moved", "second.moved", "first.ended",
                                "second.ended"}}}) {
        // The recorders live for one pass of the loop, so the dispatcher is emptied before they
        // are registered and again before they are destroyed.
        calls.clear();
        dispatcher->removeAllDelegates();
        Recorder passer("passer", &calls, false), first("first", &calls), second("second", &calls);
        dispatcher->addTargetedDelegate(&second, 1, true);
        // In the second case first claims without swallowing, so second is asked too, claims as
        // well, and both then hear the move and the end.
        dispatcher->addTargetedDelegate(&first, 0, c.firstSwallows);
        dispatcher->addTargetedDelegate(&passer, 2, true);
        driver.touchDown(10, 10);
        driver.touchMove(20, 20);
        driver.touchUp(20, 20);
        // Whether passer was asked is left out of the comparison. A move or end sent to it would
        // still show up, though it refused the touch.
        calls.erase(std::remove(calls.begin(), calls.end(), "passer.began"), calls.end());
        EXPECT_EQ(calls, c.expected) << c.name;
        dispatcher->removeAllDelegates();
    }
}

TEST_F(TouchDispatch, MovesAndEndsGoOnlyToTheOwnerOfEachTouch) {
    Recorder left("left", &calls), right("right", &calls);
    dispatcher->addTargetedDelegate(&left, 0, true);
    dispatcher->addTargetedDelegate(&right, 0, true);
    driver.touchDown(10, 10, 1);  // right is newer: it owns touch 1
    // From here right refuses new touches, so touch 2 is offered to it, logged as a second
    // "right.began", and passed on to left. Its hold on touch 1 is not affected.
    right.claims = false;
    driver.touchDown(30, 30, 2);  // left owns touch 2
    driver.touchMove(40, 40, 2);
    // The cancel follows the touch's number: right gets it for touch 1 while left goes on holding
    // touch 2.
    driver.touchCancel(40, 40, 1);
    driver.touchUp(40, 40, 2);
    driver.touchMove(50, 50, 2);  // ended: nobody hears of it any more
    EXPECT_EQ(calls, (Calls{"right.began", "right.began", "left.began", "left.moved", "right.cancelled",
                            "left.ended"}));
}

TEST_F(TouchDispatch, ADelegateRemovedDuringADispatchIsNotCalledAgain) {
    Recorder low("low", &calls), high("high", &calls, false);
    dispatcher->addTargetedDelegate(&low, 1, true);
    dispatcher->addTargetedDelegate(&high, 0, true);
    // high is asked first and removes low before refusing the touch. The walk would reach low
    // next, but must notice that it is gone.
    high.onBegan = [&] { dispatcher->removeDelegate(&low); };
    driver.tap(10, 10);
    EXPECT_EQ(calls, (Calls{"high.began"}));
    EXPECT_FALSE(dispatcher->isRegistered(&low));
}

TEST_F(TouchDispatch, AnOwnerRemovedWhileItHoldsATouchHearsNothingMore) {
    Recorder owner("owner", &calls);
    dispatcher->addTargetedDelegate(&owner, 0, true);
    driver.touchDown(10, 10);
    // Coming back does not restore the claim: the new registration holds no touch, so the move and
    // the end of the old one reach nobody.
    dispatcher->removeDelegate(&owner);
    dispatcher->addTargetedDelegate(&owner, 0, true);
    driver.touchMove(20, 20);
    driver.touchUp(20, 20);
    EXPECT_EQ(calls, (Calls{"owner.began"}));
}

TEST_F(TouchDispatch, ADelegateAddedDuringADispatchIsAskedFromTheNextTouchOn) {
    Recorder first("first", &calls, false), added("added", &calls, false);
    // The new delegate's priority of -5 puts it ahead of first, but only once the running dispatch
    // is over. On the second tap the hook registers it again, which has no effect.
    first.onBegan = [&] { dispatcher->addTargetedDelegate(&added, -5, true); };
    dispatcher->addTargetedDelegate(&first, 0, true);
    driver.tap(10, 10);
    EXPECT_EQ(calls, (Calls{"first.began"}));
    calls.clear();
    driver.tap(10, 10);
    EXPECT_EQ(calls, (Calls{"added.began", "first.began"}));
}

TEST_F(TouchDispatch, ANodeThatRemovesItselfWhileClaimingStaysAliveUntilTheFrameEnds) {
    // The count is static and shared by tests, so it starts from zero here.
    NodeDelegate::alive = 0;
    auto* node = new NodeDelegate;
    node->removeSelfOnBegan = true;
    dispatcher->addTargetedDelegate(node, 0, true);
    node->release();  // the dispatcher's reference keeps it
    EXPECT_EQ(NodeDelegate::alive, 1);
    driver.touchDown(10, 10);
    driver.touchUp(10, 10);
    EXPECT_EQ(NodeDelegate::alive, 1) << "freed through the pool, not inside the call";
    // The removal during touchDown() only hands the last reference to the pool; finishing a frame
    // lets it go, and the count drops to 0.
    driver.step();
    EXPECT_EQ(NodeDelegate::alive, 0);
}

TEST_F(TouchDispatch, TouchLocationsAreInDesignUnitsOnAnyFrameSize) {
    driver.setSurfaceSize(1600, 600);
    auto* node = make<NodeDelegate>();
    dispatcher->addTargetedDelegate(node, 0, true);
    // This point skips the driver and is in surface pixels with y running down. The expected
    // values fit a design area of 800 by 480 stretched over the surface: x = 400 * 800 / 1600 =
    // 200 and y = 480 - 150 * 480 / 600 = 360.
    dispatcher->touchesBegan({TouchPoint{7, 400, 150}});
    EXPECT_NEAR(node->lastLocation.x, 200, 1e-3);
    EXPECT_NEAR(node->lastLocation.y, 360, 1e-3);
    // The driver takes design units, so the same numbers come back whatever the surface size.
    driver.touchDown(100, 100);
    EXPECT_NEAR(node->lastLocation.x, 100, 1e-3);
    EXPECT_NEAR(node->lastLocation.y, 100, 1e-3);
    dispatcher->removeDelegate(node);
    driver.setSurfaceSize(0, 0);
}

TEST_F(TouchDispatch, ATouchKnowsWhereItStartedAndWhereItWasBefore) {
    // Keeps the pointer from the first call; one Touch object is updated through the whole
    // gesture, which touchMoved() confirms by comparing addresses.
    struct Keeper : TouchDelegate {
        Touch* touch = nullptr;
        bool touchBegan(Touch* t) override {
            touch = t;
            return true;
        }
        void touchMoved(Touch* t) override { EXPECT_EQ(t, touch); }
    } keeper;
    dispatcher->addTargetedDelegate(&keeper, 0, true);
    driver.touchDown(10, 20);
    driver.touchMove(30, 40);
    driver.touchMove(50, 60);
    // After the two moves the start is (10, 20), the previous place (30, 40) and the current one
    // (50, 60). They are read before touchUp(), while the touch is still held.
    ASSERT_NE(keeper.touch, nullptr);
    EXPECT_NEAR(keeper.touch->getStartLocation().x, 10, 1e-3);
    EXPECT_NEAR(keeper.touch->getPreviousLocation().y, 40, 1e-3);
    EXPECT_NEAR(keeper.touch->getLocation().x, 50, 1e-3);
    driver.touchUp(50, 60);
}

TEST_F(TouchDispatch, ALayerReceivesTouchesWhileOnStageWithTouchesEnabled) {
    struct TouchLayer : Layer {
        int began = 0;
        bool touchBegan(Touch*) override {
            ++began;
            return true;
        }
    };
    auto* scene = make<Scene>();
    auto* layer = make<TouchLayer>();
    // The wish is remembered off stage and turned into a registration when the scene starts
    // running.
    layer->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher->isRegistered(layer)) << "not on stage yet";
    scene->addChild(layer);
    Director::shared()->runWithScene(scene);
    EXPECT_TRUE(dispatcher->isRegistered(layer));
    driver.tap(1, 1);
    layer->setTouchEnabled(false);
    driver.tap(1, 1);
    layer->setTouchEnabled(true);
    driver.tap(1, 1);
    // Three taps, the middle one with touches disabled, give two calls. The count is read while
    // the scene still holds the layer.
    EXPECT_EQ(layer->began, 2);
    layer->removeFromParent();
    EXPECT_FALSE(dispatcher->isRegistered(layer));
}

TEST_F(TouchDispatch, ChildrenOfALayerAreAskedBeforeTheLayerAtEqualPriority) {
    // Registers itself while on stage only, and leaves the dispatcher before the base class
    // handles the exit. It refuses the touch, so the layer gets its turn.
    struct Child : Node, TouchDelegate {
        Calls* calls = nullptr;
        void onEnter() override {
            Node::onEnter();
            TouchDispatcher::shared()->addTargetedDelegate(this, 0, true);
        }
        void onExit() override {
            TouchDispatcher::shared()->removeDelegate(this);
            Node::onExit();
        }
        bool touchBegan(Touch*) override {
            calls->push_back("child");
            return false;
        }
    };
    struct Modal : Layer {
        Calls* calls = nullptr;
        bool touchBegan(Touch*) override {
            calls->push_back("layer");
            return true;
        }
    };
    auto* scene = make<Scene>();
    auto* layer = make<Modal>();
    layer->calls = &calls;
    layer->setTouchEnabled(true);
    auto* child = make<Child>();
    child->calls = &calls;
    layer->addChild(child);
    scene->addChild(layer);
    Director::shared()->runWithScene(scene);
    driver.tap(1, 1);
    // The layer claims the touch, yet the child appears first. Under the newest-first rule this
    // means the layer registers before its children enter.
    EXPECT_EQ(calls, (Calls{"child", "layer"}));
}

TEST_F(TouchDispatch, NothingIsDispatchedWhileDispatchingIsSwitchedOff) {
    Recorder r("r", &calls);
    dispatcher->addTargetedDelegate(&r, 0, true);
    // The first tap is dropped, not stored: after switching back on, only the second one is heard.
    dispatcher->setDispatchEvents(false);
    driver.tap(1, 1);
    dispatcher->setDispatchEvents(true);
    driver.tap(1, 1);
    EXPECT_EQ(calls, (Calls{"r.began", "r.ended"}));
}
