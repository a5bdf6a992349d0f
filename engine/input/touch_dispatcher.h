#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/input/touch.h"

namespace engine {

// A touch as a host reports it: its id and its point in view pixels (origin top left).
struct TouchPoint {
    int id;
    float x;
    float y;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches to targeted delegates. A beginning touch is offered in order of priority, lowest
// first; among equal priorities the delegate added last is asked first. The first delegate whose
// touchBegan returns true owns the touch: its moves and its end go to the owner. A swallowing owner
// hides the touch from the delegates after it; a non-swallowing one lets them claim it too.
// Delegates may be added and removed during a dispatch: an added one is asked from the next touch
// event on, a removed one is not called again. Delegates that are engine objects are retained while
// registered. Touches are not dispatched while a scene transition runs. Rendering thread only.
class TouchDispatcher {
public:
    static TouchDispatcher* shared();

    // Adding a delegate that is already registered changes nothing.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(TouchDelegate* delegate) const;

    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Host entry points, points in view pixels.
    void touchesBegan(const std::vector<TouchPoint>& touches);
    void touchesMoved(const std::vector<TouchPoint>& touches);
    void touchesEnded(const std::vector<TouchPoint>& touches);
    void touchesCancelled(const std::vector<TouchPoint>& touches);
    // One of the four above, by phase.
    void dispatch(TouchPhase phase, const std::vector<TouchPoint>& touches);
    // Forgets every touch in progress (the owners are not told).
    void forgetTouches();

private:
    struct Handler {
        TouchDelegate* delegate;
        Ref* ref;  // the delegate as an engine object, or null
        int priority;
        bool swallows;
        bool removed = false;
        std::set<Touch*> claimed;
    };
    enum class Phase { Moved, Ended, Cancelled };

    TouchDispatcher() = default;
    bool dispatching() const;
    void began(const TouchPoint& point);
    void follow(const TouchPoint& point, Phase phase);
    void drop(Handler& handler);

    std::vector<std::shared_ptr<Handler>> handlers_;
    std::map<int, Touch*> touches_;
    bool dispatchEvents_ = true;
};

}  // namespace engine
