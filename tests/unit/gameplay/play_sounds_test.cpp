#include <AL/al.h>

#include <cmath>

#include "play_screen.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/effect_source.h"

namespace play_test {
namespace {

// The mixed loopback output of the last frame, as its RMS level.
class FrameLoudness {
public:
    FrameLoudness() {
        id_ = xxx::AudioDevice::addListener([this](const short* samples, int frames) {
            double sum = 0;
            for (int i = 0; i < 2 * frames; ++i) sum += static_cast<double>(samples[i]) * samples[i];
            rms_ = frames > 0 ? std::sqrt(sum / (2 * frames)) : 0;
        });
    }
    ~FrameLoudness() { xxx::AudioDevice::removeListener(id_); }
    double rms() const { return rms_; }

private:
    int id_ = 0;
    double rms_ = 0;
};

class PlaySoundsTest : public PlayScreenTest {
protected:
    // Voices of the effect `name` sounding now.
    static int voicesPlaying(const std::string& name) {
        auto* effect = dynamic_cast<xxx::EffectSource*>(xxx::AudioManager::getInstance()->getSource(name, 1));
        if (!effect) return 0;
        int n = 0;
        for (ALuint voice : effect->sourceIds) {
            ALint state = 0;
            alGetSourcei(voice, AL_SOURCE_STATE, &state);
            n += state == AL_PLAYING;
        }
        return n;
    }
};

// The screen that comes in starts its sound during the fade; the play screen's clean-up at the end
// of the fade must leave it sounding.
TEST_F(PlaySoundsTest, TheNextScreensFirstSoundOutlivesThePlayScreensCleanUp) {
    struct Case {
        const char* way;
        const char* sound;
        bool silentOtherwise;  // nothing else sounds then, so the recording shows the cut
    };
    for (const Case& c : {Case{"finish", "Sounds/finish", true}, Case{"fail", "Sounds/fail", true},
                          Case{"return", "Sounds/page", false}}) {
        SCOPED_TRACE(c.way);
        FrameLoudness loudness;
        const std::string way = c.way;
        if (way == "finish") {
            ASSERT_NE(winPanel(24), nullptr);
            ASSERT_TRUE(stepUntil([&] { return incoming<FinishScene>() != nullptr; }, 5));
        } else if (way == "fail") {
            startLevelOne();
            ASSERT_TRUE(stepUntil([&] { return incoming<FailScene>() != nullptr; }, kWorkerWait + 31));
        } else {
            enter(13, true);  // on the selection's second page: the page sound comes with it
            stepSeconds(1.2f);
            tap(kStartButton);
            stepSeconds(0.5f);
            tap(kReturnButton);
            ASSERT_TRUE(stepUntil([&] { return incoming<LevelScene>() != nullptr; }, kWorkerWait));
        }
        int playingBefore = 0;
        double rmsBefore = 0;
        while (engine::Director::shared()->isTransitionRunning()) {
            playingBefore = voicesPlaying(c.sound);
            rmsBefore = loudness.rms();
            driver.step();
        }
        ASSERT_GT(playingBefore, 0) << "sounding in the last frame of the fade";
        driver.step();
        EXPECT_EQ(voicesPlaying(c.sound), playingBefore) << "after the clean-up";
        std::cout << c.way << ": RMS " << rmsBefore << " before the clean-up, " << loudness.rms()
                  << " after\n";
        if (c.silentOtherwise) {
            EXPECT_GT(loudness.rms(), rmsBefore / 4);
        }
    }
}

}  // namespace
}  // namespace play_test
