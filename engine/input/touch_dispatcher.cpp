/*
 * Turns the host's touch points into Touch objects and routes them to the delegates that claim
 * them. A beginning point creates a Touch, stored by id in touches_, and is offered along the
 * sorted handler list; a handler that accepts keeps the pointer in its claimed set. Later points
 * find the Touch by id and reach only handlers holding that claim. Each walk uses a copy of the
 * list with shared handlers, so callbacks may change the registration while the removed flag still
 * takes effect.
 */
#include "engine/input/touch_dispatcher.h"

#include <algorithm>

#include "engine/core/director.h"

namespace engine {
namespace {

// Keeps an engine-object delegate alive across a call into it.
class CallGuard {
public:
    // Accepts null for delegates that are not engine objects and then does nothing. Copying is
    // disabled because a copy would release a reference it never took.
    explicit CallGuard(Ref* ref) : ref_(ref) {
        if (ref_) ref_->retain();
    }
    ~CallGuard() {
        if (ref_) ref_->release();
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    Ref* ref_;
};

}  // namespace

TouchDispatcher* TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return &dispatcher;
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const auto& h) { return h->delegate == delegate && !h->removed; });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate || isRegistered(delegate)) return;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->ref = dynamic_cast<Ref*>(delegate);
    if (handler->ref) handler->ref->retain();
    handler->priority = priority;
    handler->swallows = swallows;
    // Before the first handler of the same or a higher priority value: the newest is asked first.
    auto at = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const auto& h) { return h->priority >= priority; });
    // The list stays sorted by this rule. With priorities 0, 0, 5, a new 0 goes to the front and a
    // new 3 goes just before the 5; if nothing matches, the handler is appended.
    handlers_.insert(at, std::move(handler));
}

void TouchDispatcher::drop(Handler& handler) {
    if (handler.removed) return;
    // A running dispatch may still hold this handler in its snapshot, and the flag is what stops
    // it from calling the delegate. The claims go too, so touches in progress no longer reach it.
    handler.removed = true;
    handler.claimed.clear();
    if (handler.ref) handler.ref->autorelease();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if ((*it)->delegate == delegate && !(*it)->removed) {
            drop(**it);
            handlers_.erase(it);
            return;
        }
    }
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& handler : handlers_) drop(*handler);
    handlers_.clear();
}

// Checked once per batch. Points that arrive while this is false are discarded, not queued.
bool TouchDispatcher::dispatching() const {
    return dispatchEvents_ && !Director::shared()->isTransitionRunning();
}

void TouchDispatcher::forgetTouches() {
    // The claimed sets hold bare pointers, so they are emptied before the touches they point to
    // are released.
    for (auto& handler : handlers_) handler->claimed.clear();
    for (auto& item : touches_) item.second->release();
    touches_.clear();
}

void TouchDispatcher::began(const TouchPoint& point) {
    auto existing = touches_.find(point.id);
    // Cancelling at the last view point makes the previous and current locations equal, so the
    // delegate sees no movement. It also takes the old entry out of touches_ before the new touch
    // is stored under the same id.
    if (existing != touches_.end()) {
        // The host never ended this id: its old touch is cancelled first.
        follow(TouchPoint{point.id, existing->second->getLocationInView().x,
                          existing->second->getLocationInView().y},
               Phase::Cancelled);
    }
    auto* touch = new Touch(point.id);
    Point inView(point.x, point.y);
    touch->begin(inView, Director::shared()->convertToGL(inView));
    // The map takes over the reference that came with new; follow releases it when the touch ends
    // or is cancelled, forgetTouches when it is forgotten.
    touches_[point.id] = touch;

    // A second reference for the length of the loop, since a touchBegan callback may call back
    // into the dispatcher and make the map give up its own.
    touch->retain();
    std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (auto& handler : snapshot) {
        if (handler->removed) continue;
        bool claimed;
        {
            CallGuard guard(handler->ref);
            claimed = handler->delegate->touchBegan(touch);
        }
        // A delegate that removed itself inside touchBegan gets no claim even if it returned true,
        // and the touch is offered to the next handler.
        if (!claimed || handler->removed) continue;
        handler->claimed.insert(touch);
        if (handler->swallows) break;
    }
    touch->release();
}

void TouchDispatcher::follow(const TouchPoint& point, Phase phase) {
    auto found = touches_.find(point.id);
    if (found == touches_.end()) return;
    Touch* touch = found->second;
    Point inView(point.x, point.y);
    touch->moveTo(inView, Director::shared()->convertToGL(inView));
    // A finished touch leaves the map before the callbacks run, so its id is already free, while
    // the map's reference lives on until the release at the end.
    if (phase != Phase::Moved) touches_.erase(found);

    std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (auto& handler : snapshot) {
        if (handler->removed || !handler->claimed.count(touch)) continue;
        // The claim is erased before the call so that no bare pointer to the touch is left in the
        // set once it is released.
        if (phase != Phase::Moved) handler->claimed.erase(touch);
        {
            CallGuard guard(handler->ref);
            if (phase == Phase::Moved) handler->delegate->touchMoved(touch);
            if (phase == Phase::Ended) handler->delegate->touchEnded(touch);
            if (phase == Phase::Cancelled) handler->delegate->touchCancelled(touch);
        }
    }
    if (phase != Phase::Moved) touch->release();
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& touches) {
    if (!dispatching()) return;
    for (const TouchPoint& point : touches) began(point);
}

void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& touches) {
    if (!dispatching()) return;
    for (const TouchPoint& point : touches) follow(point, Phase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& touches) {
    if (!dispatching()) return;
    for (const TouchPoint& point : touches) follow(point, Phase::Ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& touches) {
    if (!dispatching()) return;
    for (const TouchPoint& point : touches) follow(point, Phase::Cancelled);
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchPoint>& touches) {
    switch (phase) {
        case TouchPhase::Began:
            touchesBegan(touches);
            break;
        case TouchPhase::Moved:
            touchesMoved(touches);
            break;
        case TouchPhase::Ended:
            touchesEnded(touches);
            break;
        case TouchPhase::Cancelled:
            touchesCancelled(touches);
            break;
    }
}

}  // namespace engine
