/*
 * Runs short scripts against the shared notification bus and compares the deliveries, in order,
 * with an expected list. Listeners write a line into one log when they are called, and some also
 * run an action that changes the bus in the middle of a delivery. The table-driven tests call
 * SetUp() themselves before each case, because the framework runs it once per test and not once
 * per row. The bus is looked up again for each use, so no pointer is left over after a purge.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/node/node.h"
#include "xxx/frame/scene/notification.h"
#include "xxx/frame/scene/notification_center.h"

using xxx::NotificationCenter;

namespace {

// One log for all listeners, so the order of calls between different targets can be seen.
std::vector<std::string> calls;

// An observer target that records every delivery as "<name>.<kind>(<argument>)".
class Listener : public engine::Ref, public xxx::Notification {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}
    void onPlain(engine::Ref* object) { calls.push_back(name + ".plain(" + describe(object) + ")"); }
    void onOther(engine::Ref* object) { calls.push_back(name + ".other(" + describe(object) + ")"); }
    void onND(engine::Node* node, void* data) {
        // The data pointer has to lead to a std::string. Null data leaves the second part empty,
        // as in "a.nd(null,)".
        calls.push_back(name + ".nd(" + describe(node) + "," +
                        (data ? *static_cast<std::string*>(data) : "") + ")");
    }
    // Actions run during a delivery.
    void onAct(engine::Ref* object) {
        // Logged before the action runs, so deliveries caused by the action come after this line.
        calls.push_back(name + ".act(" + describe(object) + ")");
        if (action) action();
    }
    // Gives "null" for no object, the name for a Listener and "?" for another kind of object.
    static std::string describe(engine::Ref* object) {
        if (!object) return "null";
        auto* named = dynamic_cast<Listener*>(object);
        return named ? named->name : "?";
    }
    std::string name;
    std::function<void()> action;
};

// The members are public because the cases reach them through a BusTest reference; from a test's
// own derived class, C++ would refuse protected access that way.
class BusTest : public ::testing::Test {
public:
    void SetUp() override {
        // Drops observers left on the shared bus, so each case starts with an empty one.
        NotificationCenter::purgeNotifCenter();
        calls.clear();
    }
    void TearDown() override { NotificationCenter::purgeNotifCenter(); }
    NotificationCenter* bus() { return NotificationCenter::sharedNotifCenter(100); }
    // They belong to the fixture and are destroyed after TearDown(), so the bus is purged while
    // its targets still exist.
    Listener a{"a"}, b{"b"}, c{"c"}, payload{"payload"};
};

}  // namespace

TEST_F(BusTest, DeliveryOrderDuplicatesAndRemoval) {
    struct Case {
        const char* title;
        std::function<void(BusTest&)> run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"two targets of one name, in registration order",
         [](BusTest& t) {
             // b is registered before a, so the result cannot be mistaken for alphabetical order.
             // c listens to another name and stays silent.
             t.bus()->addObserver(&t.b, engine::sel(&Listener::onPlain), "m", nullptr);
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onPlain), "m", nullptr);
             t.bus()->addObserver(&t.c, engine::sel(&Listener::onPlain), "other", nullptr);
             t.bus()->postNotification("m", &t.payload);
         },
         {"b.plain(payload)", "a.plain(payload)"}},
        {"a second registration keeps the first selector and kind",
         [](BusTest& t) {
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onPlain), "m", nullptr);
             // Target and name together identify an observer. The two later calls differ in
             // selector, and one also in kind, but neither replaces or adds anything.
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onOther), "m", nullptr);
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onND), "m", nullptr);
             t.bus()->postNotification("m");
             EXPECT_EQ(t.bus()->observerCount(), 1u);
         },
         {"a.plain(null)"}},
        {"removal by another target leaves the observer",
         [](BusTest& t) {
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onPlain), "m", nullptr);
             // Removal needs both the target and the name to match; these two calls each get one
             // wrong. Only the later call with both right silences the second post.
             t.bus()->removeObserver(&t.b, "m");
             t.bus()->removeObserver(&t.a, "other");
             t.bus()->postNotification("m");
             t.bus()->removeObserver(&t.a, "m");
             t.bus()->postNotification("m");
             EXPECT_FALSE(t.bus()->observerExisted(&t.a, "m"));
         },
         {"a.plain(null)"}},
        {"the posted object reaches observers registered with another object",
         [](BusTest& t) {
             // The object given at registration is neither a filter nor a substitute: the handler
             // receives what was posted.
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onPlain), "m", &t.c);
             t.bus()->postNotification("m", &t.payload);
         },
         {"a.plain(payload)"}},
        {"a null target stays registered and is skipped",
         [](BusTest& t) {
             // The entry without a target counts as existing, and the walk steps over it and still
             // reaches a.
             t.bus()->addObserver(nullptr, engine::sel(&Listener::onPlain), "m", nullptr);
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onPlain), "m", nullptr);
             t.bus()->postNotification("m");
             EXPECT_TRUE(t.bus()->observerExisted(nullptr, "m"));
         },
         {"a.plain(null)"}},
        {"node-and-data posts reach node-and-data observers only",
         [](BusTest& t) {
             static std::string data = "d";
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onND), "m", nullptr);
             t.bus()->addObserver(&t.b, engine::sel(&Listener::onPlain), "m", nullptr);
             // Both observers share the name "m", yet each post calls only the one registered for
             // its own kind.
             t.bus()->postNotificationND("m", nullptr, &data);
             t.bus()->postNotification("m");
         },
         {"a.nd(null,d)", "b.plain(null)"}},
        {"names compare by content, case-sensitively",
         [](BusTest& t) {
             std::string name = "msg_x";
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onPlain), name.c_str(), nullptr);
             // The buffer passed at registration is overwritten, and "msg_x" is still found, so
             // the bus must have its own copy of the name.
             name = "changed";
             t.bus()->postNotification("msg_x");
             t.bus()->postNotification("MSG_X");
         },
         {"a.plain(null)"}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.run(*this);
        EXPECT_EQ(calls, c.expected) << c.title;
    }
}

TEST_F(BusTest, ChangesDuringADispatch) {
    struct Case {
        const char* title;
        std::function<void(BusTest&)> arrange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"an observer removed by an earlier handler is skipped",
         [](BusTest& t) {
             // The captured reference stands for the fixture, which is still there when the action
             // runs later. b goes while a is being called; the walk must leave it out and still
             // reach c.
             t.a.action = [&t] { t.bus()->removeObserver(&t.b, "m"); };
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onAct), "m", nullptr);
             t.bus()->addObserver(&t.b, engine::sel(&Listener::onPlain), "m", nullptr);
             t.bus()->addObserver(&t.c, engine::sel(&Listener::onPlain), "m", nullptr);
         },
         {"a.act(null)", "c.plain(null)"}},
        {"a handler removing itself",
         [](BusTest& t) {
             // Taking out the entry being called must not make the walk jump over b.
             t.a.action = [&t] { t.bus()->removeObserver(&t.a, "m"); };
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onAct), "m", nullptr);
             t.bus()->addObserver(&t.b, engine::sel(&Listener::onPlain), "m", nullptr);
         },
         {"a.act(null)", "b.plain(null)"}},
        {"an observer added during the walk waits for the next post",
         [](BusTest& t) {
             // c joins while the post is under way and is not called by it.
             t.a.action = [&t] { t.bus()->addObserver(&t.c, engine::sel(&Listener::onPlain), "m", nullptr); };
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onAct), "m", nullptr);
         },
         {"a.act(null)"}},
        {"posting another message from a handler delivers it at once",
         [](BusTest& t) {
             // The inner post is finished before the outer one moves on, so b is called between a
             // and c.
             t.a.action = [&t] { t.bus()->postNotification("inner", &t.a); };
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onAct), "m", nullptr);
             t.bus()->addObserver(&t.b, engine::sel(&Listener::onPlain), "inner", nullptr);
             t.bus()->addObserver(&t.c, engine::sel(&Listener::onPlain), "m", nullptr);
         },
         {"a.act(null)", "b.plain(a)", "c.plain(null)"}},
        {"a handler purging the whole bus",
         [](BusTest& t) {
             // The bus goes away while it is delivering. The walk has to stop there without
             // calling b.
             t.a.action = [] { NotificationCenter::purgeNotifCenter(); };
             t.bus()->addObserver(&t.a, engine::sel(&Listener::onAct), "m", nullptr);
             t.bus()->addObserver(&t.b, engine::sel(&Listener::onPlain), "m", nullptr);
         },
         {"a.act(null)"}},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp() does not reset actions, so one from the previous case would otherwise run again.
        a.action = nullptr;
        c.arrange(*this);
        bus()->postNotification("m");
        EXPECT_EQ(calls, c.expected) << c.title;
    }
    // The observer added in the third case is called from the next post on.
    SetUp();
    a.action = [this] { bus()->addObserver(&c, engine::sel(&Listener::onPlain), "m", nullptr); };
    bus()->addObserver(&a, engine::sel(&Listener::onAct), "m", nullptr);
    bus()->postNotification("m");
    // The action runs again here and tries to add c a second time; as a duplicate it is ignored,
    // so c is called once.
    bus()->postNotification("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.act(null)", "a.act(null)", "c.plain(null)"}));
}

TEST_F(BusTest, MixInForwardsToTheSharedBusAndCapacityIsKeptOnce) {
    NotificationCenter* first = NotificationCenter::sharedNotifCenter(100);
    // Later calls return the existing bus, whatever capacity they name or leave out.
    EXPECT_EQ(NotificationCenter::sharedNotifCenter(5), first);
    EXPECT_EQ(NotificationCenter::sharedNotifCenter(), first);
    // The listener used for the call is only a way in: the target is the argument b, which is why
    // c can post to it and remove it.
    a.addObserver(&b, engine::sel(&Listener::onPlain), "mix", nullptr);
    c.postNotification("mix", &payload);
    // b is registered for plain posts, so this one passes it by. The last post comes after the
    // removal, which leaves a single delivery.
    c.postNotificationND("mix", nullptr, nullptr);
    c.removeObserver(&b, "mix");
    c.postNotification("mix");
    EXPECT_EQ(calls, (std::vector<std::string>{"b.plain(payload)"}));
}
