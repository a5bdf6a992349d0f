/*
 * Tests a KaThread that calls a work or wait method on one target and then an optional end method
 * on another. While it is pending it can be found in GameModel under its name, and its
 * disappearance from there marks the finish. The tests step frames by hand and read the counters
 * that WorkNode keeps.
 */
#include "xxx/frame/res/ka_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "worker_fixture.h"
#include "xxx/frame/scene/game_model.h"

using resources_test::KaThreadTest;
using resources_test::WorkNode;
using xxx::GameModel;
using xxx::KaThread;

// A wait is asked until its condition holds; the end step follows on a later frame, on the
// rendering thread, once; both targets are held until then.
TEST_F(KaThreadTest, WaitEndsOnTheRenderingThreadOnceItsConditionHolds) {
    auto* node = new WorkNode();
    node->open = false;
    int data = 0;
    // The baseline for the later checks: the count must rise while the wait is pending and return
    // to this value afterwards.
    unsigned int held = node->retainCount();
    auto* wait =
        new KaThread(node, KaThread::until(&WorkNode::isOpen), &data, node, engine::sel(&WorkNode::end));
    // Copied before start(), so that the later lookups need the name alone and not the wait
    // object.
    std::string name = wait->xxx::Object::getName();
    wait->start();
    // More than one ask shows that the condition is polled again after a refusal.
    ASSERT_TRUE(stepUntil([&] { return node->asks.load() > 1; }));
    driver.step(5);
    EXPECT_EQ(node->ends, 0);
    EXPECT_FALSE(node->worked);
    EXPECT_GT(node->retainCount(), held);
    EXPECT_NE(GameModel::getInstance()->getObject(name), nullptr);
    node->open = true;
    ASSERT_TRUE(stepUntil([&] { return node->ends > 0; }));
    EXPECT_TRUE(node->workedBeforeEnd);
    EXPECT_EQ(node->endThread, std::this_thread::get_id());
    EXPECT_EQ(node->workData, &data);
    EXPECT_EQ(node->endData, &data);
    EXPECT_EQ(GameModel::getInstance()->getObject(name), nullptr);
    // Sampled after the end step; five more frames must add neither an ask nor a second end.
    int asks = node->asks.load();
    driver.step(5);
    EXPECT_EQ(node->ends, 1);
    EXPECT_EQ(node->asks.load(), asks);
    EXPECT_EQ(node->retainCount(), held);
    node->release();
}

TEST_F(KaThreadTest, WithoutEndOnlyLeaves) {
    auto* node = new WorkNode();
    unsigned int held = node->retainCount();
    // With no end step to observe, the test waits for the name to vanish from GameModel.
    auto* thread = new KaThread(node, engine::sel(&WorkNode::work), nullptr, nullptr, nullptr);
    std::string name = thread->xxx::Object::getName();
    thread->start();
    ASSERT_TRUE(stepUntil([&] { return GameModel::getInstance()->getObject(name) == nullptr; }));
    EXPECT_TRUE(node->worked);
    EXPECT_EQ(node->ends, 0);
    EXPECT_EQ(node->retainCount(), held);
    node->release();
}

// Its name taken over while it waits: it keeps asking, skips its end step and lets its targets go
// once the condition holds.
TEST_F(KaThreadTest, WaitCutOffSkipsItsEnd) {
    auto* node = new WorkNode();
    node->open = false;
    unsigned int held = node->retainCount();
    auto* wait =
        new KaThread(node, KaThread::until(&WorkNode::isOpen), nullptr, node, engine::sel(&WorkNode::end));
    std::string name = wait->xxx::Object::getName();
    wait->start();
    // Adding an object of the same name displaces the wait.
    auto* successor = new xxx::Object(name, nullptr);
    GameModel::getInstance()->addObject(successor);
    driver.step(3);
    node->open = true;
    // The end step is skipped, so the released references are the sign that the wait is over.
    ASSERT_TRUE(stepUntil([&] { return node->retainCount() == held; }));
    EXPECT_TRUE(node->worked);
    EXPECT_EQ(node->ends, 0);
    EXPECT_EQ(GameModel::getInstance()->getObject(name), successor);
    GameModel::getInstance()->removeObject(name);
    node->release();
}
