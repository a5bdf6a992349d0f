#pragma once
#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace engine {

// One finger on the surface, from its beginning to its end. Locations are kept both in view
// pixels (origin top left, as hosts report them) and in design units (origin bottom left).
class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getLocationInView() const { return locationInView_; }
    Point getPreviousLocationInView() const { return previousInView_; }

    // Dispatcher side: the first point of the touch, then each later one.
    void begin(const Point& inView, const Point& location);
    void moveTo(const Point& inView, const Point& location);

private:
    int id_;
    Point location_, previous_, start_;
    Point locationInView_, previousInView_;
};

// Receives whole touches, one at a time: the delegate that claims a beginning touch gets its moves
// and its end. Any node (layers included) can be one; see TouchDispatcher.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // True claims the touch.
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);
};

}  // namespace engine
