#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/action.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace engine {

// --- composition

// Runs its actions one after the other. Build it with Sequence::make({a, b, c}).
class Sequence : public ActionInterval {
public:
    Sequence(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;
    static Sequence* make(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* actions_[2];
    float split_;
    int last_ = -1;
    float lastT_ = -1;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;  // an action that reached its end is not updated again
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    Repeat(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* inner_;
    unsigned int times_;
    unsigned int cycle_ = 0;
};

// Runs an interval action again and again; never done.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    ActionInterval* inner_;
};

// Eases the progress of an inner action: t^rate.
class EaseIn : public ActionInterval {
public:
    EaseIn(ActionInterval* action, float rate);
    ~EaseIn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ActionInterval* inner_;
    float rate_;
};

// Eases in over the first half and out over the second.
class EaseInOut : public EaseIn {
public:
    using EaseIn::EaseIn;
    void update(float t) override;
};

// --- changes to a node over time

class MoveBy : public ActionInterval {
public:
    MoveBy(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta_;
    Point start_;
};

class MoveTo : public MoveBy {
public:
    MoveTo(float duration, const Point& position);
    void startWithTarget(Node* target) override;

private:
    Point end_;
};

class ScaleTo : public ActionInterval {
public:
    ScaleTo(float duration, float scale);
    ScaleTo(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    using ScaleTo::ScaleTo;
    void startWithTarget(Node* target) override;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_;
    float start_ = 0;
};

class JumpBy : public ActionInterval {
public:
    JumpBy(float duration, const Point& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta_;
    float height_;
    int jumps_;
    Point start_;
};

class JumpTo : public JumpBy {
public:
    JumpTo(float duration, const Point& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Point end_;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    TintTo(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// --- instant actions

// Calls a member function of `target` (which it retains): no argument, the node running the
// action, or the node and a data pointer.
class CallFunc : public ActionInstant {
public:
    CallFunc(Ref* target, SelCallFunc selector);
    ~CallFunc() override;
    void update(float t) override;

private:
    Ref* selectorTarget_;
    SelCallFunc selector_;
};

class CallFuncN : public ActionInstant {
public:
    CallFuncN(Ref* target, SelCallFuncN selector);
    ~CallFuncN() override;
    void update(float t) override;

private:
    Ref* selectorTarget_;
    SelCallFuncN selector_;
};

class CallFuncND : public ActionInstant {
public:
    CallFuncND(Ref* target, SelCallFuncND selector, void* data);
    ~CallFuncND() override;
    void update(float t) override;

private:
    Ref* selectorTarget_;
    SelCallFuncND selector_;
    void* data_;
};

// Calls a function object (handy for engine code and tests).
class CallLambda : public ActionInstant {
public:
    explicit CallLambda(std::function<void()> function) : function_(std::move(function)) {}
    void update(float t) override;

private:
    std::function<void()> function_;
};

// Removes the node running it from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
public:
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    void update(float t) override;
};

}  // namespace engine
