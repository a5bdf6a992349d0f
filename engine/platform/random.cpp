#include "engine/platform/random.h"

#include <cstdint>

namespace engine {
namespace {

// xorshift32: small, fast and the same sequence on every platform.
uint32_t& stateWord() {
    static uint32_t word = 0x9e3779b9u;
    return word;
}

uint32_t nextWord() {
    uint32_t& x = stateWord();
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

}  // namespace

void Random::seed(unsigned int value) {
    stateWord() = value ? value : 0x9e3779b9u;
}

float Random::next01() {
    return static_cast<float>(nextWord() >> 8) / 16777216.0f;
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * next01();
}

}  // namespace engine
