#include "xxx/frame/res/ka_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "worker_fixture.h"
#include "xxx/frame/scene/game_model.h"

using resources_test::KaThreadTest;
using resources_test::WorkNode;
using xxx::GameModel;
using xxx::KaThread;

// Without threads the work runs on the main loop in the first frame after the registration, and
// the end step in the next one, as after a thread's hand-off.
TEST_F(KaThreadTest, WorkRunsInTheFirstFrameAndItsEndInTheNext) {
    auto* node = new WorkNode();
    int data = 0;
    auto* work = new KaThread(node, engine::sel(&WorkNode::work), &data, node, engine::sel(&WorkNode::end));
    std::string name = work->xxx::Object::getName();
    work->start();
    EXPECT_FALSE(node->worked);
    driver.step();
    EXPECT_TRUE(node->worked);
    EXPECT_EQ(node->workThread, std::this_thread::get_id());
    EXPECT_EQ(node->workData, &data);
    EXPECT_EQ(node->ends, 0);
    driver.step();
    EXPECT_EQ(node->ends, 1);
    EXPECT_EQ(GameModel::getInstance()->getObject(name), nullptr);
    node->release();
}

// A wait is asked once a frame, on the main loop.
TEST_F(KaThreadTest, WaitIsAskedOnceAFrame) {
    auto* node = new WorkNode();
    node->open = false;
    auto* wait =
        new KaThread(node, KaThread::until(&WorkNode::isOpen), nullptr, node, engine::sel(&WorkNode::end));
    wait->start();
    driver.step(10);
    EXPECT_EQ(node->asks.load(), 10);
    EXPECT_EQ(node->workThread, std::this_thread::get_id());
    node->open = true;
    driver.step(2);
    EXPECT_EQ(node->asks.load(), 11);
    EXPECT_EQ(node->ends, 1);
    node->release();
}
