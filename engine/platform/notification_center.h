#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// The engine's own notifications (e.g. "event_come_to_foreground" after the drawing surface was
// re-created), separate from the framework's message bus. Targets are not retained: a target
// removes its observers before it goes. Rendering thread only.
class EngineNotificationCenter {
public:
    static EngineNotificationCenter* shared();

    // One observer per target and name; adding it again replaces the call-back.
    void addObserver(Ref* target, const std::string& name, std::function<void(Ref*)> callback);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // Calls every observer of `name` with `object` (may be null). Observers may add and remove
    // observers while it runs; removed ones are not called any more.
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        std::function<void(Ref*)> callback;
        unsigned long id;
    };
    std::vector<Observer> observers_;
    unsigned long nextId_ = 1;
};

}  // namespace engine
