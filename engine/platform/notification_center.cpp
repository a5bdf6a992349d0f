/*
 * Delivers named notifications to call-backs kept in one list, in the order they were added. Each
 * new entry gets an id from a growing counter, and posting works from these ids, so the list may
 * change while call-backs run. Targets serve as keys for finding entries and are not called or
 * retained here.
 */
#include "engine/platform/notification_center.h"

#include <algorithm>

namespace engine {

EngineNotificationCenter* EngineNotificationCenter::shared() {
    static EngineNotificationCenter center;
    return &center;
}

void EngineNotificationCenter::addObserver(Ref* target, const std::string& name,
                                           std::function<void(Ref*)> callback) {
    for (Observer& observer : observers_) {
        if (observer.target == target && observer.name == name) {
            // The entry keeps its id and place, so a replacement made during a post is still
            // called if its turn has not come.
            observer.callback = std::move(callback);
            return;
        }
    }
    observers_.push_back(Observer{target, name, std::move(callback), nextId_++});
}

void EngineNotificationCenter::removeObserver(Ref* target, const std::string& name) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.target == target && o.name == name; }),
                     observers_.end());
}

void EngineNotificationCenter::removeAllObservers(Ref* target) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.target == target; }),
                     observers_.end());
}

void EngineNotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Ids are gathered before any call: iterators would break when a call-back changes the list,
    // and observers added meanwhile wait for the next post.
    std::vector<unsigned long> ids;
    for (const Observer& observer : observers_)
        if (observer.name == name) ids.push_back(observer.id);
    for (unsigned long id : ids) {
        auto it =
            std::find_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) continue;
        auto callback = it->callback;  // the call-back may remove its own observer
        callback(object);
    }
}

size_t EngineNotificationCenter::observerCount() const {
    return observers_.size();
}

}  // namespace engine
