/*
 * Checks how music is lowered under spoken lines, first on the envelope alone and then through the
 * whole audio path. The envelope tests step a MusicDuck by hand at 60 frames a second and compare
 * its gain in decibels. The fixture tests run looping music, a half-second line and a short effect
 * in an empty scene, and check when each starts relative to the others.
 */
#include "xxx/frame/audio/spoken_lines.h"

#include <cmath>

#include "audio_fixture.h"
#include "engine/core/director.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/music_duck.h"
#include "xxx/frame/scene/game_controller.h"

using xxx::Audio;
using xxx::AudioManager;
using xxx::MusicDuck;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Decibels by which a gain lowers the sound, as a positive number: gain 1 gives 0, gain 0.5 about
// 6. The gain must be above 0.
float cutDb(float gain) {
    return -20.0f * std::log10(gain);
}

class QuietScene : public xxx::GameController {
public:
    void startup() override {}
};

}  // namespace

// The envelope alone, stepped frame by frame: no jump either way, and the music back within a second.
TEST(MusicDuckTest, RampsDownUnderALineAndBackAfterIt) {
    MusicDuck duck;
    float t = 0.0f;
    // Negative means not reached yet; the first frame at full depth sets it once.
    float downAt = -1.0f;
    while (t < 1.0f) {
        float before = duck.gain();
        float gain = duck.step(kFrame, true);
        t += kFrame;
        // No frame may move further than a ramp that takes 0.2 s for the full depth: at 1/60 s a
        // frame, that is a twelfth of the depth. The small extra absorbs float rounding.
        EXPECT_LE(cutDb(gain) - cutDb(before), MusicDuck::kDepthDb * kFrame / 0.2f + 1e-3f);
        if (downAt < 0 && cutDb(gain) >= MusicDuck::kDepthDb - 1e-3f) downAt = t;
    }
    EXPECT_GE(downAt, 0.2f);
    // One frame of slack, because the time is only known to the end of a step.
    EXPECT_LE(downAt, MusicDuck::kDownSeconds + kFrame);
    EXPECT_NEAR(cutDb(duck.gain()), MusicDuck::kDepthDb, 1e-3f);

    float upAt = -1.0f;
    float firstRise = -1.0f;
    t = 0.0f;
    while (t < 2.0f && upAt < 0) {
        float before = duck.gain();
        float gain = duck.step(kFrame, false);
        t += kFrame;
        EXPECT_LE(cutDb(before) - cutDb(gain), MusicDuck::kDepthDb * kFrame / 0.2f + 1e-3f);
        // The music may hold its low level before rising, so the length of the ramp is measured
        // from the first rise, while the one-second limit below counts from the end of the line.
        if (firstRise < 0 && gain > before) firstRise = t;
        if (duck.isFull()) upAt = t;
    }
    ASSERT_GT(upAt, 0.0f);
    EXPECT_LE(upAt, 1.0f);
    EXPECT_GE(upAt - firstRise, 0.2f);
}

TEST(MusicDuckTest, ALineSoonAfterAnotherKeepsTheMusicDown) {
    MusicDuck duck;
    // 30 frames are 0.5 s, enough to reach full depth before the line ends.
    for (int k = 0; k < 30; ++k) duck.step(kFrame, true);
    for (int k = 0; k < 6; ++k) duck.step(kFrame, false);  // 0.1 s: within the hold
    EXPECT_NEAR(cutDb(duck.gain()), MusicDuck::kDepthDb, 1e-3f);
    duck.step(kFrame, true);
    EXPECT_NEAR(cutDb(duck.gain()), MusicDuck::kDepthDb, 1e-3f);
}

class SpokenLinesTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        makeOgg("default/Sounds/bgm_game.ogg", 2.0f);
        makeOgg("default/Sounds/line.ogg", 0.5f);
        makeOgg("default/Sounds/pop.ogg", 0.2f);
        engine::Director::shared()->runWithScene(new QuietScene());
        driver_->step();
        ASSERT_EQ(Audio::playBgm("Sounds/bgm_game", true, true), 1);
        ASSERT_EQ(Audio::loadAudio("Sounds/line", 0, 1, true), 1);
        ASSERT_EQ(Audio::loadEffect("Sounds/pop", true), 1);
    }
    void TearDown() override {
        Audio::stopAudio("Sounds/line");
        Audio::stopAllEffect();
        // Gives the music time to return to full gain before it is stopped; the envelope test
        // above allows one second for that.
        render(2.0f);
        Audio::stopBgm();
        AudioTest::TearDown();
    }
    // The volume in effect, with the lowering included; Audio::getBgmVolume gives the music's own
    // setting instead.
    float musicGain() { return AudioManager::getInstance()->getVolume("Sounds/bgm_game"); }
    bool linePlaying() { return AudioManager::getInstance()->isPlaying("Sounds/line"); }
};

TEST_F(SpokenLinesTest, ALineStartsOnceTheMusicIsDownAndTheMusicComesBackAfterIt) {
    ASSERT_EQ(Audio::playLine("Sounds/line"), 1);
    EXPECT_FALSE(Audio::lineOver("Sounds/line"));
    // Stops two frames short of the lead time, when the music is already falling but the line must
    // not have started. The three frames after it end one frame past the lead.
    render(xxx::SpokenLines::kLeadSeconds - 2 * kFrame);
    EXPECT_FALSE(linePlaying());
    EXPECT_LT(musicGain(), 1.0f);
    render(3 * kFrame);
    EXPECT_TRUE(linePlaying());
    EXPECT_NEAR(cutDb(musicGain()), MusicDuck::kDepthDb, 1e-3f);
    EXPECT_FLOAT_EQ(Audio::getBgmVolume(), 1.0f);  // the music's own volume is untouched
    ASSERT_TRUE(pumpUntil([] { return Audio::lineOver("Sounds/line"); }));
    render(1.0f);
    EXPECT_FLOAT_EQ(musicGain(), 1.0f);
}

TEST_F(SpokenLinesTest, AStopBeforeItsStartCancelsTheLine) {
    ASSERT_EQ(Audio::playLine("Sounds/line"), 1);
    Audio::stopAudio("Sounds/line");
    // A cancelled line counts as over at once, so code waiting for its end does not hang.
    EXPECT_TRUE(Audio::lineOver("Sounds/line"));
    render(0.5f);
    EXPECT_FALSE(linePlaying());
    EXPECT_EQ(Audio::playLine("Sounds/absent"), 0);
}

TEST_F(SpokenLinesTest, AnEffectAfterLinesWaitsForTheLineToEnd) {
    Audio::playEffectAfterLines("Sounds/pop");
    render(kFrame);
    EXPECT_TRUE(AudioManager::getInstance()->isPlaying("Sounds/pop"));
    // Outlasts the 0.2 s effect, so that the later checks can only see its second play.
    render(0.5f);

    ASSERT_EQ(Audio::playLine("Sounds/line"), 1);
    render(0.3f);
    Audio::playEffectAfterLines("Sounds/pop");
    // 0.4 s after the request the half-second line cannot be over, even if it had started at once,
    // so the effect must still be waiting.
    render(0.1f);
    EXPECT_FALSE(AudioManager::getInstance()->isPlaying("Sounds/pop"));
    ASSERT_TRUE(pumpUntil([] { return Audio::lineOver("Sounds/line"); }));
    render(2 * kFrame);
    EXPECT_TRUE(AudioManager::getInstance()->isPlaying("Sounds/pop"));
}
