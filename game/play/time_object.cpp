/*
 * Runs a countdown on a repeating scheduler callback, with `state` deciding which calls take
 * effect. Each of start, stop, pause and continue_ checks the state, posts its message, changes
 * the schedule, calls the hook and writes the new state last. A listener or hook that reads
 * getState() during the call therefore still sees the old state. The time can reach zero through
 * tick() or minusTime(), and both end in stop().
 */
#include "game/play/time_object.h"

#include <utility>

const char* const TimeObject::_MSG_TIME_START_ = "msg_time_start";
const char* const TimeObject::_MSG_TIME_STEP_ = "msg_time_step";
const char* const TimeObject::_MSG_TIME_UP_ = "msg_time_up";
const char* const TimeObject::_MSG_TIME_PAUSE_ = "msg_time_pause";
const char* const TimeObject::_MSG_TIME_CONTINUE_ = "msg_time_continue";

TimeObject::TimeObject(std::string name, float total, float step, void* data)
    : xxx::Object(std::move(name), data), total(total), remaining(total), step(step) {}

void TimeObject::onRegister() {
    start();
}

void TimeObject::onRemove() {
    unschedule(engine::sel(&TimeObject::tick));
    data_remove(getData());
}

void TimeObject::post(const char* message) {
    postNotificationND(message, this, getData());
}

void TimeObject::start() {
    if (state != 0) return;
    remaining = total;
    post(_MSG_TIME_START_);
    schedule(engine::sel(&TimeObject::tick), step);
    data_start(getData());
    state = 1;
}

void TimeObject::tick(float) {
    // Takes off the nominal step, not the measured frame time. With a total of 10 and a step of 3
    // the values are 7, 4, 1, -2, so the last one can lie below zero.
    remaining -= step;
    post(_MSG_TIME_STEP_);
    data_update(getData());
    if (remaining <= 0) stop();
}

void TimeObject::stop() {
    if (state != 1 && state != -1) return;
    post(_MSG_TIME_UP_);
    unschedule(engine::sel(&TimeObject::tick));
    data_stop(getData());
    state = 0;
}

void TimeObject::pause() {
    if (state != 1) return;
    post(_MSG_TIME_PAUSE_);
    unschedule(engine::sel(&TimeObject::tick));
    data_pause(getData());
    state = -1;
}

void TimeObject::continue_() {
    if (state != -1) return;
    post(_MSG_TIME_CONTINUE_);
    schedule(engine::sel(&TimeObject::tick), step);
    data_continue(getData());
    state = 1;
}

void TimeObject::addTime(float seconds, bool allowOverflow) {
    // With 55 of 60 left, adding 10 gives 60, or 65 when overflow is allowed.
    if (remaining + seconds > total) {
        remaining = allowOverflow ? remaining + seconds : total;
    } else {
        remaining += seconds;
    }
    post(_MSG_TIME_STEP_);
    data_addTime(getData());
}

void TimeObject::minusTime(float seconds) {
    if (remaining - seconds <= 0) {
        remaining = 0;
        stop();
        return;
    }
    remaining -= seconds;
    post(_MSG_TIME_STEP_);
    data_minusTime(getData());
}
