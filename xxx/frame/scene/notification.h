#pragma once
#include "engine/base/ref.h"
#include "engine/node/node.h"

namespace xxx {

// Mix-in through which framework classes post and observe on the shared message bus. Holds no
// data; the members act on NotificationCenter::sharedNotifCenter().
class Notification {
public:
    void postNotification(const char* name);
    void postNotification(const char* name, engine::Ref* object);
    void postNotificationND(const char* name, engine::Node* node, void* data);
    void addObserver(engine::Ref* target, engine::SelCallFuncO selector, const char* name,
                     engine::Ref* object);
    void addObserver(engine::Ref* target, engine::SelCallFuncND selectorND, const char* name,
                     engine::Ref* object);
    void removeObserver(engine::Ref* target, const char* name);
};

}  // namespace xxx
