// Frame cost of the finish scene with its fireworks at 1280 x 768: every level open, the last one
// won, then the finish scene's timeline (panda cheers, fireworks, title, play-again button), each
// frame timed until the GPU is done.
#include <vector>

#include "draw_census.h"
#include "engine/core/director.h"
#include "figure.h"
#include "game/end/finish_scene.h"
#include "game/play/game_scene.h"
#include "game_paths.h"
#include "xxx/frame/config/value.h"

int main(int argc, char** argv) {
    const float seconds = bench::smokeRun(argc, argv) ? 1.0f : 20.0f;
    bench::LaunchOptions options;
    options.everyLevelOpen = true;
    bench::LaunchedGame game(options);
    GameScene* scene = nullptr;
    if (game.ok() && bench::toStartScreen(game) && bench::toLevelSelection(game)) {
        const auto* total = static_cast<const int*>(xxx::Value::get("level.total"));
        scene = bench::enterLevel(game, total ? *total : 1);
    }
    if (!scene || !bench::startPlaying(game, scene) || !bench::tapRightItem(game, scene) ||
        !game.waitForScene<FinishScene>(30)) {
        bench::reportMissing("finish scene fireworks", "the finish scene did not come");
        return 1;
    }
    game.warmUp();
    std::vector<double> frameMs;
    bench::DrawCensus census;
    const int frames = static_cast<int>(seconds / game.driver().dt());
    for (int i = 0; i < frames; ++i) frameMs.push_back(game.timedFrame());
    bench::reportFrameShares("finish scene fireworks", frameMs);
    bench::reportCensus("finish scene fireworks", census);
    return 0;
}
