#pragma once
#include <cstddef>
#include <vector>

#include "xxx/frame/scene/notification_observer.h"

namespace xxx {

// The process-wide message bus. Observers are called synchronously, in registration order, by
// exact name. A dispatch walks a snapshot of the observers: one added meanwhile waits for the next
// post, one removed meanwhile is skipped. Rendering thread only.
class NotificationCenter : public engine::Ref {
public:
    // Created with room for 3 observers when there is none yet.
    static NotificationCenter* sharedNotifCenter();
    // Created with room for `capacity` observers when there is none yet.
    static NotificationCenter* sharedNotifCenter(int capacity);
    static void purgeNotifCenter();

    bool observerExisted(engine::Ref* target, const char* name) const;
    // A second registration of the same target and name is ignored.
    void addObserver(engine::Ref* target, engine::SelCallFuncO selector, const char* name,
                     engine::Ref* object);
    void addObserver(engine::Ref* target, engine::SelCallFuncND selectorND, const char* name,
                     engine::Ref* object);
    void removeObserver(engine::Ref* target, const char* name);

    void postNotification(const char* name);
    void postNotification(const char* name, engine::Ref* object);
    void postNotificationND(const char* name, engine::Node* node, void* data);

    size_t observerCount() const { return observers.size(); }

    ~NotificationCenter() override;

private:
    explicit NotificationCenter(size_t capacity);
    void append(NotificationObserver* observer);
    void removeAllObservers();
    std::vector<NotificationObserver*> snapshot(const char* name) const;

    // Holds one reference to each observer.
    std::vector<NotificationObserver*> observers;

    static NotificationCenter* instance;
};

}  // namespace xxx
