// CPU share of one core while the play scene's instruction wait runs: the worker that polls for
// the spoken instruction's end; beside it the whole process during the wait and with the level
// shown before it. Frames run at 60 a second on the real clock, sound on the loopback device.
#include <map>

#include "figure.h"
#include "game/play/game_scene.h"
#include "game_paths.h"
#include "process_stats.h"

namespace {

constexpr double kGoalPercent = 1.0;

struct Window {
    double wall = 0, cpu = 0;
    double percent() const { return wall > 0 ? 100 * cpu / wall : 0; }
};

// Paced frames while `running` holds (at most `maxSeconds`); CPU of the process over them.
template <class Condition>
Window pacedWhile(bench::LaunchedGame& game, Condition running, double maxSeconds,
                  std::map<int, double>* lastThreadCpu = nullptr) {
    Window window;
    double start = bench::monotonicSeconds(), cpu = bench::processCpuSeconds();
    while (running() && bench::monotonicSeconds() - start < maxSeconds) {
        game.pacedFrame();
        if (lastThreadCpu) {
            for (const auto& thread : bench::threadCpuSeconds())
                (*lastThreadCpu)[thread.first] = thread.second;
        }
    }
    window.wall = bench::monotonicSeconds() - start;
    window.cpu = bench::processCpuSeconds() - cpu;
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const double idleSeconds = bench::smokeRun(argc, argv) ? 1 : 4;
    bench::LaunchedGame game;
    GameScene* scene = nullptr;
    if (game.ok() && bench::toStartScreen(game) && bench::toLevelSelection(game))
        scene = bench::enterLevel(game, 1);
    if (!scene) {
        bench::reportMissing("instruction wait CPU", "the first level did not come");
        return 1;
    }
    // Behind the start overlay: the level drawn, its music playing, no instruction yet.
    Window idle = pacedWhile(
        game, [] { return true; }, idleSeconds);

    std::map<int, double> before = bench::threadCpuSeconds(), last;
    auto counting = [scene] { return scene->getObject(GameScene::kTimeObjectName) == nullptr; };
    if (!bench::pressStart(game, scene)) {
        bench::reportMissing("instruction wait CPU", "the start button could not be pressed");
        return 1;
    }
    Window wait = pacedWhile(game, counting, 30, &last);
    if (counting()) {
        bench::reportMissing("instruction wait CPU", "the instruction did not end within 30 s");
        return 1;
    }
    double workerCpu = 0;
    for (const auto& thread : last) {
        if (!before.count(thread.first)) workerCpu += thread.second;
    }
    bench::report("instruction wait: its length", wait.wall, "s");
    bench::reportBelow("instruction wait: worker thread, share of one core", 100 * workerCpu / wait.wall, "%",
                       kGoalPercent);
    // The process's own figures are dominated by drawing on the software rasteriser; their difference
    // is within its noise, so they carry no goal.
    bench::report("instruction wait: process while it runs, share of one core", wait.percent(), "%");
    bench::report("instruction wait: process before it, level idling, share of one core", idle.percent(),
                  "%");
    return 0;
}
