#pragma once
#include <cstdint>

namespace engine {

// A sequence of its own, started from one draw of the engine's generator: what one user draws then
// does not depend on how many numbers other users drew in between.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed);
    // In [0, 1).
    float next01();
    // In [lo, hi).
    float range(float lo, float hi);

private:
    uint32_t state_;
};

// The engine's own random numbers (particles), apart from the C library's sequences, which belong
// to the game. Rendering thread only.
class Random {
public:
    static void seed(unsigned int value);
    // In [0, 1).
    static float next01();
    // In [lo, hi).
    static float range(float lo, float hi);
    // A stream seeded with the generator's next number.
    static RandomStream stream();
};

}  // namespace engine
