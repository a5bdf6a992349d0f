/*
 * Measures how long one step has run, against a limit and a clock shared by the whole program;
 * each object keeps just its start time.
 */
#include "engine/core/step_budget.h"

#include <chrono>

namespace engine {
namespace {

StepBudget::Clock clockSource = nullptr;
double budgetMillis = GAME_STEP_BUDGET_MS;

}  // namespace

void StepBudget::setClock(Clock clock) {
    clockSource = clock;
}

double StepBudget::now() {
    if (clockSource) return clockSource();
    using Millis = std::chrono::duration<double, std::milli>;
    return Millis(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double StepBudget::millisPerFrame() {
    return budgetMillis;
}

void StepBudget::setMillisPerFrame(double millis) {
    budgetMillis = millis;
}

StepBudget::StepBudget() : start_(now()) {}

bool StepBudget::spent() const {
    // The limit is read at each call; with 5 ms and a start of 100, the budget is spent at 105.
    return now() - start_ >= budgetMillis;
}

}  // namespace engine
