#pragma once
#include "engine/input/touch.h"

namespace desktop {

// Logs where touches reach the engine ("Touch: began at (x, y)", design units), ahead of every
// other delegate and without swallowing them, so the scene still gets each touch.
class TouchProbe : public engine::TouchDelegate {
public:
    TouchProbe();
    ~TouchProbe() override;
    TouchProbe(const TouchProbe&) = delete;
    TouchProbe& operator=(const TouchProbe&) = delete;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch*) override {}
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
};

}  // namespace desktop
