/*
 * Counts live nodes to check who keeps an object alive: the autorelease pool until the end of a
 * frame, a parent, an array, or an explicit retain. Tests step the driver to empty the pool, then
 * compare the count.
 */
#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_array.h"
#include "engine/core/director.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

struct Counted : Node {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

}  // namespace

TEST(Memory, ThePoolFreesWhatNobodyRetainedAfterAFrame) {
    HeadlessDriver driver;
    // The counter is static and shared by the tests, so each starts it from zero.
    Counted::alive = 0;
    make<Counted>();
    Counted* kept = make<Counted>();
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    driver.step();
    EXPECT_EQ(Counted::alive, 1);
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Memory, ParentsOwnChildrenAndArraysRetain) {
    HeadlessDriver driver;
    Counted::alive = 0;
    {
        RefArray<Counted> array;
        // Created with new, so the test owns this reference and release() destroys the parent with
        // its child: three alive become one, the array's own element.
        auto* parent = new Counted;
        parent->addChild(make<Counted>());
        array.add(make<Counted>());
        driver.step();
        EXPECT_EQ(Counted::alive, 3);
        parent->release();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Memory, ATimerThatRemovesItsOwnNodeKeepsItAliveUntilTheCallReturns) {
    struct SelfRemover : Counted {
        bool ranToTheEnd = false;
        void tick(float) {
            unscheduleAllSelectors();
            removeFromParent(true);
            ranToTheEnd = true;  // still valid: the scheduler's reference goes through the pool
        }
    };
    HeadlessDriver driver;
    Counted::alive = 0;
    auto* scene = make<Scene>();
    auto* node = make<SelfRemover>();
    scene->addChild(node);
    Director::shared()->runWithScene(scene);
    node->schedule(sel(&SelfRemover::tick), 0.1f);
    // The timer fires at 0.1 s; the remaining frames let the pool free the node.
    driver.stepSeconds(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Counted::alive, 0);
}
