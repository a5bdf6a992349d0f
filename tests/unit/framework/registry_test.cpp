/*
 * Checks when the shared registry takes over, replaces and gives up objects, judged by the order
 * in which they report callbacks and destruction. Probes write to one global list, and the driver
 * supplies the frames that fire their timers and updates. GameModel is a singleton that outlives a
 * test, so the tests see to it that the names they add are gone at the end, by removeObject() or
 * by the object removing itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/headless_driver.h"
#include "xxx/frame/scene/game_model.h"
#include "xxx/frame/scene/object.h"

using xxx::GameModel;

namespace {

// Global because destructors and scheduler callbacks write to it without access to the fixture.
std::vector<std::string> events;

// Records its registry calls and its destruction.
class Probe : public xxx::Object {
public:
    // The label tells apart two objects registered under one name, such as "first" and "second"
    // under "r2". Without one, the name is used.
    explicit Probe(const std::string& name, const std::string& label = "")
        : xxx::Object(name, nullptr), label(label.empty() ? name : label) {}
    ~Probe() override { events.push_back(label + ":destroyed"); }
    void onRegister() override {
        events.push_back(label + ":onRegister");
        // Work is scheduled on registration, so both flags must be set before addObject().
        if (removeFromTimer) schedule(engine::sel(&Probe::tick), 0.5f);
        if (removeFromUpdate) scheduleUpdate();
    }
    void onRemove() override { events.push_back(label + ":onRemove"); }
    void tick(float) {
        events.push_back(label + ":tick");
        removeSelf(0);
        // Still alive here: the scheduler holds the object while its timer runs.
        events.push_back(label + ":after removeSelf " + getName());
        // Cancels the timer from inside its own callback, after the registry has already let go of
        // the object.
        unschedule(engine::sel(&Probe::tick));
    }
    void update(float) override {
        events.push_back(label + ":update");
        removeSelf(0);
        // `label` is still read on the next line, so the object has to survive both removeSelf()
        // and this call until update() returns. The expected log puts "destroyed" last for that
        // reason.
        unscheduleUpdate();
        events.push_back(label + ":after removeSelf");
    }
    std::string label;
    bool removeFromTimer = false;
    bool removeFromUpdate = false;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    // A step is 0.25 s, so the 0.5 s timer needs more than one.
    engine::HeadlessDriver driver{0.25f};
};

}  // namespace

TEST_F(RegistryTest, ReplacementAndRemoval) {
    struct Case {
        const char* title;
        std::function<void()> run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"remove gives the reference up; a second removal does nothing",
         [] {
             // The registry takes over the creation reference: removeObject() destroys the probe
             // at once, with no frame in between, and the caller must not release it.
             GameModel::getInstance()->addObject(new Probe("r1"));
             EXPECT_NE(GameModel::getInstance()->getObject("r1"), nullptr);
             GameModel::getInstance()->removeObject("r1");
             EXPECT_EQ(GameModel::getInstance()->getObject("r1"), nullptr);
             GameModel::getInstance()->removeObject("r1");
         },
         {"r1:onRegister", "r1:onRemove", "r1:destroyed"}},
        {"a later registration under the name takes it over and releases the earlier object",
         [] {
             auto* first = new Probe("r2", "first");
             GameModel::getInstance()->addObject(first);
             auto* second = new Probe("r2", "second");
             // `first` is destroyed during this call and must not be used afterwards. It gets no
             // onRemove, and its destruction follows the onRegister of the new object.
             GameModel::getInstance()->addObject(second);
             EXPECT_EQ(GameModel::getInstance()->getObject("r2"), second);
             GameModel::getInstance()->removeObject("r2");
         },
         {"first:onRegister", "second:onRegister", "first:destroyed", "second:onRemove", "second:destroyed"}},
        {"the same object added twice registers once",
         [] {
             auto* probe = new Probe("r3");
             GameModel::getInstance()->addObject(probe);
             // Must not be handled as a takeover, which would release the very object being added.
             // No second onRegister is expected either.
             GameModel::getInstance()->addObject(probe);
             GameModel::getInstance()->removeObject("r3");
         },
         {"r3:onRegister", "r3:onRemove", "r3:destroyed"}},
        {"names differ by case",
         [] {
             GameModel::getInstance()->addObject(new Probe("Case"));
             GameModel::getInstance()->addObject(new Probe("case"));
             EXPECT_NE(GameModel::getInstance()->getObject("Case"),
                       GameModel::getInstance()->getObject("case"));
             EXPECT_EQ(GameModel::getInstance()->getObject("CASE"), nullptr);
             GameModel::getInstance()->removeObject("case");
             GameModel::getInstance()->removeObject("Case");
         },
         {"Case:onRegister", "case:onRegister", "case:onRemove", "case:destroyed", "Case:onRemove",
          "Case:destroyed"}},
        {"objects find each other by name",
         [] {
             auto* a = new Probe("ra");
             GameModel::getInstance()->addObject(a);
             GameModel::getInstance()->addObject(new Probe("rb"));
             // Looks in the same registry, so the result turns null as soon as "rb" is removed.
             EXPECT_EQ(a->getOtherObject("rb"), GameModel::getInstance()->getObject("rb"));
             GameModel::getInstance()->removeObject("rb");
             EXPECT_EQ(a->getOtherObject("rb"), nullptr);
             a->removeSelf(0);
         },
         {"ra:onRegister", "rb:onRegister", "rb:onRemove", "rb:destroyed", "ra:onRemove", "ra:destroyed"}},
    };
    for (const Case& c : cases) {
        // Cleared per case; the cases use different names and remove them, so they do not depend
        // on each other.
        events.clear();
        c.run();
        EXPECT_EQ(events, c.expected) << c.title;
    }
}

TEST_F(RegistryTest, RemovalFromTheObjectsOwnTimerAndUpdate) {
    auto* timed = new Probe("timed");
    timed->removeFromTimer = true;
    GameModel::getInstance()->addObject(timed);
    // After 0.25 s the timer is not yet due. The two steps below take it past 0.5 s.
    driver.step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"timed:onRegister"}));
    driver.step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"timed:onRegister", "timed:tick", "timed:onRemove",
                                                "timed:after removeSelf timed", "timed:destroyed"}));
    EXPECT_EQ(GameModel::getInstance()->getObject("timed"), nullptr);

    events.clear();
    auto* updated = new Probe("updated");
    updated->removeFromUpdate = true;
    GameModel::getInstance()->addObject(updated);
    // Two frames but one "updated:update" in the log: the second frame shows that no further
    // update reaches the removed object.
    driver.step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"updated:onRegister", "updated:update", "updated:onRemove",
                                                "updated:after removeSelf", "updated:destroyed"}));
}

TEST_F(RegistryTest, TakenOverObjectStopsItsTimers) {
    // The earlier "TimeObject" of a failed level still ticks when the next level registers its own.
    auto* old = new Probe("TimeObject", "old");
    old->removeFromTimer = true;
    GameModel::getInstance()->addObject(old);
    // Releases `old` although its timer is still pending, so a scheduled timer does not keep an
    // object alive. The pointer is dead from here on.
    GameModel::getInstance()->addObject(new Probe("TimeObject", "new"));
    // One second, twice the timer's interval, so a surviving timer would have put "old:tick" in
    // the log.
    driver.step(4);
    EXPECT_EQ(events, (std::vector<std::string>{"old:onRegister", "new:onRegister", "old:destroyed"}));
    ASSERT_NE(GameModel::getInstance()->getObject("TimeObject"), nullptr);
    GameModel::getInstance()->removeObject("TimeObject");
}

TEST_F(RegistryTest, AnObjectRunsItsTimersWithoutAParent) {
    auto* probe = new Probe("runner");
    // True straight after construction, before registration and without a scene, which is what
    // lets timers of registered objects fire.
    EXPECT_TRUE(probe->isRunning());
    EXPECT_EQ(probe->getData(), nullptr);
    int marker = 3;
    // The pointer comes back unchanged. `marker` is a local, which is enough because the probe is
    // gone before the test returns.
    probe->setData(&marker);
    EXPECT_EQ(probe->getData(), &marker);
    probe->removeFromTimer = true;
    GameModel::getInstance()->addObject(probe);
    driver.step(3);
    EXPECT_EQ(events.back(), "runner:destroyed");
}
