/*
 * Drives the sound player through its own calls and through the name-based facade, checking state
 * queries rather than the sound itself. Each test starts with four one-second tones in a temporary
 * asset folder and a driver list set before it first asks for the player. TearDown clears the
 * facade's remembered ids and ends the player, so the next test starts with neither.
 */
#include "engine/audio/sound_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"
#include "log_capture.h"
#include "sound_files.h"
#include "temp_folder.h"
#include "xxx/frame/audio/sound.h"
#include "xxx/frame/config/localize.h"

using engine::SoundPlayer;

// The simple sound player on SDL's dummy audio driver, with sounds in a temporary asset folder.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = folder_.path();
        std::filesystem::create_directories(root_ + "/default/Sounds");
        engine::FileUtils::shared()->setAssetRoot(root_);
        xxx::Localize::setDebugMode(true);
        xxx::Localize::Nation = "default";
        // Each tone lasts one second, so a play that must still be running at a later check is
        // started as a loop.
        for (const char* name : {"bgm_a", "bgm_b", "click", "time"}) {
            sound_files::writeOgg(root_ + "/default/Sounds/" + name + ".ogg", 1, 22050,
                                  sound_files::tone(1, 22050, 1.0f));
        }
        SoundPlayer::setDrivers({"", "dummy"});
    }
    void TearDown() override {
        xxx::Sound::clearEffectsId();
        SoundPlayer::end();
    }
    SoundPlayer* player() { return SoundPlayer::shared(); }
    TempFolder folder_;
    std::string root_;
    LogCapture log_;
};

// Separates having music loaded from playing it: willPlayBackgroundMusic turns true at the
// preload, with nothing playing yet, and stays true through a plain stop.
TEST_F(SoundPlayerTest, BackgroundMusicPlaysPausesResumesAndStops) {
    ASSERT_TRUE(player()->isAvailable());
    EXPECT_FALSE(player()->willPlayBackgroundMusic());
    player()->preloadBackgroundMusic("default/Sounds/bgm_a.ogg");
    EXPECT_TRUE(player()->willPlayBackgroundMusic());
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    player()->playBackgroundMusic("default/Sounds/bgm_a.ogg", true);
    EXPECT_TRUE(player()->isBackgroundMusicPlaying());
    player()->pauseBackgroundMusic();
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    player()->resumeBackgroundMusic();
    // Rewinding must leave resumed music playing, not stop it at the start.
    player()->rewindBackgroundMusic();
    EXPECT_TRUE(player()->isBackgroundMusicPlaying());
    player()->playBackgroundMusic("default/Sounds/bgm_b.ogg", false);  // replaces the first
    EXPECT_TRUE(player()->isBackgroundMusicPlaying());

    player()->setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(player()->getBackgroundMusicVolume(), 0.25f);
    // A volume above 1 is clamped: 3.0 reads back as 1.0.
    player()->setBackgroundMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(player()->getBackgroundMusicVolume(), 1.0f);

    player()->stopBackgroundMusic(false);
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    EXPECT_TRUE(player()->willPlayBackgroundMusic());
    // With true the stop also lets go of the loaded music, so there is nothing left to play,
    // unlike the stop with false above.
    player()->stopBackgroundMusic(true);
    EXPECT_FALSE(player()->willPlayBackgroundMusic());
    // A missing file must leave the player not playing, without failing the call.
    player()->playBackgroundMusic("default/Sounds/absent.ogg", true);
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
}

// Ids belong to single plays, not to files: two plays of the same file get different ids, and 0
// means that nothing was started.
TEST_F(SoundPlayerTest, EffectPlaysHaveTheirOwnIds) {
    unsigned int first = player()->playEffect("default/Sounds/click.ogg", true);
    unsigned int second = player()->playEffect("default/Sounds/click.ogg", true);
    unsigned int other = player()->playEffect("default/Sounds/time.ogg", false);
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, other);
    EXPECT_EQ(player()->playEffect("default/Sounds/absent.ogg", false), 0u);

    player()->stopEffect(first);
    EXPECT_FALSE(player()->isEffectPlaying(first));
    EXPECT_TRUE(player()->isEffectPlaying(second));
    unsigned int reused = player()->playEffect("default/Sounds/click.ogg", true);  // may take first's channel
    // The first play has already been stopped, so its id is stale. If ids were bare channel
    // numbers, this call could silence the play that took over the channel.
    player()->stopEffect(first);  // an old id never stops a later play
    EXPECT_TRUE(player()->isEffectPlaying(reused));

    player()->pauseEffect(second);
    player()->resumeEffect(second);
    player()->pauseAllEffects();
    player()->resumeAllEffects();
    // Both pairs of pause and resume, for one effect and for all, must end with the looped effect
    // playing again.
    EXPECT_TRUE(player()->isEffectPlaying(second));
    player()->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(player()->getEffectsVolume(), 0.5f);
    // Unloading a file ends each play of it, here both the second and the reused one.
    player()->unloadEffect("default/Sounds/click.ogg");
    EXPECT_FALSE(player()->isEffectPlaying(second));
    EXPECT_FALSE(player()->isEffectPlaying(reused));
    player()->stopAllEffects();
    EXPECT_FALSE(player()->isEffectPlaying(other));
}

// Drivers are tried in list order, so an unknown first name still leads to the dummy driver. With
// no usable driver, calls are harmless: effects return 0 and music does not play.
TEST_F(SoundPlayerTest, FallsBackToTheDummyDriverAndIsSilentWhenNothingOpens) {
    SoundPlayer::setDrivers({"no_such_driver", "dummy"});
    EXPECT_TRUE(player()->isAvailable());
    // The running player is ended before the list changes, so that the next use opens the device
    // anew with the new list.
    SoundPlayer::end();

    SoundPlayer::setDrivers({"no_such_driver"});
    EXPECT_FALSE(player()->isAvailable());
    EXPECT_EQ(player()->playEffect("default/Sounds/click.ogg", false), 0u);
    player()->playBackgroundMusic("default/Sounds/bgm_a.ogg", true);
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    player()->stopAllEffects();
    int said = 0;
    // Adds 1 for each line that begins with the message. Several calls follow the failed opening,
    // yet it may be reported just once.
    for (const std::string& line : log_.lines())
        said += line.find("SoundPlayer: cannot open the audio device") == 0;
    EXPECT_EQ(said, 1);
}

// The facade takes names without the nation folder and extension, and maps each name to one id,
// that of its latest play.
TEST_F(SoundPlayerTest, SoundFacadeRemembersTheLatestIdOfEachName) {
    unsigned int id = xxx::Sound::playEffect("Sounds/click", true);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(player()->isEffectPlaying(id));
    xxx::Sound::stopEffect("Sounds/time");  // never played: nothing happens
    EXPECT_TRUE(player()->isEffectPlaying(id));
    // Clearing forgets the ids but stops nothing; the looped effect plays on and can no longer be
    // stopped by name.
    xxx::Sound::clearEffectsId();
    xxx::Sound::stopEffect("Sounds/click");  // forgotten: nothing happens
    EXPECT_TRUE(player()->isEffectPlaying(id));
    unsigned int again = xxx::Sound::playEffect("Sounds/click", true);
    // Stops only the play started just above. The earlier loop of the same name keeps running
    // until stopAllEffects.
    xxx::Sound::stopEffect("Sounds/click");
    EXPECT_FALSE(player()->isEffectPlaying(again));
    EXPECT_TRUE(player()->isEffectPlaying(id));
    xxx::Sound::stopAllEffects();
    EXPECT_FALSE(player()->isEffectPlaying(id));

    xxx::Sound::playBackgroundMusic("Sounds/bgm_a", true);
    EXPECT_TRUE(xxx::Sound::isBackgroundMusicPlaying());
    xxx::Sound::pauseBackgroundMusic();
    EXPECT_FALSE(xxx::Sound::isBackgroundMusicPlaying());
    xxx::Sound::resumeBackgroundMusic();
    EXPECT_TRUE(xxx::Sound::isBackgroundMusicPlaying());
    xxx::Sound::stopBackgroundMusic(true);
    EXPECT_FALSE(xxx::Sound::willPlayBackgroundMusic());
}
