// Resident memory of the game launched headless at 1280 x 768 on the real pack: before the launch
// (drivers and renderer only), while the start screen and the level selection idle, the peak over
// a play-through of every level to the finish scene, and the growth over a second play-through.
#include <vector>

#include "engine/base/log.h"
#include "engine/res/texture_cache.h"
#include "figure.h"
#include "game/play/game_scene.h"
#include "game_paths.h"
#include "launched_game.h"
#include "process_stats.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/value.h"

namespace {

constexpr double kIdleGoalMb = 150;
constexpr double kPeakGoalMb = 180;
// Growth below this is noise of the allocator.
constexpr double kGrowthGoalMb = 2;

constexpr double kMb = 1024.0 * 1024.0;

// The resident memory of a screen beyond the drivers' share (measured before the launch): the
// game's own pictures and sounds, and the rest (code, the frame pictures, the allocator, the
// drivers' own work for the game).
void reportShares(const std::string& screen, const bench::LaunchedGame& game) {
    const double resident = bench::residentMb();
    const double pictures = static_cast<double>(engine::TextureCache::shared()->pixelBytes()) / kMb;
    const double sounds = static_cast<double>(xxx::AudioManager::getInstance()->bufferBytes()) / kMb;
    bench::report("memory: " + screen + ", of it the game's pictures", pictures, "MB");
    bench::report("memory: " + screen + ", of it the game's sounds", sounds, "MB");
    bench::report("memory: " + screen + ", of it the rest", resident - game.baselineMb() - pictures - sounds,
                  "MB");
}

void idle(bench::LaunchedGame& game, float seconds) {
    game.stepUntil([] { return false; }, seconds);
}

// Wins every level from the running one (started) to the last; true when the finish scene came.
bool playThrough(bench::LaunchedGame& game, GameScene* scene, int levels) {
    for (int level = 1; scene; ++level) {
        if (!bench::tapRightItem(game, scene)) return false;
        engine::log("Bench: level %d won, %.0f MB resident", level, bench::residentMb());
        if (level == levels) return true;
        scene = bench::nextLevel(game, scene);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = bench::smokeRun(argc, argv);
    const float idleSeconds = smoke ? 0.5f : 10.0f;
    bench::LaunchOptions options;
    options.drawWhileStepping = true;
    bench::LaunchedGame game(options);
    if (!game.ok() || !bench::toStartScreen(game)) {
        bench::reportMissing("memory", "the start screen did not come");
        return 1;
    }
    bench::report("memory: SDL, renderer and sound drivers before the launch", game.baselineMb(), "MB");
    idle(game, idleSeconds);
    bench::reportBelow("memory: start screen idling", bench::residentMb(), "MB", kIdleGoalMb);
    reportShares("start screen idling", game);
    if (!bench::toLevelSelection(game)) return 1;
    idle(game, idleSeconds);
    bench::reportBelow("memory: level selection idling", bench::residentMb(), "MB", kIdleGoalMb);

    const auto* total = static_cast<const int*>(xxx::Value::get("level.total"));
    const int levels = smoke ? 1 : total ? *total : 1;
    GameScene* scene = bench::enterLevel(game, 1);
    if (!scene || !bench::startPlaying(game, scene) || !playThrough(game, scene, levels)) {
        bench::reportMissing("memory: play-through", "a level could not be played");
        return 1;
    }
    if (smoke) {
        bench::reportBelow("memory: peak over the first level", bench::peakResidentMb(), "MB", kPeakGoalMb);
        return 0;
    }
    GameScene* again = bench::playAgain(game);
    double afterFirst = bench::residentMb();
    bench::reportBelow("memory: peak over a play-through of all " + std::to_string(levels) + " levels",
                       bench::peakResidentMb(), "MB", kPeakGoalMb);
    if (!again || !playThrough(game, again, levels) || !bench::playAgain(game)) {
        bench::reportMissing("memory: growth over the second play-through", "a level could not be played");
        return 1;
    }
    bench::reportBelow("memory: growth over the second play-through", bench::residentMb() - afterFirst, "MB",
                       kGrowthGoalMb);
    bench::report("memory: peak over both play-throughs", bench::peakResidentMb(), "MB");
    return 0;
}
