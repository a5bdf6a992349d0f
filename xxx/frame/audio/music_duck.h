#pragma once

namespace xxx {

// The music's gain under spoken lines: down by kDepthDb while a line plays or is about to, back to
// full kHoldSeconds after the last one, each way in a ramp even in decibels, so the music neither
// jumps nor pumps between lines that follow each other.
class MusicDuck {
public:
    static constexpr float kDepthDb = 15.0f;
    static constexpr float kDownSeconds = 0.25f;
    static constexpr float kHoldSeconds = 0.15f;
    static constexpr float kUpSeconds = 0.5f;

    // Advances by dt seconds with or without a line under way; the gain to apply (0..1].
    float step(float dt, bool lineUnderWay);
    float gain() const;
    bool isFull() const { return cutDb_ <= 0.0f; }

private:
    float cutDb_ = 0.0f;
    float sinceLine_ = kHoldSeconds;
};

}  // namespace xxx
