/*
 * Plays a parsed script against the engine, turning its steps into touches, keys, life-cycle
 * calls, waits and pictures. run() hands the steps in order to runStep(), where an empty string
 * means success and other text is the reason for stopping. Input and life-cycle steps are followed
 * by a frame, so their effect is there for the next step, while waits advance frames until a
 * condition holds or their limit is reached. Between steps run() checks whether the app has quit,
 * as later steps would have nothing to act on.
 */
#include "app/desktop/script_runner.h"

#include "app/desktop/desktop_services.h"
#include "app/desktop/host_overlay.h"
#include "app/desktop/output_file.h"
#include "app/host_common/scene_name.h"
#include "app/host_common/script_messages.h"
#include "app/shell/host_calls.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/testing/headless_driver.h"

namespace desktop {
namespace {

using Kind = ScriptStep::Kind;

}  // namespace

ScriptRunner::ScriptRunner(engine::HeadlessDriver& driver, DesktopServices& services, QuitPolicy& quitPolicy,
                           std::string outDir, HostOverlay* overlay)
    : driver_(driver),
      services_(services),
      quitPolicy_(quitPolicy),
      outDir_(std::move(outDir)),
      overlay_(overlay) {}

void ScriptRunner::touch(engine::TouchPhase phase, float x, float y) {
    if (overlay_ && overlay_->touch(phase, engine::Point(x, y))) return;
    switch (phase) {
        case engine::TouchPhase::Began:
            driver_.touchDown(x, y);
            break;
        case engine::TouchPhase::Moved:
            driver_.touchMove(x, y);
            break;
        case engine::TouchPhase::Ended:
            driver_.touchUp(x, y);
            break;
        case engine::TouchPhase::Cancelled:
            driver_.touchCancel(x, y);
            break;
    }
}

ScriptResult ScriptRunner::run(const Script& script) {
    ScriptResult result;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        engine::log("Script: line %d: %s", step.line, step.source.c_str());
        std::string failure = runStep(step);
        if (!failure.empty()) {
            result.ok = false;
            result.failure = "line " + std::to_string(step.line) + ": " + step.source + ": " + failure;
            break;
        }
        // The overlay just holds the choice made in it; passing it on here lets the one test below
        // cover a quit from the question and a quit by the game.
        if (overlay_ && overlay_->quitChosen()) services_.requestQuit();
        if (services_.quitRequested()) {
            // Quitting on the last step is a pass, quitting earlier a failure: with five steps and
            // a quit at i = 2, 3 < 5 holds and the message names the fourth step's line as the
            // first not run.
            if (i + 1 < script.steps.size()) {
                result.ok = false;
                result.failure = "line " + std::to_string(step.line) + ": " + step.source +
                                 ": the app quit; line " + std::to_string(script.steps[i + 1].line) +
                                 " and after did not run";
            } else {
                engine::log("Script: the app quit at line %d", step.line);
            }
            break;
        }
    }
    if (result.ok) {
        engine::log("Script: all %zu steps passed", script.steps.size());
    } else {
        engine::log("Script: failed at %s", result.failure.c_str());
    }
    return result;
}

std::string ScriptRunner::runStep(const ScriptStep& step) {
    engine::Application* application = engine::Application::shared();
    switch (step.kind) {
        case Kind::Tap:
            touch(engine::TouchPhase::Began, step.x1, step.y1);
            touch(engine::TouchPhase::Ended, step.x1, step.y1);
            driver_.step();
            return "";
        case Kind::Swipe:
            touch(engine::TouchPhase::Began, step.x1, step.y1);
            // The frame comes before the move, so the press gets a frame of its own. With 4 frames
            // from x = 100 to 200, t is 0.25, 0.5, 0.75 and 1, and the moves land on 125, 150, 175
            // and 200. With 0 frames the loop, and with it the division, is skipped.
            for (int i = 1; i <= step.frames; ++i) {
                driver_.step();
                float t = static_cast<float>(i) / step.frames;
                touch(engine::TouchPhase::Moved, step.x1 + (step.x2 - step.x1) * t,
                      step.y1 + (step.y2 - step.y1) * t);
            }
            touch(engine::TouchPhase::Ended, step.x2, step.y2);
            driver_.step();
            return "";
        case Kind::Key:
            // A shown overlay takes back and menu alike, as a dismissal, and the game does not see
            // the key.
            if (overlay_ && overlay_->active()) {
                overlay_->dismiss();
            } else if (step.flag) {
                driver_.back();
            } else {
                driver_.menu();
            }
            driver_.step();
            return "";
        case Kind::HostPause:
            GamePause();
            driver_.step();
            return "";
        case Kind::HostResume:
            GameResume();
            driver_.step();
            return "";
        case Kind::Background:
        case Kind::Foreground:
            if (!application) return "no application is running";
            if (step.kind == Kind::Background) {
                application->applicationDidEnterBackground();
            } else {
                application->applicationWillEnterForeground();
            }
            driver_.step();
            return "";
        case Kind::WaitFrames:
            driver_.step(step.frames);
            return "";
        case Kind::WaitNode:
            return driver_.waitForNode(step.tags, step.frames) ? "" : nodeNotThere(step.tags, step.frames);
        case Kind::WaitScene:
            if (driver_.waitUntil([&] { return isClassNamed(runningSceneClassName(), step.text); },
                                  step.frames))
                return "";
            return sceneNotThere(step.text, step.frames, runningSceneClassName());
        case Kind::WaitLog:
            return waitForLog(step.text, step.frames) ? "" : logLineNotThere(step.frames);
        case Kind::Screenshot:
            return screenshot(step.text);
        case Kind::QuitAnswer:
            // Changes the policy shared by reference, so the answer stands for later quits until
            // another such step; no frame runs. Text other than "ask" clears an earlier ask.
            quitPolicy_.quit = step.flag;
            quitPolicy_.ask = step.text == "ask";
            return "";
    }
    return "unknown step";
}

bool ScriptRunner::waitForLog(const std::string& text, int maxFrames) {
    // Counts the lines already looked at, so a check goes through the new ones alone. It starts at
    // 0, so a line logged before this step began can also satisfy the wait.
    size_t scanned = 0;
    return driver_.waitUntil(
        [&] {
            std::vector<std::string> lines = driver_.logLines();
            for (; scanned < lines.size(); ++scanned)
                if (logLineShows(lines[scanned], text)) return true;
            return false;
        },
        maxFrames);
}

std::string ScriptRunner::outputPath(const std::string& file) const {
    if (file[0] == '/' || outDir_.empty()) return file;
    return outDir_ + "/" + file;
}

std::string ScriptRunner::screenshot(const std::string& file) {
    std::string path = outputPath(file);
    size_t slash = path.find_last_of('/');
    // A slash at position 0 means the file sits in the root folder, which needs no making.
    if (slash != std::string::npos && slash > 0) engine::Platform::makeDirectories(path.substr(0, slash));
    // The state as it is now, without advancing the clock: a step's effect shows at once.
    engine::Director::shared()->drawScene();
    engine::SdlRenderer* surface = engine::SdlRenderer::active();
    std::string error = surface ? "" : "no surface";
    // The null test comes first, so readPixels() is not called without a surface and "no surface"
    // stays as the reason.
    if (!surface || !savePng(surface->readPixels(), path, error))
        return "cannot save the screenshot \"" + path + "\": " + error;
    engine::log("Script: screenshot \"%s\"", path.c_str());
    return "";
}

}  // namespace desktop
