/*
 * Keeps timers and one update call-back for each target and runs them in update(): hooks first,
 * then target updates by priority, then timers. Call-backs may schedule and unschedule during a
 * pass, because removal then only sets flags and sweep() erases the flagged entries once the
 * outermost pass ends. Each entry holds one reference to its target, taken in entryFor() and given
 * up in sweep(). targets_ and targetOrder_ hold the same targets: the map finds them, the vector
 * keeps the order in which they were added.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

namespace engine {

Scheduler* Scheduler::shared() {
    static Scheduler scheduler;
    return &scheduler;
}

Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused) {
    auto it = targets_.find(target);
    if (it != targets_.end()) return it->second;
    target->retain();
    targetOrder_.push_back(target);
    TargetEntry& entry = targets_[target];
    // The paused argument counts only for a new entry; a target that already has one keeps its
    // state.
    entry.paused = paused;
    return entry;
}

void Scheduler::schedule(SelSchedule selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    for (Timer& timer : entry.timers) {
        // A removed timer may still await sweep(); it is not revived, and a fresh timer is added
        // beside it.
        if (timer.selector == selector && !timer.removed) {
            // Repeat count, delay and pause state stay as they were.
            timer.interval = interval;
            return;
        }
    }
    // A timer made during a pass carries that pass's serial and is skipped until the next one.
    // Outside a pass it gets 0, which matches no pass because update() counts up first.
    entry.timers.push_back(Timer{selector, interval, 0.0f, delay, delay > 0, repeat, 0, false,
                                 updateDepth_ > 0 ? serial_ : 0});
}

void Scheduler::unschedule(SelSchedule selector, Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Timer& timer : it->second.timers)
        if (timer.selector == selector) timer.removed = true;
    if (updateDepth_ == 0) sweep();
}

bool Scheduler::isScheduled(SelSchedule selector, Ref* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    for (const Timer& timer : it->second.timers)
        if (timer.selector == selector && !timer.removed) return true;
    return false;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback) {
    TargetEntry& entry = entryFor(target, paused);
    entry.update.priority = priority;
    entry.update.callback = std::move(callback);
    entry.update.active = true;
    // Rescheduling during a pass also costs the target its call in that pass if its turn has not
    // come yet.
    entry.update.serial = updateDepth_ > 0 ? serial_ : 0;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.update.active = false;
    if (updateDepth_ == 0) sweep();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Timer& timer : it->second.timers) timer.removed = true;
    it->second.update.active = false;
    if (updateDepth_ == 0) sweep();
}

void Scheduler::pauseTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

int Scheduler::addHook(std::function<void(float)> hook) {
    int id = nextHookId_++;
    hooks_[id] = std::move(hook);
    return id;
}

void Scheduler::removeHook(int id) { hooks_.erase(id); }

bool Scheduler::invoke(Ref* target, Timer& timer, float dt) {
    if (timer.removed) return false;
    ++timer.timesExecuted;
    // Flagged before the call: with repeat 2 the third call finds timesExecuted at 3 and retires
    // the timer, so the call-back can schedule the same selector anew.
    if (timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) timer.removed = true;
    (target->*timer.selector)(dt);
    return !timer.removed;
}

void Scheduler::runTimers(Ref* target, TargetEntry& entry, float dt) {
    for (Timer& timer : entry.timers) {
        if (timer.removed || timer.serial == serial_ || entry.paused) continue;
        timer.elapsed += dt;
        if (timer.useDelay) {
            if (timer.elapsed < timer.delay) continue;
            // With delay 0.25, interval 0.5 and dt 1.0, the delay call leaves 0.75 elapsed; one
            // interval call follows, and 0.25 carries over to the next frame.
            timer.elapsed -= timer.delay;
            timer.useDelay = false;
            if (!invoke(target, timer, timer.delay)) continue;
            if (timer.interval <= 0) {
                // The rest of the frame is discarded, so a per-frame timer is not called twice in
                // it.
                timer.elapsed = 0;
                continue;
            }
        }
        if (timer.interval <= 0) {
            timer.elapsed = 0;
            invoke(target, timer, dt);
            continue;
        }
        // Catch up when a long frame covers several intervals.
        for (int guard = 0; guard < 1000 && timer.elapsed >= timer.interval; ++guard) {
            timer.elapsed -= timer.interval;
            if (!invoke(target, timer, timer.interval) || entry.paused) break;
        }
    }
}

void Scheduler::update(float dt) {
    ++serial_;
    ++updateDepth_;

    std::vector<int> hookIds;
    // Ids are collected first because hooks may add or remove hooks: one added now first runs in
    // the next pass, and one removed before its turn is skipped.
    for (auto& hook : hooks_) hookIds.push_back(hook.first);
    for (int id : hookIds) {
        auto it = hooks_.find(id);
        if (it == hooks_.end()) continue;
        auto hook = it->second;  // a hook may remove itself
        hook(dt);
    }

    // A copy, since call-backs may add targets during the pass. Its pointers stay valid because
    // sweep(), which gives up the references, waits for the pass to end.
    std::vector<Ref*> order = targetOrder_;
    std::vector<std::pair<int, Ref*>> updates;
    for (Ref* target : order) {
        auto it = targets_.find(target);
        if (it != targets_.end() && it->second.update.active) updates.push_back({it->second.update.priority, target});
    }
    // Stable, so priorities 0, -1, 0 run the second target first and the other two in the order
    // they were added.
    std::stable_sort(updates.begin(), updates.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    for (auto& item : updates) {
        auto it = targets_.find(item.second);
        if (it == targets_.end()) continue;
        UpdateEntry& entry = it->second.update;
        if (!entry.active || entry.serial == serial_ || it->second.paused) continue;
        auto callback = entry.callback;  // the call-back may reschedule and replace itself
        callback(dt);
    }

    for (Ref* target : order) {
        auto it = targets_.find(target);
        if (it != targets_.end()) runTimers(target, it->second, dt);
    }

    --updateDepth_;
    if (updateDepth_ == 0) sweep();
}

void Scheduler::sweep() {
    for (auto it = targetOrder_.begin(); it != targetOrder_.end();) {
        Ref* target = *it;
        TargetEntry& entry = targets_[target];
        entry.timers.remove_if([](const Timer& timer) { return timer.removed; });
        if (entry.timers.empty() && !entry.update.active) {
            targets_.erase(target);
            it = targetOrder_.erase(it);
            // Released through the pool: the target may be running the call that unscheduled it.
            target->autorelease();
        } else {
            ++it;
        }
    }
}

void Scheduler::unscheduleAll() {
    for (auto& item : targets_) {
        for (Timer& timer : item.second.timers) timer.removed = true;
        item.second.update.active = false;
    }
    if (updateDepth_ == 0) sweep();
}

}  // namespace engine
