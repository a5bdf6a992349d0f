#pragma once
#include <string>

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

    // Logs "Scene: NAME" when the scene on stage is another than at the last call (the window's
    // tests click once the screen they wait for is there).
    void noteScene();

private:
    std::string scene_;
};

}  // namespace desktop
