#pragma once
#include <climits>
#include <functional>
#include <list>
#include <map>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// Repeats for ever when passed as a timer's repeat count.
constexpr unsigned int kRepeatForever = UINT_MAX - 1;

// Timers and per-frame call-backs of engine objects, advanced once a frame on the rendering thread.
// A target is retained while it has anything scheduled, so a call-back may unschedule (and so
// release) its own target safely: the release waits until the call-back has returned.
class Scheduler {
public:
    static Scheduler* shared();

    // Runs `selector` on `target` every `interval` seconds (0: every frame), first after `delay`
    // seconds (or after `interval` when no delay is given), `repeat` + 1 times in all.
    // Scheduling a selector again updates its interval and keeps its elapsed time.
    void schedule(SelSchedule selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void unschedule(SelSchedule selector, Ref* target);
    bool isScheduled(SelSchedule selector, Ref* target) const;

    // Per-frame call of `callback` (the target's update). Lower priority runs first.
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Engine-internal per-frame hooks (actions, audio rendering, texture completions), run before
    // target updates and timers. Returns an id for removeHook.
    int addHook(std::function<void(float)> hook);
    void removeHook(int id);

    void update(float dt);
    // Drops everything (used when the engine shuts down or a test starts afresh).
    void unscheduleAll();

private:
    struct Timer {
        SelSchedule selector;
        float interval;
        float elapsed;
        float delay;
        bool useDelay;
        unsigned int repeat;
        unsigned int timesExecuted;
        bool removed;
        unsigned long serial;  // the update pass it was created in; it first runs in the next one
    };
    struct UpdateEntry {
        int priority = 0;
        std::function<void(float)> callback;
        bool active = false;
        unsigned long serial = 0;
    };
    struct TargetEntry {
        std::list<Timer> timers;
        UpdateEntry update;
        bool paused = false;
    };

    TargetEntry& entryFor(Ref* target, bool paused);
    void runTimers(Ref* target, TargetEntry& entry, float dt);
    bool invoke(Ref* target, Timer& timer, float dt);
    void sweep();

    std::map<Ref*, TargetEntry> targets_;
    std::vector<Ref*> targetOrder_;
    std::map<int, std::function<void(float)>> hooks_;
    int nextHookId_ = 1;
    int updateDepth_ = 0;
    unsigned long serial_ = 0;
};

}  // namespace engine
