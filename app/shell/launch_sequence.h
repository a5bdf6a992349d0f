#pragma once
#include <vector>

namespace shell {

// One step of the launch; each is logged as "GameApplication: launch step N, WHAT" before it runs.
struct LaunchStep {
    const char* what;
    void (*run)();
};

// The launch in its order, which carries dependencies: the language decides which localised files
// the default manifest reads; the level record type must be known before the first value file is
// parsed; the layout base size is read from the default values; the bus is made with its capacity
// before anything uses it.
const std::vector<LaunchStep>& launchSteps();
void runLaunchSequence();

}  // namespace shell
