/*
 * Forwards each call to the shared notification bus. The bus is fetched anew every time and never
 * stored, so after a purge the next call reaches a fresh one, created on demand, without the
 * observers of the old.
 */
#include "xxx/frame/scene/notification.h"

#include "xxx/frame/scene/notification_center.h"

namespace xxx {

void Notification::postNotification(const char* name) {
    NotificationCenter::sharedNotifCenter()->postNotification(name);
}

void Notification::postNotification(const char* name, engine::Ref* object) {
    NotificationCenter::sharedNotifCenter()->postNotification(name, object);
}

void Notification::postNotificationND(const char* name, engine::Node* node, void* data) {
    NotificationCenter::sharedNotifCenter()->postNotificationND(name, node, data);
}

void Notification::addObserver(engine::Ref* target, engine::SelCallFuncO selector, const char* name,
                               engine::Ref* object) {
    NotificationCenter::sharedNotifCenter()->addObserver(target, selector, name, object);
}

// Shares one registration per target and name with the other overload: whichever selector kind
// comes first stays, and the later call is ignored.
void Notification::addObserver(engine::Ref* target, engine::SelCallFuncND selectorND, const char* name,
                               engine::Ref* object) {
    NotificationCenter::sharedNotifCenter()->addObserver(target, selectorND, name, object);
}

void Notification::removeObserver(engine::Ref* target, const char* name) {
    NotificationCenter::sharedNotifCenter()->removeObserver(target, name);
}

}  // namespace xxx
