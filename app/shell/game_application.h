#pragma once
#include "engine/core/application.h"

// The game's application object: made once, at the first surface creation, and kept until the
// process ends. It launches the game and pauses and resumes it for the system.
class GameApplication : public engine::Application {
public:
    // Brings the framework up and starts the first scene; always true.
    bool applicationDidFinishLaunching() override;
    // The activity went to the background / came back.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
