/*
 * Each constructor fills one member-function pointer and leaves the other at its null default, and
 * each perform call tests its own pointer, so using the wrong kind does nothing.
 */
#include "xxx/frame/scene/notification_observer.h"

namespace xxx {

// A null name is stored as "", because building a std::string from a null pointer is undefined.
NotificationObserver::NotificationObserver(engine::Ref* target, engine::SelCallFuncO selector,
                                           const char* name, engine::Ref* object)
    : target(target), selector(selector), name(name ? name : ""), object(object) {}

NotificationObserver::NotificationObserver(engine::Ref* target, engine::SelCallFuncND selectorND,
                                           const char* name, engine::Ref* object)
    : target(target), name(name ? name : ""), object(object), selectorND(selectorND) {}

void NotificationObserver::performSelector(engine::Ref* posted) {
    if (target && selector) (target->*selector)(posted);
}

void NotificationObserver::performSelectorND(engine::Node* node, void* data) {
    if (target && selectorND) (target->*selectorND)(node, data);
}

}  // namespace xxx
