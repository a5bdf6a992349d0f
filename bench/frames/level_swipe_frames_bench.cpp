// Frame cost of the level selection mid-swipe at 1280 x 768: page drags to the second page and
// back, each frame from the touch down to the end of the page move, timed until the GPU is done.
#include <vector>

#include "draw_census.h"
#include "figure.h"
#include "game_paths.h"

int main(int argc, char** argv) {
    const int swipes = bench::smokeRun(argc, argv) ? 2 : 20;
    bench::LaunchedGame game;
    if (!game.ok() || !bench::toStartScreen(game) || !bench::toLevelSelection(game)) {
        bench::reportMissing("level selection mid-swipe", "the level selection did not come");
        return 1;
    }
    game.stepUntil([] { return false; }, 1.0f);
    game.warmUp();
    std::vector<double> frameMs;
    bench::DrawCensus census;
    for (int i = 0; i < swipes; ++i) {
        bench::swipePage(game, i % 2 == 0, [&] { frameMs.push_back(game.timedFrame()); });
    }
    bench::reportFrameShares("level selection mid-swipe", frameMs);
    bench::reportCensus("level selection mid-swipe", census);
    return 0;
}
