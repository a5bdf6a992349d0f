/*
 * Keeps a list of observers and calls those whose name matches a post. Each post copies the
 * matches into a snapshot and retains them, so callbacks may add or remove observers, or purge the
 * bus, during the walk. Removal marks an observer as well as dropping it from the list, and the
 * walk checks that mark before each call.
 */
#include "xxx/frame/scene/notification_center.h"

#include <cstring>

namespace xxx {
namespace {

// A null name matches nothing, so posting or removing with null has no effect.
bool sameName(const NotificationObserver* observer, const char* name) {
    return name && std::strcmp(observer->getName(), name) == 0;
}

// Keeps the snapshot's observers alive for the walk.
struct Held {
    // An observer removed by a callback loses the list's reference; this one lets the walk still
    // read its removed mark.
    explicit Held(std::vector<NotificationObserver*> list) : observers(std::move(list)) {
        for (NotificationObserver* observer : observers) observer->retain();
    }
    ~Held() {
        for (NotificationObserver* observer : observers) observer->release();
    }
    std::vector<NotificationObserver*> observers;
};

}  // namespace

NotificationCenter* NotificationCenter::instance = nullptr;

NotificationCenter* NotificationCenter::sharedNotifCenter() {
    return sharedNotifCenter(3);
}

NotificationCenter* NotificationCenter::sharedNotifCenter(int capacity) {
    // The capacity counts only on creation. A negative one becomes 0, because cast to size_t it
    // would ask for an enormous reserve.
    if (!instance) instance = new NotificationCenter(capacity > 0 ? static_cast<size_t>(capacity) : 0);
    return instance;
}

void NotificationCenter::purgeNotifCenter() {
    NotificationCenter* old = instance;
    // Cleared first, so a request for the bus during the teardown creates a new one.
    instance = nullptr;
    if (!old) return;
    // Dropped at once, so a dispatch still walking this bus calls none of them.
    old->removeAllObservers();
    old->release();
}

void NotificationCenter::removeAllObservers() {
    std::vector<NotificationObserver*> dropped;
    // The list is already empty when the references go, so code run by a release cannot disturb
    // this loop.
    dropped.swap(observers);
    for (NotificationObserver* observer : dropped) {
        observer->markRemoved();
        observer->release();
    }
}

NotificationCenter::NotificationCenter(size_t capacity) {
    observers.reserve(capacity);
}

NotificationCenter::~NotificationCenter() {
    removeAllObservers();
}

// Neither the selector nor the object is compared, so the same target and name with another
// selector still counts as existing.
bool NotificationCenter::observerExisted(engine::Ref* target, const char* name) const {
    for (const NotificationObserver* observer : observers) {
        if (observer->getTarget() == target && sameName(observer, name)) return true;
    }
    return false;
}

void NotificationCenter::append(NotificationObserver* observer) {
    // The list takes the creation reference.
    observers.push_back(observer);
}

void NotificationCenter::addObserver(engine::Ref* target, engine::SelCallFuncO selector, const char* name,
                                     engine::Ref* object) {
    if (!name || observerExisted(target, name)) return;
    append(new NotificationObserver(target, selector, name, object));
}

void NotificationCenter::addObserver(engine::Ref* target, engine::SelCallFuncND selectorND, const char* name,
                                     engine::Ref* object) {
    if (!name || observerExisted(target, name)) return;
    append(new NotificationObserver(target, selectorND, name, object));
}

void NotificationCenter::removeObserver(engine::Ref* target, const char* name) {
    for (auto it = observers.begin(); it != observers.end(); ++it) {
        NotificationObserver* observer = *it;
        if (observer->getTarget() == target && sameName(observer, name)) {
            observers.erase(it);
            // Marked before the release, which may free the observer. One match is enough, as
            // addObserver admits no duplicates.
            observer->markRemoved();
            observer->release();
            return;
        }
    }
}

std::vector<NotificationObserver*> NotificationCenter::snapshot(const char* name) const {
    std::vector<NotificationObserver*> matching;
    for (NotificationObserver* observer : observers) {
        if (sameName(observer, name)) matching.push_back(observer);
    }
    return matching;
}

void NotificationCenter::postNotification(const char* name) {
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const char* name, engine::Ref* object) {
    // A callback may purge the bus; this reference keeps it alive until the walk ends. The inner
    // block releases the snapshot before the bus itself may go.
    retain();
    {
        Held held(snapshot(name));
        for (NotificationObserver* observer : held.observers) {
            // Checked at each step: with A, B and C listed, if A removes B, then B is skipped and
            // C is still called.
            if (!observer->isRemoved()) observer->performSelector(object);
        }
    }
    release();
}

void NotificationCenter::postNotificationND(const char* name, engine::Node* node, void* data) {
    retain();
    {
        Held held(snapshot(name));
        for (NotificationObserver* observer : held.observers) {
            if (!observer->isRemoved()) observer->performSelectorND(node, data);
        }
    }
    release();
}

}  // namespace xxx
