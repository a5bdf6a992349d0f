// Frame cost of the play screen during the win animation at 1280 x 768: from the tap on the right
// item through the item's jump, the target's burst of particles and the win layer with its stars,
// level after level. Each frame is timed until the GPU is done.
#include <vector>

#include "draw_census.h"
#include "figure.h"
#include "game/play/game_scene.h"
#include "game_paths.h"

namespace {

// The win layer comes 5 s after the tap; its stars 0.7 to 2.1 s later.
constexpr float kWinSeconds = 7.5f;

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = bench::smokeRun(argc, argv);
    const int levels = smoke ? 1 : 4;
    const float seconds = smoke ? 1.0f : kWinSeconds;
    bench::LaunchedGame game;
    GameScene* scene = nullptr;
    if (game.ok() && bench::toStartScreen(game) && bench::toLevelSelection(game)) {
        scene = bench::enterLevel(game, 1);
    }
    if (!scene || !bench::startPlaying(game, scene)) {
        bench::reportMissing("play screen win animation", "the first level did not start");
        return 1;
    }
    game.warmUp();
    std::vector<double> frameMs;
    bench::DrawCensus census;
    for (int level = 1; level <= levels && scene; ++level) {
        if (!bench::tapRightItem(game, scene)) break;
        const int frames = static_cast<int>(seconds / game.driver().dt());
        for (int i = 0; i < frames; ++i) frameMs.push_back(game.timedFrame());
        if (level < levels) scene = bench::nextLevel(game, scene);
    }
    bench::reportFrameShares("play screen win animation", frameMs);
    bench::reportCensus("play screen win animation", census);
    return 0;
}
