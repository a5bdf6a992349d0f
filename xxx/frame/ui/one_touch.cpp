/*
 * Adapts engine touches to points: the Touch overloads convert the location and forward to the
 * virtual Point overloads, which a subclass overrides to react. The oneTouched flag mirrors the
 * registration, so adding to and removing from the dispatcher stay paired.
 */
#include "xxx/frame/ui/one_touch.h"

#include "engine/core/director.h"
#include "engine/input/touch_dispatcher.h"

namespace xxx {

void OneTouch::setOneTouched(bool on, int priority, bool swallow) {
    // Acts only on a change of state; to give a registered receiver another priority, unregister
    // it first and then register it again.
    if (oneTouched && !on) {
        engine::TouchDispatcher::shared()->removeDelegate(this);
        oneTouched = false;
    } else if (!oneTouched && on) {
        engine::TouchDispatcher::shared()->addTargetedDelegate(this, priority, swallow);
        oneTouched = true;
    }
}

engine::Point OneTouch::layoutPoint(engine::Touch* touch) {
    return engine::Director::shared()->convertToGL(touch->getLocationInView());
}

bool OneTouch::touchBegan(engine::Touch* touch) {
    return touchBegan(layoutPoint(touch));
}

void OneTouch::touchMoved(engine::Touch* touch) {
    touchMoved(layoutPoint(touch));
}

void OneTouch::touchEnded(engine::Touch* touch) {
    touchEnded(layoutPoint(touch));
}

bool OneTouch::touchBegan(const engine::Point&) {
    return false;
}

void OneTouch::touchMoved(const engine::Point&) {}

void OneTouch::touchEnded(const engine::Point&) {}

bool OneTouch::isTouched(engine::Node* node, const engine::Point& point) {
    // A null node counts as not touched.
    return node && node->boundingBox().containsPoint(point);
}

}  // namespace xxx
