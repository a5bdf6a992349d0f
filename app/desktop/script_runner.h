#pragma once
#include <string>

#include "app/host_common/script.h"
#include "engine/input/touch_dispatcher.h"

namespace engine {
class HeadlessDriver;
}

namespace desktop {

class DesktopServices;
class HostOverlay;

// What the quit dialog answers in a headless run: "stay" unless the script said otherwise; with
// `ask` the host's own quit question is shown and the script's touches answer it.
struct QuitPolicy {
    bool quit = false;
    bool ask = false;
};

struct ScriptResult {
    bool ok = true;
    // The failing step and why; empty when every step passed.
    std::string failure;
};

// Runs a script's steps against the engine through the headless driver, on its fixed-step clock.
// Each step is logged ("Script: line N: STEP"); the first failing step ends the run.
class ScriptRunner {
public:
    ScriptRunner(engine::HeadlessDriver& driver, DesktopServices& services, QuitPolicy& quitPolicy,
                 std::string outDir, HostOverlay* overlay = nullptr);
    ScriptResult run(const Script& script);

private:
    // "" when the step passed, else what failed.
    std::string runStep(const ScriptStep& step);
    std::string screenshot(const std::string& file);
    // Until a line that is not the runner's own contains `text`.
    bool waitForLog(const std::string& text, int maxFrames);
    std::string outputPath(const std::string& file) const;
    // A touch for the host's overlay while it is shown, else for the game.
    void touch(engine::TouchPhase phase, float x, float y);

    engine::HeadlessDriver& driver_;
    DesktopServices& services_;
    QuitPolicy& quitPolicy_;
    std::string outDir_;
    HostOverlay* overlay_;
};

}  // namespace desktop
