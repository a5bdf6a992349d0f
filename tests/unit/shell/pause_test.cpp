// Background and foreground notices and the Java part's pause, resume and exit, on the launched game
// with real sound: SDL_mixer on its dummy driver and OpenAL Soft's loopback device.
#include <AL/al.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/host_calls.h"
#include "engine/audio/sound_player.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "launched_game.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/audio_source.h"

namespace {

using shell_test::launched;

// Two pairs of pause and resume: the first goes through the application object, the second through
// the functions the Java part calls. The tests mix them to check that the two keep separate
// records.
enum Event { Background, Foreground, HostPause, HostResume };

const char* nameOf(Event event) {
    switch (event) {
        case Background:
            return "background";
        case Foreground:
            return "foreground";
        case HostPause:
            return "GamePause";
        default:
            return "GameResume";
    }
}

void send(Event event) {
    switch (event) {
        case Background:
            engine::Application::shared()->applicationDidEnterBackground();
            break;
        case Foreground:
            engine::Application::shared()->applicationWillEnterForeground();
            break;
        case HostPause:
            GamePause();
            break;
        case HostResume:
            GameResume();
            break;
    }
}

std::string describe(const std::vector<Event>& events) {
    std::string text;
    for (Event event : events) text += std::string(text.empty() ? "" : ", ") + nameOf(event);
    return text;
}

engine::SoundPlayer* player() {
    return engine::SoundPlayer::shared();
}

xxx::AudioManager* manager() {
    return xxx::AudioManager::getInstance();
}

// The tests share one launched game, so TearDown stops and unloads all sound and checks that the
// director was left running for the next test.
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(player()->isAvailable()); }
    void TearDown() override {
        player()->stopBackgroundMusic(false);
        player()->stopAllEffects();
        manager()->unloadAll();
        EXPECT_FALSE(engine::Director::shared()->isPaused());
    }

    // The voice as a looping OpenAL sound that has played for a while.
    xxx::AudioSource* playVoice() {
        // The result 1 means that one source was loaded, so the voice must not still be loaded
        // from an earlier round.
        EXPECT_EQ(manager()->load(launched().voiceName, xxx::kAudioKind, 1, false, "wav"), 1);
        auto* voice = dynamic_cast<xxx::AudioSource*>(manager()->getSource(launched().voiceName));
        if (!voice) return nullptr;
        // Looping keeps the voice from ending by itself, so a stopped voice can only come from the
        // event under test.
        voice->setLoop(true);
        voice->play();
        // Moves the playing position away from 0, so that a voice restarted from the beginning can
        // be told from one that continued.
        launched().driver->step(20);
        return voice;
    }
    // The position in samples within the sound. It falls back to a low number when the loop starts
    // over, so tests that expect it to grow must step only a few frames in between.
    static ALint offsetOf(xxx::AudioSource* voice) {
        ALint offset = 0;
        alGetSourcei(voice->sourceId, AL_SAMPLE_OFFSET, &offset);
        return offset;
    }
};

// One row of the table below; playingAfter needs an entry for each event, as both are read with
// the same index.
struct MusicCase {
    bool playingAtStart;
    std::vector<Event> events;
    // Whether the music plays after each event.
    std::vector<bool> playingAfter;
};

TEST_F(PauseTest, MusicComesBackOnlyWithTheResumeOfThePauseThatFoundItPlaying) {
    // In the order HostPause, Background, HostResume, Foreground, the first pause finds the music
    // playing and records it, while Background finds it silent and records nothing. HostResume
    // therefore brings it back and Foreground changes nothing: false, false, true, true.
    const MusicCase cases[] = {
        {true, {Background, Foreground}, {false, true}},
        {true, {HostPause, HostResume}, {false, true}},
        {false, {Background, Foreground}, {false, false}},
        {false, {HostPause, HostResume}, {false, false}},
        // Overlapping pauses: only the first found the music playing.
        {true, {Background, HostPause, Foreground, HostResume}, {false, false, true, true}},
        {true, {Background, HostPause, HostResume, Foreground}, {false, false, false, true}},
        {true, {HostPause, Background, Foreground, HostResume}, {false, false, false, true}},
        {true, {HostPause, Background, HostResume, Foreground}, {false, false, true, true}},
        // A repeated pause keeps the record of the first.
        {true, {HostPause, HostPause, HostResume}, {false, false, true}},
        {true, {Background, Background, Foreground}, {false, false, true}},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(std::string(c.playingAtStart ? "playing: " : "paused by the game: ") +
                     describe(c.events));
        player()->playBackgroundMusic(launched().musicPath, true);
        // Music that the game itself paused must stay silent through either pair, since neither
        // pause found it playing.
        if (!c.playingAtStart) player()->pauseBackgroundMusic();
        for (size_t i = 0; i < c.events.size(); ++i) {
            send(c.events[i]);
            EXPECT_EQ(player()->isBackgroundMusicPlaying(), c.playingAfter[i])
                << "after " << nameOf(c.events[i]);
            // Either pause pauses the director and either resume resumes it.
            bool pausing = c.events[i] == Background || c.events[i] == HostPause;
            // Unlike the music, the director keeps no record of who paused it: in Background,
            // HostPause, HostResume, Foreground it runs again after HostResume, while the music
            // waits for Foreground.
            EXPECT_EQ(engine::Director::shared()->isPaused(), pausing) << "after " << nameOf(c.events[i]);
        }
        player()->stopBackgroundMusic(false);
    }
}

TEST_F(PauseTest, EffectsAreGoneAfterAResumeWhileOpenAlSoundsContinueWhereTheyWere) {
    const std::vector<Event> pairs[] = {{Background, Foreground}, {HostPause, HostResume}};
    for (const std::vector<Event>& pair : pairs) {
        SCOPED_TRACE(describe(pair));
        xxx::AudioSource* voice = playVoice();
        ASSERT_NE(voice, nullptr);
        // The effect loops, so it cannot have run out by the time the pause is checked; only being
        // stopped explains its silence.
        ASSERT_NE(player()->playEffect(launched().effectPath, true), 0u);
        // With -1 SDL_mixer counts the playing channels of all effects, so 0 after the pause means
        // that none is left.
        ASSERT_GT(Mix_Playing(-1), 0);
        ALint before = offsetOf(voice);
        ASSERT_GT(before, 0);

        send(pair[0]);
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_TRUE(voice->isPause());
        launched().driver->step(10);
        // Ten frames pass during the pause and the position must not move.
        EXPECT_EQ(offsetOf(voice), before);

        send(pair[1]);
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_TRUE(voice->isPlaying());
        // Compared before any further step, so it must be exactly the position of the pause; the
        // growth is checked only after more frames.
        EXPECT_EQ(offsetOf(voice), before);
        launched().driver->step(10);
        EXPECT_GT(offsetOf(voice), before);
        // Makes room for the next pair, for which playVoice expects to load the voice anew.
        manager()->unloadAll();
    }
}

// Only the state after all four events is checked, because what happens between them depends on
// the order, while the end must be the same for each: the voice plays from where it was.
TEST_F(PauseTest, OpenAlSoundsComeBackAfterOverlappingPausesInEveryOrder) {
    const std::vector<Event> orders[] = {
        {Background, HostPause, Foreground, HostResume},
        {Background, HostPause, HostResume, Foreground},
        {HostPause, Background, Foreground, HostResume},
        {HostPause, Background, HostResume, Foreground},
    };
    for (const std::vector<Event>& order : orders) {
        SCOPED_TRACE(describe(order));
        xxx::AudioSource* voice = playVoice();
        ASSERT_NE(voice, nullptr);
        ALint before = offsetOf(voice);
        // No frame is stepped between the events, so the position has no reason to change even if
        // the voice plays for part of the sequence.
        for (Event event : order) send(event);
        EXPECT_TRUE(voice->isPlaying());
        EXPECT_EQ(offsetOf(voice), before);
        launched().driver->step(10);
        EXPECT_GT(offsetOf(voice), before);
        manager()->unloadAll();
    }
}

// Exits in the worst state for a later resume: voice, music and effect were all started, and a
// pause by the Java part is on record.
TEST_F(PauseTest, AfterGameExitNothingPlaysAndTheNextUseBuildsAFreshManager) {
    ASSERT_NE(playVoice(), nullptr);
    player()->playBackgroundMusic(launched().musicPath, true);
    ASSERT_NE(player()->playEffect(launched().effectPath, true), 0u);
    GamePause();  // the music is recorded as paused by the Java part

    GameExit();
    EXPECT_FALSE(xxx::AudioManager::isInit);
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    // A resume arriving after the exit must neither bring the recorded music back nor create the
    // sound manager again. It also sets the director running, which TearDown checks.
    GameResume();
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    EXPECT_FALSE(xxx::AudioManager::isInit);

    // getInstance builds the manager on demand, which is why isInit is checked before this call
    // and again after it.
    xxx::AudioManager* fresh = xxx::AudioManager::getInstance();
    EXPECT_TRUE(xxx::AudioManager::isInit);
    // The new manager knows nothing of the earlier voice, so it has to be loaded again before it
    // can play.
    EXPECT_EQ(fresh->getSource(launched().voiceName), nullptr);
    EXPECT_EQ(fresh->load(launched().voiceName, xxx::kAudioKind, 1, false, "wav"), 1);
    EXPECT_EQ(fresh->play(launched().voiceName), 1);
    EXPECT_TRUE(fresh->isPlaying(launched().voiceName));
}

}  // namespace
