#pragma once

namespace engine {

// The engine's own random numbers (particles), apart from the C library's sequences, which belong
// to the game. Rendering thread only.
class Random {
public:
    static void seed(unsigned int value);
    // In [0, 1).
    static float next01();
    // In [lo, hi).
    static float range(float lo, float hi);
};

}  // namespace engine
