/*
 * Steps a director frame by frame through scene changes and checks the order of stage call-backs,
 * which scenes are freed, how long a transition lasts, and what pausing and touches do meanwhile.
 * Recorded scenes report into a log local to the test, which is cleared once the first scene runs
 * wherever it is compared, so that it holds the change alone. After asking for a change, the tests
 * step at least one frame before they look at the result.
 */
#include "engine/core/transition.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/node/layer.h"
#include "engine/testing/headless_driver.h"
#include "stage_recorder.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Claims whatever touch it is offered, so an unchanged count means that none reached it.
struct CountingLayer : Layer {
    int began = 0;
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
};

// Steps until the transition is over and returns the number of frames that took. The limit of 1000
// turns a transition that never ends into a wrong count instead of a hang.
int framesUntilTransitionEnds(HeadlessDriver& driver) {
    int frames = 0;
    while (Director::shared()->isTransitionRunning() && frames < 1000) {
        driver.step();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(Transition, AFadeBringsTheNewSceneInFirstAndTakesTheOldOneOffAtItsEnd) {
    Calls calls;  // outlives the driver, which ends the scenes that write into it
    HeadlessDriver driver;
    auto* a = make<RecordedScene>("A", &calls);
    Director::shared()->runWithScene(a);
    calls.clear();

    auto* b = make<RecordedScene>("B", &calls);
    Director::shared()->replaceScene(make<TransitionFade>(0.5f, b, Color3B(0, 0, 0)));
    driver.step();
    EXPECT_EQ(calls, (Calls{"B.enter"})) << "the new scene enters while the old one is still shown";
    ASSERT_TRUE(Director::shared()->isTransitionRunning());
    // The cast holds only because the assertion above has shown a transition running; afterwards
    // the running scene is an ordinary one.
    auto* transition = static_cast<TransitionScene*>(Director::shared()->getRunningScene());
    EXPECT_EQ(transition->getInScene(), b);
    EXPECT_EQ(transition->getOutScene(), a);

    driver.stepSeconds(0.25f);
    EXPECT_EQ(calls, (Calls{"B.enter"}));
    // One frame from step() and 15 from a quarter of a second make 16 of 30.
    EXPECT_NEAR(transition->getProgress(), 16.0f / 30, 1e-3);

    // 30 frames of 1/60 s in all; the switch is completed at the start of the frame after.
    EXPECT_EQ(framesUntilTransitionEnds(driver), 15);
    EXPECT_EQ(calls, (Calls{"B.enter", "A.exit", "B.finished"}));
    EXPECT_EQ(Director::shared()->getRunningScene(), b);
}

TEST(Transition, EveryKindKeepsTheStageOrderAndFreesTheOldSceneAndItself) {
    // Holds a factory, not a finished transition, because each pass needs a new one, made after
    // its driver and around its own scene.
    struct Kind {
        const char* name;
        std::function<TransitionScene*(Scene*)> make;
    };
    for (const Kind& kind :
         {Kind{"fade", [](Scene* s) { return make<TransitionFade>(0.5f, s, Color3B(255, 255, 255)); }},
          Kind{"tiles BL", [](Scene* s) { return make<TransitionFadeBL>(0.5f, s); }},
          Kind{"tiles TR", [](Scene* s) { return make<TransitionFadeTR>(0.5f, s); }},
          Kind{"zero length", [](Scene* s) { return make<TransitionFade>(0.0f, s); }}}) {
        Calls calls;  // outlives the driver, which ends the scenes that write into it
        HeadlessDriver driver;
        RecordedScene::alive = 0;
        Director::shared()->runWithScene(make<RecordedScene>("A", &calls));
        calls.clear();
        Director::shared()->replaceScene(kind.make(make<RecordedScene>("B", &calls)));
        driver.step();
        framesUntilTransitionEnds(driver);
        // One more frame lets releases that wait for a frame's end take effect, so A and the
        // transition are gone and B alone is counted. The zero-length fade has to give the same
        // three call-backs as the others.
        driver.step();
        EXPECT_EQ(calls, (Calls{"B.enter", "A.exit", "B.finished"})) << kind.name;
        EXPECT_EQ(RecordedScene::alive, 1) << kind.name;
    }
}

TEST(Transition, ASceneRequestedDuringATransitionEndsBothOfItsScenes) {
    Calls calls;  // outlives the driver, which ends the scenes that write into it
    HeadlessDriver driver;
    RecordedScene::alive = 0;
    Director::shared()->runWithScene(make<RecordedScene>("A", &calls));
    calls.clear();
    Director::shared()->replaceScene(make<TransitionFade>(0.5f, make<RecordedScene>("B", &calls)));
    // Five frames of 30: B has entered but not finished, and A has not left yet.
    driver.step(5);
    Director::shared()->replaceScene(make<RecordedScene>("C", &calls));
    driver.step();
    // Both scenes leave, the old one first, and B never reports "finished". C comes without a
    // transition, so it enters and finishes in the same frame.
    EXPECT_EQ(calls, (Calls{"B.enter", "A.exit", "B.exit", "C.enter", "C.finished"}));
    EXPECT_EQ(RecordedScene::alive, 1);
    EXPECT_FALSE(Director::shared()->isTransitionRunning());
}

TEST(Transition, ATransitionRequestedDuringATransitionStartsAfreshFromNothing) {
    Calls calls;
    HeadlessDriver driver;
    RecordedScene::alive = 0;
    Director::shared()->runWithScene(make<RecordedScene>("A", &calls));
    calls.clear();
    Director::shared()->replaceScene(make<TransitionFadeTR>(0.5f, make<RecordedScene>("B", &calls)));
    driver.step(5);
    Director::shared()->replaceScene(make<TransitionFadeBL>(0.5f, make<RecordedScene>("C", &calls)));
    driver.step();
    EXPECT_EQ(calls, (Calls{"B.enter", "A.exit", "B.exit", "C.enter"}));
    // A and B have both been ended by now, so the second transition has no outgoing scene, and
    // code that uses getOutScene() must accept null.
    EXPECT_EQ(static_cast<TransitionScene*>(Director::shared()->getRunningScene())->getOutScene(), nullptr);
    // 0.6 s is 36 frames, more than the 31 that a half-second transition needs.
    driver.stepSeconds(0.6f);
    EXPECT_EQ(calls.back(), "C.finished");
    EXPECT_EQ(RecordedScene::alive, 1);
}

TEST(Transition, APausedDirectorHoldsTheTransition) {
    Calls calls;  // outlives the driver, which ends the scenes that write into it
    HeadlessDriver driver;
    Director::shared()->runWithScene(make<RecordedScene>("A", &calls));
    Director::shared()->replaceScene(make<TransitionFadeBL>(0.5f, make<RecordedScene>("B", &calls)));
    driver.step();
    Director::shared()->pause();
    // Two seconds are 120 frames, four times the transition's length, so it would be long over if
    // pausing did not hold it.
    driver.stepSeconds(2);
    EXPECT_TRUE(Director::shared()->isTransitionRunning());
    Director::shared()->resume();
    // One of the 31 frames passed before the pause; the paused ones count for nothing and 30
    // remain.
    EXPECT_EQ(framesUntilTransitionEnds(driver), 30);
}

TEST(Transition, TouchesAreIgnoredWhileATransitionRuns) {
    HeadlessDriver driver;
    auto* oldScene = make<Scene>();
    auto* oldLayer = make<CountingLayer>();
    oldLayer->retain();  // read after its scene is gone
    oldLayer->setTouchEnabled(true);
    oldScene->addChild(oldLayer);
    Director::shared()->runWithScene(oldScene);
    // Shows that the layer does get touches normally, so the silence below comes from the
    // transition.
    driver.tap(400, 240);
    EXPECT_EQ(oldLayer->began, 1);

    auto* newScene = make<Scene>();
    auto* newLayer = make<CountingLayer>();
    newLayer->setTouchEnabled(true);
    newScene->addChild(newLayer);
    Director::shared()->replaceScene(make<TransitionFade>(0.5f, newScene));
    driver.step();
    ASSERT_TRUE(Director::shared()->isTransitionRunning());
    // One tap near the start and one 12 frames later: neither the leaving nor the arriving layer
    // may hear them.
    driver.tap(400, 240);
    driver.stepSeconds(0.2f);
    driver.tap(400, 240);
    EXPECT_EQ(oldLayer->began, 1);
    EXPECT_EQ(newLayer->began, 0);

    framesUntilTransitionEnds(driver);
    driver.tap(400, 240);
    EXPECT_EQ(oldLayer->began, 1);
    EXPECT_EQ(newLayer->began, 1);
    // Balances the retain() above, now that the count has been read for the last time.
    oldLayer->release();
}
