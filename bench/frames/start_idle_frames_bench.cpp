// Frame cost of the start screen idling at 1280 x 768 offscreen (its play button pulses, its
// information button sways): the drawing behind the window figure, without the window.
#include <vector>

#include "draw_census.h"
#include "figure.h"
#include "game_paths.h"
#include "process_stats.h"

int main(int argc, char** argv) {
    const int frames = bench::smokeRun(argc, argv) ? 60 : 600;
    bench::LaunchedGame game;
    if (!game.ok() || !bench::toStartScreen(game)) {
        bench::reportMissing("start screen idling", "the start screen did not come");
        return 1;
    }
    game.warmUp();
    std::vector<double> frameMs;
    bench::DrawCensus census;
    double cpu = bench::processCpuSeconds();
    for (int i = 0; i < frames; ++i) frameMs.push_back(game.timedFrame());
    double cpuMs = (bench::processCpuSeconds() - cpu) * 1000 / frames;
    bench::reportFrameShares("start screen idling", frameMs);
    bench::report("start screen idling: CPU of every thread per frame", cpuMs / bench::kFrameBudgetMs,
                  "of budget");
    bench::reportCensus("start screen idling", census);
    return 0;
}
