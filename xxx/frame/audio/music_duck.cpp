/*
 * Keeps the cut in decibels, moves it at a steady rate each step, and converts it to a linear
 * gain.
 */
#include "xxx/frame/audio/music_duck.h"

#include <algorithm>
#include <cmath>

namespace xxx {

float MusicDuck::step(float dt, bool lineUnderWay) {
    if (dt < 0.0f) dt = 0.0f;
    if (lineUnderWay) {
        sinceLine_ = 0.0f;
        cutDb_ = std::min(kDepthDb, cutDb_ + kDepthDb * dt / kDownSeconds);
        return gain();
    }
    // Only time past the hold counts: with 0.10 s of hold left and dt 0.15, the cut shrinks by 1.5
    // dB.
    float held = std::min(dt, std::max(0.0f, kHoldSeconds - sinceLine_));
    sinceLine_ += dt;
    cutDb_ = std::max(0.0f, cutDb_ - kDepthDb * (dt - held) / kUpSeconds);
    return gain();
}

float MusicDuck::gain() const {
    return std::pow(10.0f, -cutDb_ / 20.0f);
}

}  // namespace xxx
