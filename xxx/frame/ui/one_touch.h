#pragma once
#include "engine/input/touch.h"
#include "engine/math/geometry.h"
#include "engine/node/node.h"

namespace xxx {

// Makes any node a single-touch receiver: registered with the engine's touch dispatcher as a
// targeted delegate, it gets each touch as a point in layout coordinates through the three point
// operations below. A cancelled touch reaches none of them.
class OneTouch : public engine::TouchDelegate {
public:
    OneTouch() = default;

    // Registers (on) or unregisters (off). Registering twice changes neither priority nor
    // swallowing; unregistering an unregistered receiver does nothing.
    void setOneTouched(bool on, int priority, bool swallow);
    bool isOneTouched() const { return oneTouched; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    // True claims the touch; the base claims nothing.
    virtual bool touchBegan(const engine::Point& point);
    virtual void touchMoved(const engine::Point& point);
    virtual void touchEnded(const engine::Point& point);

    // The node's bounding box, in its parent's space, holds the layout point (edges included).
    static bool isTouched(engine::Node* node, const engine::Point& point);

protected:
    // The touch's view location as a layout point.
    static engine::Point layoutPoint(engine::Touch* touch);

private:
    bool oneTouched = false;
};

}  // namespace xxx
