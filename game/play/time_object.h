#pragma once
#include <string>

#include "xxx/frame/scene/object.h"

// The countdown of a level: a named object that takes `step` seconds off every `step` seconds and
// announces each change on the bus, with itself as node and its data pointer attached.
// States: 0 stopped (also before the start), 1 running, -1 paused. Registering it starts it;
// removing it from the registry silences it.
class TimeObject : public xxx::Object {
public:
    static const char* const _MSG_TIME_START_;
    static const char* const _MSG_TIME_STEP_;
    static const char* const _MSG_TIME_UP_;
    static const char* const _MSG_TIME_PAUSE_;
    static const char* const _MSG_TIME_CONTINUE_;

    TimeObject(std::string name, float total, float step, void* data);

    void onRegister() override;
    void onRemove() override;

    // Hooks for subclasses, each called after the matching message with the data pointer.
    virtual void data_update(void*) {}
    virtual void data_pause(void*) {}
    virtual void data_continue(void*) {}
    virtual void data_stop(void*) {}
    virtual void data_start(void*) {}
    virtual void data_addTime(void*) {}
    virtual void data_minusTime(void*) {}
    virtual void data_remove(void*) {}

    // Each acts only from the states named in its comment; otherwise nothing happens.
    // From 0: counts from the full total.
    void start();
    // From 1 or -1.
    void stop();
    // From 1.
    void pause();
    // From -1; the next tick comes a full step later.
    void continue_();
    // In any state; beyond the total only with allowOverflow.
    void addTime(float seconds, bool allowOverflow);
    // Down to 0 stops the countdown (no step message).
    void minusTime(float seconds);

    float getTime() const { return remaining; }
    int getState() const { return state; }
    float getTotal() const { return total; }

private:
    void tick(float dt);
    void post(const char* message);

    int state = 0;
    float total;
    float remaining;
    float step;
};
