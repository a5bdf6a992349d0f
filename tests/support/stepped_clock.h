#pragma once
#include <functional>

// A clock in seconds that only the test moves, for code that reads the time through an injected
// function.
class SteppedClock {
public:
    explicit SteppedClock(double start = 1000) : now_(start) {}
    double now() const { return now_; }
    void advance(double seconds) { now_ += seconds; }
    // The clock as a function to hand to the code under test; it must not outlive the clock.
    std::function<double()> source() const {
        return [this] { return now_; };
    }

private:
    double now_;
};

// A clock in milliseconds on which every reading takes one millisecond: stepped work measured by
// it does the same amount each frame whatever the machine's speed.
inline double tickingMillis() {
    static double ticks = 0;
    return ticks++;
}
