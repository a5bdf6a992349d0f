/*
 * Plays actions on a node and checks where they leave it. A test that runs an action starts it on
 * a node of a running scene, advances time through the headless driver in chosen spans, then reads
 * the node's properties back. Compositions are judged by their total length, by when a trailing
 * callback fires and by how many actions still run. Position checks leave a small tolerance for
 * float arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

// A running node on the stage of a running scene.
struct Stage {
    // Members are initialised in this order, so the driver exists before the scene and node are
    // made, and it is destroyed last.
    HeadlessDriver driver;
    Scene* scene = make<Scene>();
    Node* node = make<Node>();
    Stage() {
        scene->addChild(node);
        Director::shared()->runWithScene(scene);
    }
};

}  // namespace

TEST(Actions, SequenceOfMovesEndsAtTheSumAfterTheSumOfDurations) {
    Stage stage;
    // Both moves are relative, so the second starts from (100, 0). Checking y at 0.25 s shows that
    // it has not begun early; at 0.75 s the sum (100, 50) is reached and the finished sequence has
    // left the node.
    stage.node->runAction(Sequence::make({make<MoveBy>(0.25f, Point(100, 0)), make<MoveBy>(0.5f, Point(0, 50))}));
    stage.driver.stepSeconds(0.25f);
    EXPECT_NEAR(stage.node->getPosition().x, 100, 0.01);
    EXPECT_NEAR(stage.node->getPosition().y, 0, 0.01);
    stage.driver.stepSeconds(0.5f);
    EXPECT_NEAR(stage.node->getPosition().x, 100, 0.01);
    EXPECT_NEAR(stage.node->getPosition().y, 50, 0.01);
    EXPECT_EQ(stage.node->numberOfRunningActions(), 0u);
}

TEST(Actions, DurationsOfCompositions) {
    // A sequence adds its parts: 0.3 + 0.2 + 0 for the instant callback gives 0.5. A spawn takes
    // the longest, max(0.3, 1.2) = 1.2; a repeat multiplies, 3 × 0.25 = 0.75; easing reshapes
    // progress but keeps the inner 0.4.
    auto* seq = Sequence::make({make<DelayTime>(0.3f), make<MoveBy>(0.2f, Point()), make<CallLambda>([] {})});
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.5f);
    // The list type is spelled out because a template parameter cannot be deduced from a bare
    // braced list.
    auto* spawn = make<Spawn>(std::initializer_list<FiniteTimeAction*>{make<DelayTime>(0.3f), make<FadeOut>(1.2f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.2f);
    EXPECT_FLOAT_EQ(make<Repeat>(make<DelayTime>(0.25f), 3)->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(make<EaseInOut>(make<ScaleTo>(0.4f, 2.0f), 2.0f)->getDuration(), 0.4f);
}

TEST(Actions, SpawnLastsAsLongAsItsLongestPart) {
    Stage stage;
    bool done = false;
    // The callback sits behind the spawn, so it marks the moment the spawn ends: not at 0.5 s,
    // when the move is done, but at 1.0 s with the fade.
    stage.node->runAction(Sequence::make(
        {make<Spawn>(std::initializer_list<FiniteTimeAction*>{make<MoveTo>(0.5f, Point(50, 0)), make<FadeTo>(1.0f, 0)}),
         make<CallLambda>([&] { done = true; })}));
    stage.driver.stepSeconds(0.5f);
    EXPECT_NEAR(stage.node->getPosition().x, 50, 0.01);
    EXPECT_FALSE(done);
    stage.driver.stepSeconds(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(stage.node->getOpacity(), 0);
}

TEST(Actions, EaseInOfRateAtHalfTime) {
    Stage stage;
    stage.node->runAction(make<EaseIn>(make<MoveBy>(1.0f, Point(1000, 0)), 3.5f));
    stage.driver.stepSeconds(0.5f);
    // Easing in raises the time fraction to the rate: 0.5^3.5 is about 0.088, so the node has
    // covered about 88 of 1000 units.
    EXPECT_NEAR(stage.node->getPosition().x, 1000 * std::pow(0.5, 3.5), 0.5);
}

TEST(Actions, EaseInOutIsSymmetric) {
    Stage stage;
    stage.node->runAction(make<EaseInOut>(make<MoveBy>(1.0f, Point(1000, 0)), 2.0f));
    stage.driver.stepSeconds(0.25f);
    // The first half is an ease-in over doubled time, scaled by a half: at 0.25 the doubled time
    // is 0.5, and 0.5 × 0.5² × 1000 = 125. At half time the curve passes through the middle, 500.
    EXPECT_NEAR(stage.node->getPosition().x, 1000 * 0.5 * std::pow(0.5, 2), 0.5);
    stage.driver.stepSeconds(0.25f);
    EXPECT_NEAR(stage.node->getPosition().x, 500, 0.5);
}

TEST(Actions, RepeatAndRepeatForever) {
    Stage stage;
    int calls = 0;
    stage.node->runAction(make<Repeat>(Sequence::make({make<DelayTime>(0.1f), make<CallLambda>([&] { ++calls; })}), 3));
    int ticks = 0;
    stage.node->runAction(make<RepeatForever>(Sequence::make({make<DelayTime>(0.2f), make<CallLambda>([&] { ++ticks; })})));
    // The finite repeat is over after 3 × 0.1 = 0.3 s and must stay at three. The endless one fits
    // five periods of 0.2 s into 1.05 s; the extra 0.05 s keeps the fifth clear of rounding.
    stage.driver.stepSeconds(1.05f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ticks, 5);
}

TEST(Actions, JumpReturnsToTheGroundAtTheEnd) {
    Stage stage;
    stage.node->runAction(make<JumpTo>(1.0f, Point(100, 0), 40, 2));
    stage.driver.stepSeconds(0.25f);
    // Two jumps in one second take 0.5 s each, so 0.25 s is the top of the first, at the full
    // height of 40.
    EXPECT_NEAR(stage.node->getPosition().y, 40, 1);
    stage.driver.stepSeconds(0.75f);
    EXPECT_NEAR(stage.node->getPosition().x, 100, 0.01);
    EXPECT_NEAR(stage.node->getPosition().y, 0, 0.01);
}

TEST(Actions, TintFadeScaleRotate) {
    Stage stage;
    stage.node->runAction(make<Spawn>(std::initializer_list<FiniteTimeAction*>{
        make<TintTo>(0.5f, Color3B(0, 100, 200)), make<FadeTo>(0.5f, 55), make<ScaleBy>(0.5f, 2.0f),
        make<RotateBy>(0.5f, 90)}));
    stage.driver.stepSeconds(0.5f);
    EXPECT_EQ(stage.node->getColor(), Color3B(0, 100, 200));
    EXPECT_EQ(stage.node->getOpacity(), 55);
    EXPECT_FLOAT_EQ(stage.node->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(stage.node->getRotation(), 90);
}

TEST(Actions, CallBacksOfEveryKindAndRemoveSelf) {
    struct Receiver : Node {
        int plain = 0;
        Node* seen = nullptr;
        void* data = nullptr;
        void onPlain() { ++plain; }
        void onNode(Node* n) { seen = n; }
        void onNodeData(Node* n, void* d) {
            seen = n;
            data = d;
        }
    };
    Stage stage;
    auto* receiver = make<Receiver>();
    stage.scene->addChild(receiver);
    int token = 7;
    // The callbacks run on the receiver, but the node they are handed is the one running the
    // sequence. The last action takes that node off the scene, which leaves the receiver as the
    // one child.
    stage.node->runAction(Sequence::make({make<CallFunc>(receiver, sel(&Receiver::onPlain)),
                                          make<CallFuncN>(receiver, sel(&Receiver::onNode)),
                                          make<CallFuncND>(receiver, sel(&Receiver::onNodeData), &token),
                                          make<RemoveSelf>()}));
    stage.driver.step(2);
    EXPECT_EQ(receiver->plain, 1);
    EXPECT_EQ(receiver->seen, stage.node);
    EXPECT_EQ(receiver->data, &token);
    EXPECT_EQ(stage.scene->getChildrenCount(), 1u);
}

TEST(Actions, StopWhenTheNodeLeavesTheStage) {
    Stage stage;
    stage.node->runAction(make<MoveBy>(1.0f, Point(100, 0)));
    stage.driver.stepSeconds(0.5f);
    // Removal drops the parent's reference, and the node is still read afterwards, so the test
    // holds its own until the final release.
    stage.node->retain();
    stage.node->removeFromParent(true);
    float x = stage.node->getPosition().x;
    stage.driver.stepSeconds(0.5f);
    EXPECT_EQ(stage.node->getPosition().x, x);
    EXPECT_EQ(stage.node->numberOfRunningActions(), 0u);
    stage.node->release();
}

TEST(Actions, AnInstantPartOfASpawnRunsOnce) {
    Stage stage;
    int calls = 0;
    // The callback has no duration while the spawn goes on for a second, so later updates of the
    // spawn must not fire it again.
    stage.node->runAction(make<Spawn>(std::initializer_list<FiniteTimeAction*>{
        make<CallLambda>([&] { ++calls; }), make<MoveBy>(1.0f, Point(10, 0))}));
    stage.driver.stepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(stage.node->getPosition().x, 10, 0.01);
}
