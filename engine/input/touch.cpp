/*
 * Stores a touch's current, previous and start points, and gives delegates default callbacks that
 * claim nothing.
 */
#include "engine/input/touch.h"

namespace engine {

void Touch::begin(const Point& inView, const Point& location) {
    locationInView_ = previousInView_ = inView;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(const Point& inView, const Point& location) {
    // Saved before being overwritten: moving from x 10 to x 14 leaves previous 10 and current 14.
    previousInView_ = locationInView_;
    previous_ = location_;
    locationInView_ = inView;
    location_ = location;
}

bool TouchDelegate::touchBegan(Touch*) {
    return false;
}
void TouchDelegate::touchMoved(Touch*) {}
void TouchDelegate::touchEnded(Touch*) {}
void TouchDelegate::touchCancelled(Touch*) {}

}  // namespace engine
