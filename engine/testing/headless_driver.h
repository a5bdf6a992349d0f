#pragma once
#include <functional>

namespace engine {

// Drives the engine without a window: frames advance by a fixed step of stepped (not real) time.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float dt = 1.0f / 60);
    ~HeadlessDriver();

    float dt() const { return dt_; }
    void step(int frames = 1);
    void stepSeconds(float seconds);
    // Steps until `condition` holds, at most `maxFrames` frames; returns whether it held.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames);

private:
    float dt_;
};

}  // namespace engine
