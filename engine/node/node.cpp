/*
 * Keeps a tree of nodes in which a parent holds a reference to each child and a child points back
 * without one. Stage changes pass down the tree as call-backs, and running_ decides whether an
 * added child enters at once and whether new timers and actions start paused. Sorting is lazy:
 * adding or reordering sets reorderDirty_, and the next getChildren sorts the list. Transforms are
 * worked out on demand from the current fields, climbing the parent chain. Timers and actions are
 * held by the shared Scheduler and ActionManager, with the node as their target.
 */
#include "engine/node/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action_manager.h"

namespace engine {
namespace {

unsigned long nextOrderOfArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

Size& designSizeStorage() {
    static Size size(800, 480);
    return size;
}

// The children at the start of a walk, each kept alive until the walk ends, so a call-back may
// add or remove siblings safely. Children removed during the walk are skipped.
class ChildWalk {
public:
    // Works on a copy of the list, so a call-back that changes the parent's own vector cannot
    // invalidate the loop. A child added during the walk is not in the copy and is not visited.
    explicit ChildWalk(const std::vector<Node*>& children) : children_(children) {
        for (Node* child : children_) child->retain();
    }
    ~ChildWalk() {
        for (Node* child : children_) child->release();
    }
    template <class F>
    void forEachStillChildOf(const Node* parent, F f) {
        for (Node* child : children_)
            if (child->getParent() == parent) f(child);
    }

private:
    std::vector<Node*> children_;
};

}  // namespace

Size designSize() { return designSizeStorage(); }
void setDesignSize(const Size& size) { designSizeStorage() = size; }

Node::Node() = default;

// A child may outlive its parent when someone else holds a reference, so its parent pointer is
// cleared before the release. No exit call-backs or cleanup run from here.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// Does nothing for null or for a child that still has a parent; to move a child, remove it from
// its old parent first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->parent_) return;
    child->retain();
    child->zOrder_ = zOrder;
    if (tag != kNoTag) child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    children_.push_back(child);
    reorderDirty_ = true;
    // On a running parent the child catches up with the stage at once. It is already linked and in
    // the list, so its onEnter can use getParent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The exit call-backs and cleanup run while the child still knows its parent. The release comes
// last because it gives up the reference taken in addChild and may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Searched again: onExit may have changed the list.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    ChildWalk(children_).forEachStillChildOf(this, [this, cleanup](Node* child) { detachChild(child, cleanup); });
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// A new arrival number puts the child above its equals even when the z-order is unchanged: with A
// and B at z 0 and arrivals 1 and 2, reordering A to 0 gives it 3, so it is drawn after B.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    reorderDirty_ = true;
}

Node* Node::getChildByTag(int tag) const {
    // Untagged nodes carry kNoTag, so without this test the first untagged child would match.
    if (tag == kNoTag) return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::sortChildren() const {
    if (!reorderDirty_) return;
    auto& children = const_cast<std::vector<Node*>&>(children_);
    std::stable_sort(children.begin(), children.end(), [](const Node* l, const Node* r) {
        if (l->zOrder_ != r->zOrder_) return l->zOrder_ < r->zOrder_;
        return l->orderOfArrival_ < r->orderOfArrival_;
    });
    reorderDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::setPosition(const Point& position) { position_ = position; }
void Node::setAnchorPoint(const Point& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScaleX(float scale) { scaleX_ = scale; }
void Node::setScaleY(float scale) { scaleY_ = scale; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

// The offset makes the anchor land on the position. Size 100 × 50, anchor (0.5, 0.5), scale 2, no
// rotation, position (200, 100): the scaled anchor is (100, 50), so tx = 100 and ty = 50.
Affine Node::nodeToParentTransform() const {
    // Translate the anchor to the origin, scale, rotate (clockwise), then move to the position.
    float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    float cosR = std::cos(radians), sinR = std::sin(radians);
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    float a = cosR * scaleX_, b = sinR * scaleX_;
    float c = -sinR * scaleY_, d = cosR * scaleY_;
    float tx = position_.x - (a * ax + c * ay);
    float ty = position_.y - (b * ax + d * ay);
    return Affine::make(a, b, c, d, tx, ty);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
    // Set before the children are walked, so a child added by one of their call-backs is entered
    // by addChild; the walk's copy does not hold it.
    running_ = true;
    ChildWalk(getChildren()).forEachStillChildOf(this, [](Node* child) { child->onEnter(); });
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    ChildWalk(getChildren()).forEachStillChildOf(this, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    ChildWalk(getChildren()).forEachStillChildOf(this, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child removed by a call-back from here on gets no second
    // onExit from detachChild.
    running_ = false;
    ChildWalk(getChildren()).forEachStillChildOf(this, [](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    ChildWalk(children_).forEachStillChildOf(this, [](Node* child) { child->cleanup(); });
}

void Node::schedule(SelSchedule selector, float interval, unsigned int repeat, float delay) {
    // Off stage the timer is registered paused, and onEnter resumes it. This lets a constructor
    // schedule timers before the node is added anywhere.
    Scheduler::shared()->schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SelSchedule selector, float delay) {
    Scheduler::shared()->schedule(selector, this, 0, 0, delay, !running_);
}

void Node::unschedule(SelSchedule selector) { Scheduler::shared()->unschedule(selector, this); }

void Node::unscheduleAllSelectors() { Scheduler::shared()->unscheduleAllForTarget(this); }

bool Node::isScheduled(SelSchedule selector) const {
    return Scheduler::shared()->isScheduled(selector, const_cast<Node*>(this));
}

void Node::scheduleUpdate(int priority) {
    Scheduler::shared()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Scheduler::shared()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    Scheduler::shared()->pauseTarget(this);
    ActionManager::shared()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Scheduler::shared()->resumeTarget(this);
    ActionManager::shared()->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    ActionManager::shared()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::shared()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::shared()->removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::shared()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return ActionManager::shared()->getActionByTag(tag, const_cast<Node*>(this));
}
size_t Node::numberOfRunningActions() const {
    return ActionManager::shared()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::visit(Renderer* renderer) {
    // Hides the whole subtree, since the children are visited only from here.
    if (!visible_) return;
    std::vector<Node*> children = getChildren();
    size_t i = 0;
    // The list is sorted by z-order, so the negative ones come first and one index serves both
    // loops: with z −1, 0 and 2 the order is −1, the node itself, 0, 2.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visit(renderer);
    draw(renderer);
    for (; i < children.size(); ++i) children[i]->visit(renderer);
}

void Node::draw(Renderer*) {}

// The size is copied now; a later setDesignSize does not resize an existing scene.
Scene::Scene() { setContentSize(designSize()); }

}  // namespace engine
