#pragma once
#include <string>

#include "engine/node/node.h"
#include "xxx/frame/scene/i_rex_callback.h"
#include "xxx/frame/scene/notification.h"

namespace xxx {

// A named actor without a picture: an engine node that runs its timers and actions from its
// construction on, without a parent. Its creation reference goes to the registry (GameModel).
class Object : public engine::Node, public virtual IRexCallback, public Notification {
public:
    Object(std::string name, void* data);
    ~Object() override;

    // Called when the registry takes the object / lets it go.
    void onRegister() override {}
    void onRemove() override {}
    virtual void setData(void* value) { data = value; }
    virtual void* getData() const { return data; }

    std::string getName() const { return name; }
    Object* getOtherObject(const std::string& otherName);
    // Leaves the registry; shaped as a timer call-back, the delay is ignored.
    void removeSelf(float ignored = 0);

private:
    std::string name;
    void* data;
};

}  // namespace xxx
