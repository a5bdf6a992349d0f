/*
 * Drives a countdown through simulated seconds and checks the messages it posts, its state number
 * and the time it has left. The fixture's bus log listens before a test registers a countdown with
 * the game model, so the start message that registration brings is the first entry. Countdowns
 * kept out of the model are called directly and released by the test that made them.
 */
#include "game/play/time_object.h"

#include <gtest/gtest.h>

#include "play_environment.h"
#include "xxx/frame/scene/game_model.h"

namespace play_test {
namespace {

const std::vector<const char*> kCountdownMessages = {
    TimeObject::_MSG_TIME_START_, TimeObject::_MSG_TIME_STEP_, TimeObject::_MSG_TIME_UP_,
    TimeObject::_MSG_TIME_PAUSE_, TimeObject::_MSG_TIME_CONTINUE_};

class CountdownTest : public PlayTest {
protected:
    TimeObject* registerCountdown(float total) {
        // The third argument is the step length in seconds; the tests below expect one step
        // message for each.
        auto* countdown = new TimeObject("TimeObject", total, 1.0f, nullptr);
        xxx::GameModel::getInstance()->addObject(countdown);
        return countdown;
    }
    BusLog bus{kCountdownMessages};
};

TEST_F(CountdownTest, TwentySecondsStartThenTwentyStepsThenTimeUp) {
    TimeObject* countdown = registerCountdown(20);
    ASSERT_EQ(bus.names(), std::vector<std::string>{"msg_time_start"});
    EXPECT_EQ(countdown->getState(), 1);

    // Half a second more than the total leaves room for frame rounding on the last step.
    stepSeconds(20.5f);
    ASSERT_EQ(bus.count("msg_time_step"), 20);
    // One start, 20 steps and one time-up make 22. Index 0 is the start, so step i sits at index i
    // in the loop below.
    ASSERT_EQ(bus.messages.size(), 22u);
    for (int i = 1; i <= 20; ++i) {
        const Message& step = bus.messages[static_cast<size_t>(i)];
        EXPECT_EQ(step.name, "msg_time_step");
        EXPECT_NEAR(step.at, static_cast<float>(i), 0.05f) << "step " << i;
        EXPECT_FLOAT_EQ(step.timeLeft, 20.0f - static_cast<float>(i));
    }
    const Message& up = bus.messages.back();
    EXPECT_EQ(up.name, "msg_time_up");
    // Time-up carries the same time as step 20, so both are posted in one frame.
    EXPECT_FLOAT_EQ(up.at, bus.messages[20].at);
    EXPECT_EQ(countdown->getState(), 0);

    stepSeconds(3);
    EXPECT_EQ(bus.messages.size(), 22u) << "a stopped countdown stays quiet";
}

TEST_F(CountdownTest, ContinueRestartsTheTickFromZero) {
    TimeObject* countdown = registerCountdown(20);
    // 2.7 s gives two steps and 0.7 s of a third. If that part were kept, 0.9 s after continuing
    // would already bring step 3; it comes only after a full second.
    stepSeconds(2.7f);
    ASSERT_EQ(bus.count("msg_time_step"), 2);
    countdown->pause();
    EXPECT_EQ(countdown->getState(), -1);
    stepSeconds(5);
    EXPECT_EQ(bus.count("msg_time_step"), 2) << "no ticks while paused";

    const float continuedAt = now();
    countdown->continue_();
    EXPECT_EQ(countdown->getState(), 1);
    stepSeconds(0.9f);
    EXPECT_EQ(bus.count("msg_time_step"), 2) << "the part of a step before the pause is not kept";
    stepSeconds(0.2f);
    ASSERT_EQ(bus.count("msg_time_step"), 3);
    EXPECT_NEAR(bus.messages.back().at - continuedAt, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(countdown->getTime(), 17);
    EXPECT_EQ(bus.count("msg_time_pause"), 1);
    EXPECT_EQ(bus.count("msg_time_continue"), 1);
}

TEST_F(CountdownTest, CallsOutsideTheirStatesDoNothing) {
    auto* idle = new TimeObject("idle", 20, 1.0f, nullptr);
    idle->pause();
    idle->stop();
    idle->continue_();
    EXPECT_EQ(idle->getState(), 0);
    EXPECT_TRUE(bus.messages.empty());
    idle->release();

    TimeObject* countdown = registerCountdown(20);
    countdown->continue_();
    countdown->start();
    EXPECT_EQ(bus.names(), std::vector<std::string>{"msg_time_start"});
    EXPECT_EQ(countdown->getState(), 1);
}

TEST_F(CountdownTest, AddAndMinusTime) {
    struct Case {
        float left;
        float added;
        bool overflow;
        float expected;
    };
    // minusTime() first brings the time down to `left`. 18 + 5 then stops at the total of 20,
    // unless overflow is allowed, which gives 23.
    for (const Case& c : {Case{18, 5, false, 20}, Case{18, 5, true, 23}, Case{10, 5, false, 15}}) {
        auto* countdown = new TimeObject("unregistered", 20, 1.0f, nullptr);
        countdown->minusTime(20 - c.left);
        countdown->addTime(c.added, c.overflow);
        EXPECT_FLOAT_EQ(countdown->getTime(), c.expected) << c.left << " + " << c.added;
        countdown->release();
    }

    // Cleared so that the counts below cover only the registered countdown.
    bus.messages.clear();
    TimeObject* countdown = registerCountdown(20);
    countdown->minusTime(8);
    EXPECT_FLOAT_EQ(countdown->getTime(), 12);
    EXPECT_EQ(bus.count("msg_time_step"), 1);
    // 12 - 30 ends at 0, not at -18, and finishes the countdown at once.
    countdown->minusTime(30);
    EXPECT_FLOAT_EQ(countdown->getTime(), 0);
    EXPECT_EQ(bus.count("msg_time_up"), 1);
    EXPECT_EQ(bus.count("msg_time_step"), 1) << "running out by minusTime posts no step";
    EXPECT_EQ(countdown->getState(), 0);
    countdown->start();
    EXPECT_FLOAT_EQ(countdown->getTime(), 20) << "a stopped countdown starts again from the total";
}

TEST_F(CountdownTest, RemovalPostsNothingAndStopsTheTick) {
    registerCountdown(3);
    stepSeconds(1.5f);
    // Counted before the removal, so a message posted by removeObject() itself would also be
    // noticed.
    const size_t seen = bus.messages.size();
    xxx::GameModel::getInstance()->removeObject("TimeObject");
    stepSeconds(5);
    EXPECT_EQ(bus.messages.size(), seen);
    EXPECT_EQ(bus.count("msg_time_up"), 0);
}

}  // namespace
}  // namespace play_test
