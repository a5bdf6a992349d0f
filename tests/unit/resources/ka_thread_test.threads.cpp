#include "xxx/frame/res/ka_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "worker_fixture.h"
#include "xxx/frame/scene/game_model.h"

using resources_test::KaThreadTest;
using resources_test::WorkNode;
using xxx::GameModel;
using xxx::KaThread;

// The work runs on its own thread; the end step on a later frame, on the rendering thread, once;
// both targets are held until then.
TEST_F(KaThreadTest, EndsOnTheRenderingThreadOnce) {
    auto* node = new WorkNode();
    node->open = false;
    int data = 0;
    unsigned int held = node->retainCount();
    auto* thread = new KaThread(node, engine::sel(&WorkNode::work), &data, node, engine::sel(&WorkNode::end));
    std::string name = thread->xxx::Object::getName();
    thread->start();
    EXPECT_NE(GameModel::getInstance()->getObject(name), nullptr);
    driver.step(5);
    EXPECT_EQ(node->ends, 0);
    EXPECT_GT(node->retainCount(), held);
    node->open = true;
    ASSERT_TRUE(stepUntil([&] { return node->ends > 0; }));
    EXPECT_TRUE(node->workedBeforeEnd);
    EXPECT_NE(node->workThread, std::this_thread::get_id());
    EXPECT_EQ(node->endThread, std::this_thread::get_id());
    EXPECT_EQ(node->workData, &data);
    EXPECT_EQ(node->endData, &data);
    EXPECT_EQ(GameModel::getInstance()->getObject(name), nullptr);
    driver.step(5);
    EXPECT_EQ(node->ends, 1);
    EXPECT_EQ(node->retainCount(), held);
    node->release();
}

// Its name taken over while it works: it is kept alive for the worker, skips its end step and lets
// its targets go once the work is done.
TEST_F(KaThreadTest, CutOffWhileWorkingSkipsItsEnd) {
    auto* node = new WorkNode();
    node->open = false;
    unsigned int held = node->retainCount();
    auto* thread =
        new KaThread(node, engine::sel(&WorkNode::work), nullptr, node, engine::sel(&WorkNode::end));
    std::string name = thread->xxx::Object::getName();
    thread->start();
    auto* successor = new xxx::Object(name, nullptr);
    GameModel::getInstance()->addObject(successor);
    driver.step(3);
    node->open = true;
    ASSERT_TRUE(stepUntil([&] { return node->retainCount() == held; }));
    EXPECT_EQ(node->ends, 0);
    EXPECT_EQ(GameModel::getInstance()->getObject(name), successor);
    GameModel::getInstance()->removeObject(name);
    node->release();
}
