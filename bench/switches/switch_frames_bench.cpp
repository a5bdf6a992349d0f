// Frames around scene switches at 1280 x 768, paced at 60 a second on the real clock (the preload
// workers and the texture loader run in real time beside them):
// - the preloads of the welcome scene (behind the logo, at launch) and of the fail scene (after a
//   level's time ran out): the longest frame while the preload runs, and the frame of the switch;
// - entering a level from the level selection (its images and sound load synchronously on entry):
//   the longest frame from the tap until the play scene runs.
// A smoke run leaves out the fail scene.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "figure.h"
#include "game/end/fail_scene.h"
#include "game/play/game_scene.h"
#include "game/play/time_object.h"
#include "game/start/logo_scene.h"
#include "game/start/welcome_scene.h"
#include "game_paths.h"
#include "process_stats.h"

namespace {

constexpr double kMaxSeconds = 30;
// The logo asks for the welcome scene 0.1 s after it is on stage.
constexpr int kLogoFramesBeforePreload = 7;
// The fail scene is asked for 2 s after the time ran out.
constexpr float kFailDelaySeconds = 2.0f;

struct Switch {
    std::vector<double> waiting;  // frames while the old scene still shows
    double switchFrame = -1;      // the frame in which the new scene came on stage
    double longestAfter = 0;      // from then until no transition runs
    bool done = false;
};

// Paced frames until `arrived` holds for the running scene (incoming one included) and no
// transition runs.
Switch timeSwitch(bench::LaunchedGame& game, const std::function<bool(engine::Scene*)>& arrived) {
    Switch result;
    double start = bench::monotonicSeconds();
    while (bench::monotonicSeconds() - start < kMaxSeconds) {
        bool before = arrived(bench::currentScene());
        double ms = game.pacedFrame();
        bool after = arrived(bench::currentScene());
        if (!before && after) {
            result.switchFrame = ms;
        } else if (!after) {
            result.waiting.push_back(ms);
        } else {
            result.longestAfter = std::max(result.longestAfter, ms);
        }
        if (after && !engine::Director::shared()->isTransitionRunning()) {
            result.done = true;
            break;
        }
    }
    return result;
}

void reportPreload(const std::string& name, const Switch& preload) {
    if (!preload.done) {
        bench::reportMissing(name, "the scene did not come within 30 s");
        return;
    }
    bench::reportBelow(name + ": longest frame during the preload",
                       bench::maximum(preload.waiting) / bench::kFrameBudgetMs, "of budget", 1.0);
    bench::report(name + ": median frame during the preload",
                  bench::median(preload.waiting) / bench::kFrameBudgetMs, "of budget");
    bench::report(name + ": frame of the switch", preload.switchFrame / bench::kFrameBudgetMs, "of budget");
}

template <class T>
bool is(engine::Scene* scene) {
    return dynamic_cast<T*>(scene) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = bench::smokeRun(argc, argv);
    bench::LaunchedGame game;
    if (!game.ok()) return 1;
    for (int i = 0; i < kLogoFramesBeforePreload; ++i) game.pacedFrame();
    reportPreload("preload of the welcome scene", timeSwitch(game, is<WelcomeScene>));

    if (!bench::toStartScreen(game) || !bench::toLevelSelection(game)) return 1;
    game.stepUntil([] { return false; }, 1.0f);
    game.warmUp();
    if (!bench::tapLevelButton(game, 1)) return 1;
    Switch entering = timeSwitch(game, is<GameScene>);
    if (!entering.done) {
        bench::reportMissing("entering a level", "the play scene did not come within 30 s");
        return 1;
    }
    double longest =
        std::max({bench::maximum(entering.waiting), entering.switchFrame, entering.longestAfter});
    bench::report("entering a level: longest frame from the tap", longest / bench::kFrameBudgetMs,
                  "of budget");

    // The fail scene needs a level's whole time to run out first.
    if (smoke) return 0;
    auto* scene = dynamic_cast<GameScene*>(bench::currentScene());
    if (!scene || !bench::startPlaying(game, scene)) return 1;
    auto timeLeft = [scene] {
        auto* countdown = dynamic_cast<TimeObject*>(scene->getObject(GameScene::kTimeObjectName));
        return countdown ? countdown->getTime() : 0.0f;
    };
    game.stepUntil([&] { return timeLeft() <= 0; }, 120);
    game.stepUntil([] { return false; }, kFailDelaySeconds - 0.1f);
    reportPreload("preload of the fail scene", timeSwitch(game, is<FailScene>));
    return 0;
}
