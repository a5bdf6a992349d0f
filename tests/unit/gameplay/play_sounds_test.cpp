#include <AL/al.h>

#include <cmath>
#include <string>
#include <vector>

#include "play_screen.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/audio/sound.h"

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
    // Voices sounding of the four voice lines `prefix` 0 to 3.
    static int voiceLinesPlaying(const std::string& prefix) {
        int n = 0;
        for (int line = 0; line < 4; ++line) n += voicesPlaying(prefix + std::to_string(line));
        return n;
    }
    static bool musicPlays() {
        auto* manager = xxx::AudioManager::getInstance();
        return xxx::Audio::getPlayingBgm() == "Sounds/bgm_game" &&
               !manager->isStopped("Sounds/bgm_game", 2) && !manager->isPause("Sounds/bgm_game", 2);
    }
    static bool musicPaused() { return xxx::AudioManager::getInstance()->isPause("Sounds/bgm_game", 2); }
    static bool musicGone() {
        return xxx::Audio::getPlayingBgm().empty() &&
               xxx::AudioManager::getInstance()->getSource("Sounds/bgm_game", 2) == nullptr;
    }
};

// A tap gives its feedback at once and a spoken line after it: praise 0.6 s after the right
// answer, encouragement 0.4 s after a wrong one.
TEST_F(PlaySoundsTest, AnAnswerSoundsAtOnceAndItsVoiceLineFollows) {
    struct Case {
        engine::Point at;
        const char* feedback;
        const char* voiceLines;
        float voiceAfter;
    };
    for (const Case& c : {Case{kWrongItem, "Sounds/wrong", "Sounds/app2/wrong", 0.4f},
                          Case{kRightItem, "Sounds/right", "Sounds/app2/right", 0.6f}}) {
        SCOPED_TRACE(c.feedback);
        startLevelOne();
        tap(c.at);
        EXPECT_GT(voicesPlaying(c.feedback), 0);
        EXPECT_EQ(voiceLinesPlaying(c.voiceLines), 0);
        float voiceAt = -1;
        for (int frame = 1; frame <= 60 && voiceAt < 0; ++frame) {
            driver.step();
            if (voiceLinesPlaying(c.voiceLines) > 0) voiceAt = frame * driver.dt();
        }
        EXPECT_NEAR(voiceAt, c.voiceAfter, 1.5f * driver.dt());
        tap(kReturnButton);
        stepUntil([&] { return incoming<LevelScene>() != nullptr; }, kWorkerWait);
    }
}

// The countdown ticks through the simple sound player in its last five seconds and sounds the
// time-up at zero; before that it is quiet.
TEST_F(PlaySoundsTest, WarningTicksInTheLastFiveSecondsAndTheTimeUpSoundAtZero) {
    startLevelOne();
    std::vector<std::string> heard;  // per countdown report: "6 -", "5 time", ... "0 timeup"
    int left = static_cast<int>(countdown()->getTime());
    while (countdown() && left > 0) {
        driver.step();
        if (!countdown() || static_cast<int>(countdown()->getTime()) == left) continue;
        left = static_cast<int>(countdown()->getTime());
        const bool tick = xxx::Sound::isEffectPlaying("Sounds/time");
        const bool up = xxx::Sound::isEffectPlaying("Sounds/timeup");
        if (left <= 7) heard.push_back(std::to_string(left) + (up ? " timeup" : tick ? " time" : " -"));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"7 -", "6 -", "5 time", "4 time", "3 time", "2 time", "1 time",
                                               "0 timeup"}));
}

// The level's music starts with the screen, sleeps with the pause, goes on with the continue and
// ends with time-up and with the finish; switched off, it stays off into the next level.
TEST_F(PlaySoundsTest, TheMusicFollowsTheLevelAndItsSwitchIsKeptIntoTheNextLevel) {
    enter(1, true);
    EXPECT_TRUE(musicPlays()) << "behind the overlay";
    stepSeconds(1.2f);
    tap(kStartButton);
    ASSERT_TRUE(stepUntil([&] { return countdown() != nullptr; }, kWorkerWait));
    EXPECT_TRUE(musicPlays()) << "started";
    tap(kPauseButton);
    driver.step();
    EXPECT_TRUE(musicPaused()) << "paused";
    tap(kContinueButton);
    driver.step();
    EXPECT_TRUE(musicPlays()) << "continued";
    ASSERT_TRUE(stepUntil([&] { return bus.count(TimeObject::_MSG_TIME_UP_) == 1; }, 31));
    ASSERT_TRUE(stepUntil([&] { return incoming<FailScene>() != nullptr; }, kWorkerWait));
    EXPECT_TRUE(musicGone()) << "failed";

    ASSERT_NE(winPanel(24), nullptr);
    ASSERT_TRUE(stepUntil([&] { return incoming<FinishScene>() != nullptr; }, 5));
    EXPECT_TRUE(musicGone()) << "finished";

    enter(1, true);
    xxx::Audio::muteBgm();
    EXPECT_FLOAT_EQ(xxx::Audio::getBgmVolume(), 0);
    stepSeconds(1.2f);
    tap(kStartButton);
    ASSERT_TRUE(stepUntil([&] { return countdown() != nullptr; }, kWorkerWait));
    tap(kRightItem);
    ASSERT_TRUE(stepUntil([&] { return node({GameScene::kWinLayerTag}) != nullptr; }, 6));
    tap(kWinNext);
    ASSERT_TRUE(stepUntil([&] { return shown() && shown()->getLevel().id == 2; }, kWorkerWait));
    EXPECT_EQ(xxx::Audio::getPlayingBgm(), "Sounds/bgm_game");
    EXPECT_FLOAT_EQ(xxx::Audio::getBgmVolume(), 0) << "still off in the next level";
    EXPECT_FALSE(shown()->getAudioController(1));
    xxx::Audio::normalBgm();
    EXPECT_TRUE(shown()->getAudioController(1));
}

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
