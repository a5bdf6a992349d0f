/*
 * Draws pseudo-random numbers from 32-bit xorshift states: one shared by Random, and one inside
 * each RandomStream. Taking a stream advances the shared state once; the stream then runs alone.
 */
#include "engine/platform/random.h"

#include <cstdint>

namespace engine {
namespace {

// xorshift32: small, fast and the same sequence on every platform.
uint32_t& stateWord() {
    static uint32_t word = 0x9e3779b9u;
    return word;
}

uint32_t advance(uint32_t& x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

uint32_t nextWord() {
    return advance(stateWord());
}

float unitFloat(uint32_t word) {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216, below 1.
    return static_cast<float>(word >> 8) / 16777216.0f;
}

}  // namespace

RandomStream::RandomStream(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

float RandomStream::next01() {
    return unitFloat(advance(state_));
}

float RandomStream::range(float lo, float hi) {
    return lo + (hi - lo) * next01();
}

RandomStream Random::stream() {
    return RandomStream(nextWord());
}

void Random::seed(unsigned int value) {
    // Zero is replaced because xorshift would return zero for ever.
    stateWord() = value ? value : 0x9e3779b9u;
}

float Random::next01() {
    return unitFloat(nextWord());
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * next01();
}

}  // namespace engine
