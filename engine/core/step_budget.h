#pragma once

namespace engine {

// The share of one frame that background work done in steps on the main loop may take (builds
// without threads). A step begins a budget, does one piece of work, and goes on with the next piece
// while the budget is not spent; the first piece always runs, so work advances on every frame.
class StepBudget {
public:
    // Milliseconds of a monotonic clock; tests set their own (null: the system's steady clock).
    using Clock = double (*)();
    static void setClock(Clock clock);
    static double now();

    // GAME_STEP_BUDGET_MS unless set otherwise.
    static double millisPerFrame();
    static void setMillisPerFrame(double millis);

    StepBudget();
    bool spent() const;

private:
    double start_;
};

}  // namespace engine
