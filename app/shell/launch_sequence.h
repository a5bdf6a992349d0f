#pragma once

namespace shell {

// Brings the framework up and starts the first scene. Each step is logged as
// "GameApplication: launch step N, WHAT" before it runs.
void runLaunchSequence();

}  // namespace shell
