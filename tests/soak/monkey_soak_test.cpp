// Half an hour of game time of a seeded monkey on the game from its launch: no crash, no missing
// name in the log, and resident memory that stops growing once every level has been played.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/desktop/shutdown.h"
#include "app/shell/surface.h"
#include "engine/audio/sound_player.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/random.h"
#include "engine/res/file_utils.h"
#include "engine/testing/headless_driver.h"
#include "monkey.h"
#include "resident_memory.h"
#include "soak_host.h"
#include "temp_folder.h"
#include "xxx/frame/audio/audio_device.h"

namespace {

constexpr double kSoakSeconds = 30 * 60;
// Seeds the monkey's own generator; kGameSeed goes to the game's generators, so the two sequences
// do not disturb each other.
constexpr unsigned kMonkeySeed = 16;
constexpr long kGameSeed = 16;
// Allowed above the baseline taken once every level and the finish screen had come, not above the
// start.
constexpr double kGrowthToleranceMb = 10;

// Under a sanitizer, resident memory is the sanitizer's (shadow, quarantine): the run checks the
// rest and prints the figures.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryIsTheGames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The __has_feature test is nested because a preprocessor without it could not parse the call,
// even behind a defined() in the same condition.
constexpr bool kMemoryIsTheGames = false;
#else
constexpr bool kMemoryIsTheGames = true;
#endif
#else
constexpr bool kMemoryIsTheGames = true;
#endif

// The software GL's cost is per pixel. A small surface draws the same frames: layout is in design
// units and the content scale is 1, as on any surface under 1024 x 768.
constexpr int kSurfaceWidth = 200;
// The same 5 to 3 shape as the 800 x 480 design, at a sixteenth of its pixels.
constexpr int kSurfaceHeight = 120;

// Log lines that name something the game asked for and did not get.
class MissingNames {
public:
    // The members are initialized before this body runs, so a line logged right after registration
    // finds them ready. The lock lets lines come from worker threads while the test reads the
    // totals.
    MissingNames() {
        listener_ = engine::addLogListener([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++lines_;
            if (line.find("not found") == std::string::npos && line.find("no found") == std::string::npos)
                return;
            // Only the first kKept lines are stored, so a name missing on every frame cannot fill
            // memory; count_ goes on past them.
            if (found_.size() < kKept) found_.push_back(line);
            ++count_;
        });
    }
    // The listener holds `this`, so it must be gone before the members are.
    ~MissingNames() { engine::removeLogListener(listener_); }
    // A copy would remove the same listener a second time.
    MissingNames(const MissingNames&) = delete;
    MissingNames& operator=(const MissingNames&) = delete;

    long lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    long count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }
    // A copy, so the caller can go through the lines without holding the lock.
    std::vector<std::string> found() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return found_;
    }

private:
    static constexpr size_t kKept = 20;
    int listener_ = 0;
    mutable std::mutex mutex_;
    long lines_ = 0;
    long count_ = 0;
    std::vector<std::string> found_;
};

// Must come before SDL and the sound devices are opened, since the variables are read then. The
// final 1 replaces values already set in the environment.
void useHeadlessDevices() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::SoundPlayer::setDrivers({"dummy"});
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
}

// Each entry brings its own leading space, as the caller prints the list straight after a word;
// the map gives them in name order.
std::string sceneList(const SoakFigures& figures) {
    std::string list;
    for (const auto& [name, count] : figures.scenes) list += " " + name + ":" + std::to_string(count);
    return list;
}

// Memory figures and the time of the last level print as -1 if they were not reached.
void printFigures(const SoakFigures& figures, double wallSeconds, double rssStart, double rssEnd,
                  const SoakHost& host, const MissingNames& missing) {
    std::printf("soak: game time %.0f s in %ld frames, wall time %.0f s\n", figures.frames / 60.0,
                figures.frames, wallSeconds);
    std::printf(
        "soak: taps %d (places %d, random %d), swipes %d, backs %d (quit dialogs %d, answered stay), "
        "pauses %d, backgrounds %d, idles %d, levels left to time out %d\n",
        figures.placeTaps + figures.randomTaps, figures.placeTaps, figures.randomTaps, figures.swipes,
        figures.backs, host.quitDialogs(), figures.pauses, figures.backgrounds, figures.idles,
        figures.levelsLeftToTimeOut);
    std::printf("soak: scenes%s\n", sceneList(figures).c_str());
    std::printf("soak: levels reached %zu of %d, every level played by %.0f s of game time\n",
                figures.levels.size(), figures.totalLevels, figures.allLevelsAtSecond);
    std::printf(
        "soak: rss start %.1f MB, all levels %.1f MB, end %.1f MB (highest after all levels %.1f MB)\n",
        rssStart, figures.rssAllLevels, rssEnd, figures.rssHighestAfter);
    std::printf("soak: log lines %ld, 'not found' lines %ld, ads shown %d, removed %d\n", missing.lines(),
                missing.count(), host.adsAdded(), host.adsDestroyed());
    std::fflush(stdout);
}

TEST(MonkeySoak, HalfAnHourOfRandomPlayFromTheLaunch) {
    useHeadlessDevices();
    engine::FileUtils::shared()->setAssetRoot(GAME_PACK_DIR);
    engine::Platform::setLocaleString("en_US.UTF-8");
    TempFolder data;
    ASSERT_FALSE(data.path().empty());
    // Set before the surface starts the game, so that its settings go to the temporary folder.
    engine::Platform::setWritablePath(data.path() + "/");
    engine::Random::seed(kGameSeed);
    srand48(kGameSeed);

    // These outlive the block below, so lines logged and host calls made during shutdown are still
    // counted.
    MissingNames missing;
    SoakHost host;
    SoakFigures figures;
    double rssStart = -1, rssEnd = -1;
    auto wallStart = std::chrono::steady_clock::now();
    {
        engine::HeadlessDriver driver;
        ASSERT_TRUE(driver.openSurface(kSurfaceWidth, kSurfaceHeight));
        shell::onSurfaceCreated(kSurfaceWidth, kSurfaceHeight);
        // Taken after the launch, so it includes what the first surface creation loads.
        rssStart = residentMegabytes();
        Monkey monkey(driver, kMonkeySeed);
        monkey.run(kSoakSeconds);
        // Copied out because the monkey ends with this block.
        figures = monkey.figures();
        // Read before the shutdown, while the game still holds what it loaded.
        rssEnd = residentMegabytes();
        // The shutdown steps frames through the driver, so it has to run while the driver lives;
        // SDL is closed only after the driver is gone.
        desktop::shutdownGame([&driver] { driver.step(); });
    }
    desktop::closeSdl();
    double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Printed ahead of the checks, so a failed run shows its figures too.
    printFigures(figures, wallSeconds, rssStart, rssEnd, host, missing);

    EXPECT_GE(figures.frames / 60.0, kSoakSeconds);
    // One failure per stored line; the count below also covers lines beyond those stored.
    for (const std::string& line : missing.found()) ADD_FAILURE() << "log line: " << line;
    EXPECT_EQ(missing.count(), 0);
    // Comes first because with a total of 0 and no level reached the next comparison would hold.
    ASSERT_GT(figures.totalLevels, 0) << "the level selection never settled on stage";
    ASSERT_EQ(static_cast<int>(figures.levels.size()), figures.totalLevels) << "not every level was played";
    // Still -1 if sampleMemory took no baseline, and the comparisons below would then mean
    // nothing.
    ASSERT_GE(figures.rssAllLevels, 0) << "every level was played, but the finish screen never came";
    if (!kMemoryIsTheGames) return;
    // With a baseline of 200 MB the end may reach 210. It is checked apart from the highest sample
    // because it is read after the last one.
    EXPECT_LE(rssEnd, figures.rssAllLevels + kGrowthToleranceMb);
    EXPECT_LE(figures.rssHighestAfter, figures.rssAllLevels + kGrowthToleranceMb);
}

}  // namespace
