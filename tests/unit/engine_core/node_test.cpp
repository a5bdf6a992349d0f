/*
 * Checks the node tree: the order of children, the callbacks for entering and leaving the stage,
 * removal in the middle of a walk, and coordinate conversion. Small node subclasses override the
 * stage callbacks to record or disturb them, and pass each call on to the base class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

// Logs after the base call on entering and before it on leaving. The log is borrowed, so it must
// outlive the node.
struct Recorder : Node {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void onEnter() override {
        Node::onEnter();
        log->push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log->push_back(name + ".finished");
    }
    void onExit() override {
        log->push_back(name + ".exit");
        Node::onExit();
    }
};

}  // namespace

TEST(Node, ZOrderThenOrderOfAddition) {
    HeadlessDriver driver;
    auto* parent = make<Node>();
    Node* a = make<Node>();
    Node* b = make<Node>();
    Node* c = make<Node>();
    Node* d = make<Node>();
    parent->addChild(a, 1, 1);
    parent->addChild(b, 0, 2);
    parent->addChild(c, 1, 3);
    parent->addChild(d, -1, 4);
    std::vector<Node*> expected{d, b, a, c};
    EXPECT_EQ(parent->getChildren(), expected);
    // The z order stays 1, yet the call is not without effect: the node moves behind its equals,
    // so a now comes after c.
    parent->reorderChild(a, 1);
    expected = {d, b, c, a};
    EXPECT_EQ(parent->getChildren(), expected);
    EXPECT_EQ(parent->getChildByTag(3), c);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST(Node, StageCallBacksReachChildrenAddedLater) {
    std::vector<std::string> log;  // outlives the driver, whose reset still reports the exits
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    scene->addChild(make<Recorder>(&log, "a"));
    Director::shared()->runWithScene(scene);
    // The scene is already running, so adding b has to deliver both callbacks at once; no frame is
    // stepped before the log is compared.
    scene->addChild(make<Recorder>(&log, "b"));
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finished", "b.enter", "b.finished"}));
}

TEST(Node, RemovingASiblingDuringTheWalkIsSafe) {
    struct Remover : Node {
        Node* victim = nullptr;
        void onExit() override {
            if (victim) victim->removeFromParent(true);
            victim = nullptr;  // gone once its parent lets it go
            Node::onExit();
        }
    };
    HeadlessDriver driver;
    auto* scene = make<Scene>();
    auto* remover = make<Remover>();
    Node* victim = make<Node>();
    remover->victim = victim;
    scene->addChild(remover);
    scene->addChild(victim);
    scene->addChild(make<Node>());
    Director::shared()->runWithScene(scene);
    driver.step();
    // Called directly to start the walk over the children. The first child removes the second
    // while the walk is under way, so three children become two and the walk must not touch the
    // one that left.
    scene->onExit();
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_FALSE(remover->isRunning());
}

TEST(Node, BoundingBoxAndSpaceConversionFollowAnchorScaleAndRotation) {
    HeadlessDriver driver;
    auto* parent = make<Node>();
    parent->setPosition(100, 50);
    auto* child = make<Node>();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(200, 100);
    child->setScale(2);
    parent->addChild(child);
    // The 40 × 20 node doubles to 80 × 40 around its centre at (200, 100), so the box starts at
    // (160, 80).
    Rect box = child->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 160);
    EXPECT_FLOAT_EQ(box.minY(), 80);
    EXPECT_FLOAT_EQ(box.size.width, 80);
    // (40, 20) is the far corner, (20, 10) from the anchor. Doubled and added to (200, 100) it
    // gives (240, 120), and the parent's (100, 50) makes (340, 170).
    Point world = child->convertToWorldSpace(Point(40, 20));
    EXPECT_NEAR(world.x, 340, 1e-3);
    EXPECT_NEAR(world.y, 170, 1e-3);
    child->setRotation(90);
    Point corner = child->convertToNodeSpace(child->convertToWorldSpace(Point(3, 4)));
    EXPECT_NEAR(corner.x, 3, 1e-3);
    EXPECT_NEAR(corner.y, 4, 1e-3);
    // A quarter turn swaps the sides, so the width is now the scaled height, 2 × 20 = 40.
    EXPECT_NEAR(child->boundingBox().size.width, 40, 1e-3);
}
