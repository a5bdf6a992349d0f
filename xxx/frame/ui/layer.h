#pragma once
#include "engine/node/layer.h"
#include "xxx/frame/scene/i_rex_callback.h"
#include "xxx/frame/scene/notification.h"
#include "xxx/frame/ui/node_util.h"

namespace xxx {

// The framework's full-screen layer, root of every scene's content. onRegister runs once it is on
// stage, onRemove just before it leaves (while still on stage). With keys on, Back asks the Java
// part's quit dialog. Made modal (setOneTouched(false, true)) it claims every touch that no
// receiver registered after it takes. A new layer is autoreleased.
class Layer : public engine::Layer, public NodeUtil, public IRexCallback, public Notification {
public:
    Layer();

    void onEnter() override;
    void onExit() override;
    // Answers a beginning touch with the swallow setting while the layer is a receiver.
    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

    void onRegister() override {}
    void onRemove() override {}

    // Back and Menu keys on or off.
    void setKeyEnabled(bool on);
    // passive false: the layer becomes a priority-0 receiver (registered while on stage) that
    // answers `swallow`; true: it lets every touch through again.
    void setOneTouched(bool passive, bool swallow);
    bool isOneTouched() const { return oneTouched; }
    void registerWithTouchDispatcher() override;

private:
    bool oneTouched = true;
    bool swallowTouches = false;
};

}  // namespace xxx
