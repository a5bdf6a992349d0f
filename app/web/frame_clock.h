#pragma once

namespace web {

// Turns the browser's animation-frame times (milliseconds) into engine frames.
class FrameClock {
public:
    // Longest step one frame may take: after a hidden tab, a stalled page or a slow frame the game
    // moves on by this much, not by the whole gap.
    static constexpr double kMaxStepSeconds = 0.1;
    // Fixed steps of the script mode, and how many of them one animation frame may catch up.
    static constexpr double kFixedStepSeconds = 1.0 / 60;
    static constexpr int kMaxFixedSteps = 4;

    // The real elapsed time since the last call, clamped to kMaxStepSeconds; 0 at the first call.
    double elapsed(double nowMillis);
    // Fixed steps due since the last call (script mode): as many as the real time allows, at most
    // kMaxFixedSteps; the first call gives one.
    int fixedStepsDue(double nowMillis);
    // Steps run outside the real-time pacing until `nowMillis`: the next fixedStepsDue counts the
    // real time from there only.
    void steppedUntil(double nowMillis);

private:
    double last_ = -1;
    double pendingSteps_ = 0;
};

}  // namespace web
