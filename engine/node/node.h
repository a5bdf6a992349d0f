#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/scheduler.h"
#include "engine/math/affine.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace engine {

class Action;
class Renderer;

constexpr int kNoTag = -1;

// A node of the scene graph. Children are owned (retained) by their parent and drawn in order of
// z-order, equal z-orders in order of addition. Positions are in the parent's space, in design units,
// origin bottom left; rotation is in degrees, clockwise.
class Node : public Ref {
public:
    Node();
    ~Node() override;

    // --- children
    virtual void addChild(Node* child, int zOrder = 0, int tag = kNoTag);
    // cleanup: also stop the child's actions and timers (and its children's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // In drawing order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // --- geometry
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- colour (used by what the node draws)
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }

    // --- transforms
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The node's content rectangle in its parent's space.
    Rect boundingBox() const;

    // --- stage
    // Entering the stage: the node and its children become running; their timers and actions run.
    // A node without a parent may be made running by calling onEnter itself.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Leaving the stage: timers and actions pause (and stop for good on cleanup).
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and timer of the node and its children.
    virtual void cleanup();

    // --- timers
    void schedule(SelSchedule selector, float interval = 0, unsigned int repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(SelSchedule selector, float delay);
    void unschedule(SelSchedule selector);
    void unscheduleAllSelectors();
    bool isScheduled(SelSchedule selector) const;
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- drawing
    // Draws the node and its children; negative z-orders below the node itself.
    virtual void visit(Renderer* renderer);
    virtual void draw(Renderer* renderer);

protected:
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    void* userData_ = nullptr;

    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    Color3B color_;
    uint8_t opacity_ = 255;

    bool running_ = false;
    mutable bool reorderDirty_ = false;
};

// The root of a screen. Its content size is the design size.
class Scene : public Node {
public:
    Scene();
};

// The design size every layout is made for (800 × 480 by default; the director may change it).
Size designSize();
void setDesignSize(const Size& size);

}  // namespace engine
