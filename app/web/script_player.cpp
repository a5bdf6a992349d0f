/*
 * Plays a parsed script as a state machine that can stop in the middle of a step. The caller hands
 * advance() a budget of frames, and runStep() spends it on the current step. A step that runs out
 * of budget is entered again on the next call and goes on from the progress kept in the members.
 * Once it is over, that progress is cleared and the next step begins, until end() records the
 * result.
 */
#include "app/web/script_player.h"

#include "app/host_common/scene_name.h"
#include "app/host_common/script_messages.h"
#include "app/shell/host_calls.h"
#include "app/web/web_services.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/platform/platform.h"
#include "engine/testing/headless_driver.h"

namespace web {
namespace {

using Kind = desktop::ScriptStep::Kind;

}  // namespace

ScriptPlayer::ScriptPlayer(engine::HeadlessDriver& driver, WebServices& services, desktop::Script script,
                           std::string outDir, Published published)
    : driver_(driver),
      services_(services),
      script_(std::move(script)),
      outDir_(std::move(outDir)),
      published_(std::move(published)) {
    // Reads the member, because the parameter `script` was moved from above. Ending here makes
    // every later advance() do nothing.
    std::string refused = refusal(script_);
    if (!refused.empty()) end(refused);
}

std::string ScriptPlayer::refusal(const desktop::Script& script) {
    for (const desktop::ScriptStep& step : script.steps) {
        // The desktop draws a question of its own in its window; a page never quits.
        if (step.kind == Kind::QuitAnswer && step.text == "ask") {
            return "line " + std::to_string(step.line) + ": " + step.source +
                   ": the page draws no quit question of its own; a page script answers with "
                   "quit-dialog stay or quit-dialog quit";
        }
    }
    return "";
}

// Steps run their frames through here, so the step's count and the caller's budget move together.
// Callers check that the budget is above zero first.
void ScriptPlayer::frame(int& frames) {
    driver_.step();
    ++stepped_;
    --frames;
}

// The failure text doubles as the result: an empty one is a pass.
void ScriptPlayer::end(const std::string& failure) {
    finished_ = true;
    failure_ = failure;
    if (failure_.empty()) {
        engine::log("Script: all %zu steps passed", script_.steps.size());
    } else {
        engine::log("Script: failed at %s", failure_.c_str());
    }
}

// With a budget of 4, a wait of 10 frames takes three calls, stepping 4, 4 and 2; the 2 frames
// left over go to the next step. Steps that need no frame run even on a budget of 0.
void ScriptPlayer::advance(int frames) {
    while (!finished_ && index_ < script_.steps.size()) {
        const desktop::ScriptStep& step = script_.steps[index_];
        if (!announced_) {
            engine::log("Script: line %d: %s", step.line, step.source.c_str());
            announced_ = true;
        }
        std::string failure;
        if (!runStep(step, frames, failure)) return;
        // Cleared before any return below, so that the next step cannot inherit a count or a
        // half-done first part.
        stepped_ = 0;
        begun_ = false;
        announced_ = false;
        std::string where = "line " + std::to_string(step.line) + ": " + step.source + ": ";
        if (!failure.empty()) return end(where + failure);
        ++index_;
        // Asked after index_ has moved on, so index_ names the first step that did not run. A quit
        // on the last step is a pass.
        if (services_.quitRequested()) {
            if (index_ < script_.steps.size()) {
                return end(where + "the app quit; line " + std::to_string(script_.steps[index_].line) +
                           " and after did not run");
            }
            engine::log("Script: the app quit at line %d", step.line);
            return end("");
        }
    }
    // Reached when the last step is over or the script has none, so the run ends in this same
    // call.
    if (!finished_) end("");
}

// The desktop's wait-until: the condition is asked before each frame and once more after the last.
bool ScriptPlayer::waitUntil(const std::function<bool()>& condition, int maxFrames, int& frames, bool& held) {
    // Returns false only when the budget ran out; otherwise the wait is over and `held` tells how
    // it went. A limit of 2 frames asks three times, a limit of 0 once without stepping.
    while (stepped_ < maxFrames) {
        // A resumed wait asks again with no frame in between, so conditions must bear being
        // repeated.
        if (condition()) {
            held = true;
            return true;
        }
        if (frames <= 0) return false;
        frame(frames);
    }
    held = condition();
    return true;
}

bool ScriptPlayer::runStep(const desktop::ScriptStep& step, int& frames, std::string& failure) {
    engine::Application* application = engine::Application::shared();
    // Steps that send something and step one frame afterwards.
    auto sendThenStep = [&](const std::function<void()>& send) {
        // Checked before sending: the input and its frame stay in one call, and a retry cannot
        // send twice.
        if (frames <= 0) return false;
        send();
        frame(frames);
        return true;
    };
    bool held = false;
    switch (step.kind) {
        case Kind::Tap:
            return sendThenStep([&] { driver_.tap(step.x1, step.y1); });
        case Kind::Swipe:
            // The finger goes down once, however many calls the swipe is spread over.
            if (!begun_) {
                driver_.touchDown(step.x1, step.y1);
                begun_ = true;
            }
            while (stepped_ < step.frames) {
                if (frames <= 0) return false;
                frame(frames);
                // frame() has already counted this frame, so t ends at exactly 1. A 4-frame swipe
                // from x 100 to 200 moves to 125, 150, 175 and 200, and the release takes a fifth
                // frame.
                float t = static_cast<float>(stepped_) / step.frames;
                driver_.touchMove(step.x1 + (step.x2 - step.x1) * t, step.y1 + (step.y2 - step.y1) * t);
            }
            return sendThenStep([&] { driver_.touchUp(step.x2, step.y2); });
        case Kind::Key:
            return sendThenStep([&] { step.flag ? driver_.back() : driver_.menu(); });
        case Kind::HostPause:
            return sendThenStep([] { GamePause(); });
        case Kind::HostResume:
            return sendThenStep([] { GameResume(); });
        case Kind::Background:
        case Kind::Foreground:
            if (!application) {
                failure = "no application is running";
                return true;
            }
            return sendThenStep([&] {
                if (step.kind == Kind::Background) {
                    application->applicationDidEnterBackground();
                } else {
                    application->applicationWillEnterForeground();
                }
            });
        case Kind::WaitFrames:
            while (stepped_ < step.frames) {
                if (frames <= 0) return false;
                frame(frames);
            }
            return true;
        case Kind::WaitNode:
            if (!waitUntil([&] { return driver_.findNode(step.tags) != nullptr; }, step.frames, frames, held))
                return false;
            if (!held) failure = desktop::nodeNotThere(step.tags, step.frames);
            return true;
        case Kind::WaitScene:
            if (!waitUntil([&] { return desktop::isClassNamed(desktop::runningSceneClassName(), step.text); },
                           step.frames, frames, held))
                return false;
            if (!held)
                failure = desktop::sceneNotThere(step.text, step.frames, desktop::runningSceneClassName());
            return true;
        case Kind::WaitLog:
            // Each wait reads the log from its start, so a line written before this step counts
            // too. Later frames of the same wait read only what was added.
            if (!begun_) {
                logScanned_ = 0;
                begun_ = true;
            }
            if (!waitUntil([&] { return logSeen(step.text); }, step.frames, frames, held)) return false;
            if (!held) failure = desktop::logLineNotThere(step.frames);
            return true;
        case Kind::Screenshot:
            failure = screenshot(step.text);
            return true;
        case Kind::QuitAnswer:
            services_.setQuitAnswer(step.flag);
            return true;
    }
    // Any kind without a case above fails the script instead of being passed over.
    failure = "the page cannot do this step";
    return true;
}

// Relies on the log only growing while a wait lasts, since lines already looked at are not read
// again.
bool ScriptPlayer::logSeen(const std::string& text) {
    std::vector<std::string> lines = driver_.logLines();
    for (; logScanned_ < lines.size(); ++logScanned_) {
        if (desktop::logLineShows(lines[logScanned_], text)) return true;
    }
    return false;
}

std::string ScriptPlayer::screenshot(const std::string& file) {
    // A relative name lands under outDir_: "a.png" with "/shots" becomes "/shots/a.png". An
    // absolute one is used as it stands.
    std::string path = file[0] == '/' ? file : outDir_ + "/" + file;
    size_t slash = path.find_last_of('/');
    // A slash at position 0 means the file sits in the root, which needs no folder made.
    if (slash != std::string::npos && slash > 0) engine::Platform::makeDirectories(path.substr(0, slash));
    // The state as it is now, without advancing the clock: a step's effect shows at once.
    engine::Director::shared()->drawScene();
    if (!driver_.saveScreenshot(path)) return "cannot save the screenshot \"" + path + "\"";
    engine::log("Script: screenshot \"%s\"", path.c_str());
    // Published only after the save succeeded, since the receiver is given the path of the file to
    // read.
    if (published_) published_(file, path);
    return "";
}

}  // namespace web
