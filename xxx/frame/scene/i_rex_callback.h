#pragma once

namespace xxx {

// The acquire and release points of scene controllers, registered objects and framework widgets:
// onRegister when the thing becomes live, onRemove when it goes.
class IRexCallback {
public:
    virtual ~IRexCallback() = default;
    virtual void onRegister() = 0;
    virtual void onRemove() = 0;
};

}  // namespace xxx
