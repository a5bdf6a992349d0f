#pragma once
#include <functional>
#include <string>

#include "app/host_common/script.h"

namespace engine {
class HeadlessDriver;
}

namespace web {

class WebServices;

// Runs a headless script (docs/headless-script.md) inside the page, a few frames at a time, so the
// browser gets its main loop back between them. Each step does exactly the frames it does in the
// desktop host's headless run, on the same fixed step; the page only decides how many of those
// frames run per animation frame. Each step is logged ("Script: line N: STEP").
class ScriptPlayer {
public:
    // Screenshots are saved under `outDir` in the page's file system and handed to `published`.
    using Published = std::function<void(const std::string& file, const std::string& path)>;

    ScriptPlayer(engine::HeadlessDriver& driver, WebServices& services, desktop::Script script,
                 std::string outDir, Published published);

    // The first step of `script` the page cannot do, as "line N: STEP: why"; "" when it can do all.
    // A player given such a script ends at once with this failure, before its first step.
    static std::string refusal(const desktop::Script& script);

    // Runs steps until `frames` frames were stepped or the script ended.
    void advance(int frames);
    bool finished() const { return finished_; }
    bool passed() const { return finished_ && failure_.empty(); }
    // The failing step and why; empty while running and when every step passed.
    const std::string& failure() const { return failure_; }

private:
    // Runs the current step as far as `frames` allows; true when it is over ("" or a failure in
    // `failure`).
    bool runStep(const desktop::ScriptStep& step, int& frames, std::string& failure);
    bool waitUntil(const std::function<bool()>& condition, int maxFrames, int& frames, bool& held);
    std::string screenshot(const std::string& file);
    bool logSeen(const std::string& text);
    void frame(int& frames);
    void end(const std::string& failure);

    engine::HeadlessDriver& driver_;
    WebServices& services_;
    desktop::Script script_;
    std::string outDir_;
    Published published_;
    size_t index_ = 0;
    // Frames the current step has stepped so far, and whether its first part ran.
    int stepped_ = 0;
    bool begun_ = false;
    bool announced_ = false;
    size_t logScanned_ = 0;
    bool finished_ = false;
    std::string failure_;
};

}  // namespace web
