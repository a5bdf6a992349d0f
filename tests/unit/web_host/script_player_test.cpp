#include "app/web/script_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/desktop_services.h"
#include "app/desktop/script_runner.h"
#include "app/host_common/script.h"
#include "app/web/web_services.h"
#include "engine/base/log.h"
#include "engine/core/scheduler.h"
#include "engine/testing/headless_driver.h"

namespace {

// Every frame the engine steps is counted; at frame 5 a line is logged for wait-log to find.
int frameCount = 0;
const int kCountingHook = engine::Scheduler::shared()->addHook([](float) {
    if (++frameCount == 5) engine::log("Test: frame 5");
});

// What a run did: each step's log line with the frame it started on, and how it ended.
struct Trace {
    std::vector<std::string> steps;
    std::string end;
};

class TraceLog {
public:
    explicit TraceLog(Trace& trace) : trace_(trace) {
        id_ = engine::addLogListener([this](const std::string& line) {
            if (line.rfind("Script: ", 0) == 0)
                trace_.steps.push_back(std::to_string(frameCount) + " " + line);
        });
    }
    ~TraceLog() { engine::removeLogListener(id_); }

private:
    Trace& trace_;
    int id_;
};

desktop::Script parsed(const std::string& text) {
    desktop::ParsedScript script = desktop::parseScript(text);
    EXPECT_EQ(script.error, "");
    return script.script;
}

Trace desktopRun(const std::string& text) {
    Trace trace;
    frameCount = 0;
    engine::HeadlessDriver driver;
    desktop::QuitPolicy quitPolicy;
    desktop::DesktopServices services([&quitPolicy] { return quitPolicy.quit; });
    TraceLog log(trace);
    desktop::ScriptResult result = desktop::ScriptRunner(driver, services, quitPolicy, "").run(parsed(text));
    trace.end = result.ok ? "passed" : result.failure;
    return trace;
}

// The page's player, given `framesPerCall` frames each animation frame.
Trace webRun(const std::string& text, int framesPerCall) {
    Trace trace;
    frameCount = 0;
    engine::HeadlessDriver driver;
    web::WebServices services;
    TraceLog log(trace);
    web::ScriptPlayer player(driver, services, parsed(text), "", nullptr);
    for (int call = 0; call < 10000 && !player.finished(); ++call) player.advance(framesPerCall);
    EXPECT_TRUE(player.finished());
    trace.end = player.passed() ? "passed" : player.failure();
    return trace;
}

TEST(ScriptPlayer, StepsTheFramesOfTheDesktopRunnerWhateverTheFramesPerCall) {
    const std::vector<std::string> scripts = {
        // every kind of step that sends something, then waits that hold
        "wait 2\ntap 10 10\nswipe 0 0 100 100 5\nkey back\nkey menu\npause\nresume\n"
        "wait-log \"Test: frame 5\" max 20\nquit-dialog stay\nwait 1\n",
        // a wait that holds at once takes no frame
        "wait 6\nwait-log \"Test: frame 5\" max 3\nwait 1\n",
        // waits that fail after their cap
        "wait 1\nwait-node 3/4 max 5\nwait 2\n",
        "wait-scene NoSuchScene max 7\n",
        "wait-log \"never written\" max 4\n",
        // no application in this test: the notice fails
        "wait 3\nbackground\n",
    };
    for (const std::string& script : scripts) {
        Trace expected = desktopRun(script);
        for (int framesPerCall : {1, 3, 4}) {
            Trace actual = webRun(script, framesPerCall);
            EXPECT_EQ(actual.steps, expected.steps) << script << "at " << framesPerCall << " frames a call";
            EXPECT_EQ(actual.end, expected.end) << script << "at " << framesPerCall << " frames a call";
        }
    }
}

TEST(ScriptPlayer, QuitAnsweredEndsTheRunAsTheDesktopDoes) {
    web::WebServices services;
    services.setQuitAnswer(true);
    engine::HeadlessDriver driver;
    web::ScriptPlayer player(driver, services, parsed("wait 1\nwait 1\n"), "", nullptr);
    services.showIsQuitDialog();
    player.advance(5);
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(player.failure(), "line 1: wait 1: the app quit; line 2 and after did not run");
}

// The page has no quit question of its own: a script that asks for it is refused before its first
// step, naming the line, instead of running with another answer.
TEST(ScriptPlayer, AStepThePageCannotDoIsRefusedBeforeTheRunStarts) {
    const desktop::Script script = parsed("wait 1\nquit-dialog stay\nquit-dialog ask\nkey back\n");
    const std::string refusal =
        "line 3: quit-dialog ask: the page draws no quit question of its own; a page script answers "
        "with quit-dialog stay or quit-dialog quit";
    EXPECT_EQ(web::ScriptPlayer::refusal(script), refusal);
    EXPECT_EQ(web::ScriptPlayer::refusal(parsed("quit-dialog stay\nquit-dialog quit\n")), "");
    Trace trace = webRun("wait 1\nquit-dialog stay\nquit-dialog ask\nkey back\n", 3);
    EXPECT_EQ(trace.end, refusal);
    EXPECT_EQ(trace.steps, std::vector<std::string>{"0 Script: failed at " + refusal}) << "no step ran";
}

}  // namespace
