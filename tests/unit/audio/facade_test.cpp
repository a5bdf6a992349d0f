/*
 * Drives the static Audio calls for music, effects and single sounds, and checks the outcome on
 * the AudioManager behind them. Music and effect volumes depend on switches kept by the running
 * scene, so the fixture puts a SwitchScene on stage and the tests flip or read its fields. Audio
 * remembers the current music between calls, which is why TearDown stops it before the base
 * fixture releases the manager.
 */
#include <AL/al.h>

#include "audio_fixture.h"
#include "engine/core/director.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/audio/stream_source.h"
#include "xxx/frame/scene/game_controller.h"

using xxx::Audio;
using xxx::AudioManager;

namespace {

// A scene that keeps its sound switches, like the play scene.
class SwitchScene : public xxx::GameController {
public:
    void startup() override {}
    // Kind 1 is the music switch here and any other value the effect switch. This is not
    // AudioManager's numbering, where kind 1 means an effect.
    void setAudioController(int kind, bool on) override { (kind == 1 ? music : effects) = on; }
    bool getAudioController(int kind) override { return kind == 1 ? music : effects; }
    bool music = true;
    bool effects = true;
};

}  // namespace

class FacadeTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        makeOgg("default/Sounds/bgm_start.ogg", 2.0f);
        makeOgg("default/Sounds/bgm_game.ogg", 2.0f);
        makeOgg("default/Sounds/click.ogg", 0.3f);
        scene_ = new SwitchScene();
        engine::Director::shared()->runWithScene(scene_);
        // Gives the director a frame to bring the scene on stage before a test relies on its
        // switches.
        driver_->step();
    }
    void TearDown() override {
        Audio::stopBgm();
        AudioTest::TearDown();
    }
    SwitchScene* scene_ = nullptr;
};

TEST_F(FacadeTest, PlayBgmKeepsTheOldMusicPausedAndResumeBgmBringsItBack) {
    ASSERT_EQ(Audio::playBgm("Sounds/bgm_start", false, true), 1);
    EXPECT_EQ(Audio::getPlayingBgm(), "Sounds/bgm_start");
    EXPECT_EQ(Audio::playBgm("Sounds/bgm_start", true, true), 1);  // same music: only played again
    EXPECT_TRUE(AudioManager::getInstance()->isPlaying("Sounds/bgm_start"));

    // With false as the second argument the old music stays loaded and is merely paused, which is
    // what lets resumeBgm find it further down.
    ASSERT_EQ(Audio::playBgm("Sounds/bgm_game", false, true), 1);
    EXPECT_EQ(Audio::getPlayingBgm(), "Sounds/bgm_game");
    EXPECT_TRUE(AudioManager::getInstance()->isPause("Sounds/bgm_start"));
    EXPECT_TRUE(AudioManager::getInstance()->isPlaying("Sounds/bgm_game"));

    ASSERT_EQ(Audio::resumeBgm("Sounds/bgm_start", false), 1);
    EXPECT_EQ(Audio::getPlayingBgm(), "Sounds/bgm_start");
    EXPECT_TRUE(AudioManager::getInstance()->isPause("Sounds/bgm_game"));
    EXPECT_TRUE(AudioManager::getInstance()->isPlaying("Sounds/bgm_start"));
    // A name that is not loaded answers 0 and leaves the current music as it was.
    EXPECT_EQ(Audio::resumeBgm("Sounds/absent", false), 0);
    EXPECT_EQ(Audio::getPlayingBgm(), "Sounds/bgm_start");

    ASSERT_EQ(Audio::resumeBgm("Sounds/bgm_game", true), 1);  // the current one is stopped and unloaded
    EXPECT_EQ(AudioManager::getInstance()->getSource("Sounds/bgm_start"), nullptr);
    resetOutput();
    // 0.2 * 22050 is 4410 loud frames, about 0.2 s of sound, so the resumed music is shown to
    // reach the mix and not just to report itself as playing.
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 0.2 * 22050; }));
}

TEST_F(FacadeTest, StopBgmUnloadsTheMusicAndLeavesNoneCurrent) {
    // Stopping is allowed when no music is current; a volume of -1 then says that there is none.
    Audio::stopBgm();
    EXPECT_FLOAT_EQ(Audio::getBgmVolume(), -1.0f);
    Audio::playBgm("Sounds/bgm_start", true, true);
    EXPECT_FLOAT_EQ(Audio::getBgmVolume(), 1.0f);
    Audio::stopBgm();
    EXPECT_EQ(Audio::getPlayingBgm(), "");
    EXPECT_EQ(AudioManager::getInstance()->getSource("Sounds/bgm_start"), nullptr);
    EXPECT_FLOAT_EQ(Audio::getBgmVolume(), -1.0f);
}

TEST_F(FacadeTest, MusicSwitchOffStartsTheMusicAtVolumeZero) {
    // The switch does not refuse the music: playBgm still answers 1 and the source runs on at
    // volume 0. normalBgm later turns the scene's switch on and raises the volume of the running
    // music.
    scene_->music = false;
    ASSERT_EQ(Audio::playBgm("Sounds/bgm_game", true, true), 1);
    EXPECT_FLOAT_EQ(Audio::getBgmVolume(), 0.0f);
    EXPECT_FALSE(scene_->music);
    EXPECT_TRUE(AudioManager::getInstance()->isPlaying("Sounds/bgm_game"));
    render(0.5f);
    Audio::normalBgm();
    EXPECT_TRUE(scene_->music);
    EXPECT_FLOAT_EQ(Audio::getBgmVolume(), 1.0f);
}

TEST_F(FacadeTest, EffectVolumeFollowsTheEffectSwitchAtTheNextPlay) {
    ASSERT_EQ(Audio::loadEffect("Sounds/click", true), 1);
    EXPECT_EQ(Audio::playEffect("Sounds/absent"), 0);
    scene_->effects = false;
    EXPECT_FLOAT_EQ(Audio::getEffectVolume(), 1.0f);  // lazy: nothing changes until an effect plays
    EXPECT_EQ(Audio::playEffect("Sounds/click"), 1);
    EXPECT_FLOAT_EQ(Audio::getEffectVolume(), 0.0f);
    auto* click = dynamic_cast<xxx::EffectSource*>(AudioManager::getInstance()->getSource("Sounds/click", 1));
    ALfloat gain = -1;
    alGetSourcef(click->sourceIds[0], AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f);

    scene_->effects = true;
    EXPECT_EQ(Audio::playEffect("Sounds/click"), 1);
    EXPECT_FLOAT_EQ(Audio::getEffectVolume(), 1.0f);
    // Two plays start at most two voices, beginning with voice 0, so voice 2 has not sounded yet.
    // Its gain shows that the new volume also reaches voices that were not the one played.
    alGetSourcef(click->sourceIds[2], AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 1.0f);

    Audio::muteEffect();
    EXPECT_FALSE(scene_->effects);
    Audio::normalEffect();
    EXPECT_TRUE(scene_->effects);
    EXPECT_EQ(Audio::unloadEffect("Sounds/click"), 1);
}

TEST_F(FacadeTest, AudioFamilyWorksOnAnyKind) {
    makeOgg("default/Sounds/level_1.ogg", 0.5f);
    ASSERT_EQ(Audio::loadAudio("Sounds/level_1", 0, 1, true), 1);
    EXPECT_EQ(Audio::playAudio("Sounds/level_1"), 1);
    Audio::muteAudio("Sounds/level_1");
    EXPECT_FLOAT_EQ(Audio::getAudioVolume("Sounds/level_1"), 0.0f);
    Audio::normalAudio("Sounds/level_1");
    EXPECT_FLOAT_EQ(Audio::getAudioVolume("Sounds/level_1"), 1.0f);
    EXPECT_EQ(Audio::pauseAudio("Sounds/level_1"), 1);
    EXPECT_TRUE(AudioManager::getInstance()->isPause("Sounds/level_1"));
    EXPECT_EQ(Audio::resumeAudio("Sounds/level_1"), 1);
    // No frame was mixed between the play and the resume, so the whole 0.5 s tone is still to come
    // and 0.7 s carries it past its end.
    render(0.7f);
    EXPECT_TRUE(AudioManager::getInstance()->isStopped("Sounds/level_1", -1));
    EXPECT_TRUE(scene_->music);  // no switch is touched
    EXPECT_EQ(Audio::unloadAudio("Sounds/level_1"), 1);
    // The name left the table with the unload, so stopping it now answers 0.
    EXPECT_EQ(Audio::stopAudio("Sounds/level_1"), 0);
}
