#pragma once
#include <string>

#include "engine/base/ref.h"
#include "engine/node/node.h"

namespace xxx {

// One registration on the message bus: a member function of `target` called for a message name.
// Made with exactly one of the two selector kinds; the target is not retained.
class NotificationObserver : public engine::Ref {
public:
    NotificationObserver(engine::Ref* target, engine::SelCallFuncO selector, const char* name,
                         engine::Ref* object);
    NotificationObserver(engine::Ref* target, engine::SelCallFuncND selectorND, const char* name,
                         engine::Ref* object);

    virtual engine::Ref* getTarget() const { return target; }
    virtual engine::SelCallFuncO getSelector() const { return selector; }
    virtual const char* getName() const { return name.c_str(); }
    virtual engine::Ref* getObject() const { return object; }
    virtual engine::SelCallFuncND getSelectorND() const { return selectorND; }

    // Nothing when the target is null or the observer has no selector of that kind.
    void performSelector(engine::Ref* posted);
    void performSelectorND(engine::Node* node, void* data);

    // Set when the bus drops the observer, so a dispatch already walking past it skips it.
    void markRemoved() { removed = true; }
    bool isRemoved() const { return removed; }

private:
    engine::Ref* target;
    engine::SelCallFuncO selector = nullptr;
    std::string name;
    engine::Ref* object;
    engine::SelCallFuncND selectorND = nullptr;
    bool removed = false;
};

}  // namespace xxx
