/*
 * Actions that drive other actions: in sequence, side by side, repeated or with eased progress.
 * Each wrapper retains its inner actions from construction to destruction. Except for
 * RepeatForever, which steps its inner action with real time, update turns the wrapper's 0 to 1
 * progress into progress for the inner ones. The wrappers nest, and every run must begin with
 * startWithTarget, which resets the bookkeeping that update relies on.
 */
#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/node/node.h"

namespace engine {

// --- Sequence

Sequence::Sequence(FiniteTimeAction* first, FiniteTimeAction* second)
    : ActionInterval(first->getDuration() + second->getDuration()), actions_{first, second} {
    first->retain();
    second->retain();
    float total = first->getDuration() + second->getDuration();
    // The share of the total time taken by the first action: durations 1 and 3 give 0.25. Two zero
    // durations would divide by zero, so they get 1.
    split_ = total > 0 ? first->getDuration() / total : 1.0f;
}

Sequence::~Sequence() {
    actions_[0]->release();
    actions_[1]->release();
}

Sequence* Sequence::make(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> list(actions);
    if (list.empty()) return nullptr;
    // A lone action is paired with an empty delay, so the cast below holds.
    if (list.size() == 1) list.push_back(engine::make<DelayTime>(0.0f));
    FiniteTimeAction* chain = list[0];
    // Nests to the left: a, b, c becomes Sequence(Sequence(a, b), c).
    for (size_t i = 1; i < list.size(); ++i) chain = engine::make<Sequence>(chain, list[i]);
    return static_cast<Sequence*>(chain);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    last_ = -1;
    lastT_ = -1;
}

void Sequence::stop() {
    // Only the action that was updated last can still be running; -1 means none has started.
    if (last_ >= 0) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    int found;
    float localT;
    if (t < split_) {
        found = 0;
        localT = split_ > 0 ? t / split_ : 1.0f;
    } else {
        found = 1;
        // With a split of 0.25, t = 0.5 puts the second action at 0.25 / 0.75, a third of its way.
        // A split of 1 leaves it no time, so it goes straight to its end.
        localT = split_ < 1 ? (t - split_) / (1 - split_) : 1.0f;
    }
    if (found == 1 && last_ != 1) {
        // Finish the first action before the second starts, even if a long frame skipped its end.
        if (last_ == -1) actions_[0]->startWithTarget(target_);
        actions_[0]->update(1.0f);
        actions_[0]->stop();
    }
    // Keeps an action that has reached its end from being updated again, which would make an
    // instant one fire twice.
    if (found == last_ && lastT_ >= 1.0f) return;
    if (found != last_) actions_[found]->startWithTarget(target_);
    actions_[found]->update(localT);
    last_ = found;
    lastT_ = localT;
}

// --- Spawn

Spawn::Spawn(std::initializer_list<FiniteTimeAction*> actions) : ActionInterval(0), actions_(actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions_) {
        action->retain();
        longest = std::max(longest, action->getDuration());
    }
    duration_ = longest;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* action : actions_) action->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        float d = actions_[i]->getDuration();
        // Converts shared progress to the action's own: in a spawn lasting 4, an action lasting 2
        // is at 0.5 when t = 0.25 and ends at t = 0.5. Zero durations finish on the first update.
        float local = d > 0 ? std::min(1.0f, t * duration_ / d) : 1.0f;
        actions_[i]->update(local);
        finished_[i] = local >= 1.0f;
    }
}

// --- Repeat

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycle_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // Also keeps times_ - 1 below from wrapping around.
    if (times_ == 0) return;
    float progress = t * static_cast<float>(times_);
    // With 3 times, t = 0.5 gives progress 1.5: cycle 1, half done. At t = 1 the cap keeps cycle
    // at 2, so the last run ends at 1 instead of a fourth one starting.
    unsigned int cycle = std::min(times_ - 1, static_cast<unsigned int>(progress));
    // A long frame may cross several cycles; each is finished, stopped and restarted in turn so
    // that none is lost.
    while (cycle_ < cycle) {
        inner_->update(1.0f);
        inner_->stop();
        inner_->startWithTarget(target_);
        ++cycle_;
    }
    inner_->update(std::min(1.0f, progress - static_cast<float>(cycle)));
}

// --- RepeatForever

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) { inner_->retain(); }
RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (inner_->isDone()) {
        // Time past the end goes to the next run, so loops don't drift: 1.2 elapsed of 1.0 passes
        // on 0.2.
        float overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target_);
        inner_->step(std::max(0.0f, overshoot));
    }
}

// --- easing

EaseIn::EaseIn(ActionInterval* action, float rate) : ActionInterval(action->getDuration()), inner_(action), rate_(rate) {
    inner_->retain();
}

EaseIn::~EaseIn() { inner_->release(); }

void EaseIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseIn::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseIn::update(float t) { inner_->update(std::pow(t, rate_)); }

// Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
void EaseInOut::update(float t) {
    float doubled = t * 2;
    if (doubled < 1)
        inner_->update(0.5f * std::pow(doubled, rate_));
    else
        inner_->update(1.0f - 0.5f * std::pow(2 - doubled, rate_));
}

}  // namespace engine
