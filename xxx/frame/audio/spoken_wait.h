#pragma once
#include <string>

namespace xxx {

// Decides, on the engine clock, when the wait for a spoken sound (kind 0) is over: when the sound
// has stopped, or, where the sound output does not advance (a browser's suspended context, a
// blocked or missing device), once the clock has run the rest of the sound since its play position
// last moved. A sound given up that way is stopped, so it cannot start late over what follows, and
// a name with no sound behind it ends the wait at once. Nothing is counted while the sound is
// paused.
class SpokenWait {
public:
    // Allowance on top of the sound's rest, for an output that moves the position in coarse steps.
    static constexpr float kGrace = 0.5f;

    void begin(const std::string& name);
    // One frame of `dt` seconds, on the rendering thread; true once the wait is over.
    bool step(float dt);
    bool isOver() const { return over_; }

private:
    std::string name_;
    float lastPosition_ = -1;
    float stillFor_ = 0;
    bool over_ = true;
};

}  // namespace xxx
