/*
 * Puts an audio test on the loopback device and measures what is mixed. SetUp builds a temporary
 * asset folder, then registers a listener that turns the mixed samples into counters for loud
 * frames, gaps and the peak. Tests step the driver through pumpUntil or pumpFor and read those
 * counters and the captured log lines. TearDown releases the audio manager first, while the
 * driver, listener, log and asset folder it may still use exist.
 */
#include "audio_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"
#include "sound_files.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/config/localize.h"

namespace {
// Compared with absolute 16-bit sample values. A sine falls below it around each zero crossing, so
// even a steady tone has a few quiet frames.
constexpr int kLoud = 200;
}

void AudioTest::SetUp() {
    folder_ = std::make_unique<TempFolder>();
    root_ = folder_->path();
    std::filesystem::create_directories(root_ + "/default/Sounds");
    engine::FileUtils::shared()->setAssetRoot(root_);
    xxx::Localize::setDebugMode(true);
    xxx::Localize::Nation = "default";
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    xxx::EffectSource::setVolumeAll(1.0f);
    listener_ = xxx::AudioDevice::addListener([this](const short* samples, int frames) {
        for (int i = 0; i < frames; ++i) {
            int loudest = std::max(std::abs(samples[2 * i]), std::abs(samples[2 * i + 1]));
            if (loudest > kLoud) {
                // A quiet run counts as a gap only once a loud frame ends it and an earlier loud
                // frame came before it: 5 quiet, 1 loud, 3 quiet, 1 loud gives 3, not 5. Silence
                // before the first sound or after the last is left out.
                if (loudFrames_ > 0) longestGap_ = std::max(longestGap_, quietRun_);
                quietRun_ = 0;
                ++loudFrames_;
            } else {
                ++quietRun_;
            }
            peak_ = std::max(peak_, loudest);
        }
    });
    log_ = std::make_unique<LogCapture>();
    engine::setLogToStderr(false);
    driver_ = std::make_unique<engine::HeadlessDriver>();
}

void AudioTest::TearDown() {
    xxx::AudioManager::release();
    driver_.reset();
    // The listener captures this fixture, so it has to go before the fixture does.
    xxx::AudioDevice::removeListener(listener_);
    log_.reset();
    engine::setLogToStderr(true);
    folder_.reset();
}

void AudioTest::makeOgg(const std::string& relative, float seconds, int channels, int rate) {
    sound_files::writeOgg(assetPath(relative), channels, rate, sound_files::tone(channels, rate, seconds));
}

bool AudioTest::pumpUntil(const std::function<bool()>& condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds steps no frame, and
    // one met by the last step still counts.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver_->step();
        // At most about 16 times faster than real time, so the streaming thread keeps its queue fed
        // even on a busy machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void AudioTest::pumpFor(float seconds) {
    // Rounds to the nearest frame, since a quotient such as 11.999 would otherwise be cut to 11.
    int frames = static_cast<int>(seconds / driver_->dt() + 0.5f);
    pumpUntil([&frames] { return frames-- <= 0; }, 60);
}

bool AudioTest::logged(const std::string& part) const {
    return log_->contains(part);
}

std::string AudioTest::lastLine() const {
    std::vector<std::string> lines = log_->lines();
    return lines.empty() ? "" : lines.back();
}
