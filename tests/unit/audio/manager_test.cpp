/*
 * Checks AudioManager's table of named sounds in its three kinds: 0 is an AudioSource with one
 * OpenAL source, 1 an EffectSource with several voices, 2 a StreamSource. Tests load by name, act
 * through the manager, and often read states, offsets and gains straight from OpenAL. On the
 * loopback device a sound advances only while the engine is stepped, so the rendered seconds
 * decide what has ended. Kind -1 matches any kind. Tests that need another output release the
 * manager first and choose the output before the next getInstance builds a new one.
 */
#include <AL/al.h>

#include <atomic>
#include <thread>

#include "audio_fixture.h"
#include "sound_files.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/audio_source.h"
#include "xxx/frame/audio/effect_source.h"
#include "xxx/frame/audio/ogg_buffer.h"
#include "xxx/frame/audio/stream_source.h"

using xxx::AudioManager;

namespace {

ALint stateOf(ALuint source) {
    // 0 is not a source state, so a query that fails matches none of the states the tests compare
    // with.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Position within the buffer in sample frames. On the loopback device it moves during render(), so
// two readings with no render between them can be compared directly.
ALint offsetOf(ALuint source) {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

float gainOf(ALuint source) {
    ALfloat gain = 0;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

}  // namespace

class ManagerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The tests count on these lengths: after 0.6 s the click has ended while the voice, at 1
        // s, still sounds. The bell is the stereo one.
        makeOgg("default/Sounds/click.ogg", 0.5f);
        makeOgg("default/Sounds/voice.ogg", 1.0f);
        makeOgg("default/Sounds/bell.ogg", 1.0f, 2);
    }
    AudioManager* manager() { return AudioManager::getInstance(); }
    // Null when the name is absent or belongs to another kind, since the manager is asked for kind
    // 1.
    xxx::EffectSource* effect(const std::string& name) {
        return dynamic_cast<xxx::EffectSource*>(manager()->getSource(name, 1));
    }
    xxx::AudioSource* audio(const std::string& name) {
        return dynamic_cast<xxx::AudioSource*>(manager()->getSource(name, 0));
    }
};

TEST_F(ManagerTest, LoadRefusesBadKindsAndExtensionsAndKeepsAnExistingName) {
    struct Case {
        int type;
        const char* ext;
        int result;
    };
    // Kinds outside 0 to 2 are refused, and so are an mp3 effect and a streamed WAV. A refused
    // load must also leave no entry behind.
    for (const Case& c : {Case{3, "ogg", 0}, Case{-1, "ogg", 0}, Case{1, "mp3", 0}, Case{2, "wav", 0}}) {
        EXPECT_EQ(manager()->load("Sounds/click", c.type, 0, true, c.ext), c.result)
            << c.type << " " << c.ext;
        EXPECT_EQ(manager()->getSource("Sounds/click"), nullptr);
    }
    ASSERT_EQ(manager()->load("Sounds/click", 1, 0, true, "ogg"), 1);
    xxx::Source* first = manager()->getSource("Sounds/click");
    // The existing name wins over the new arguments. A different kind, or even the mp3 extension
    // refused above, answers 1 and leaves the first source in place.
    EXPECT_EQ(manager()->load("Sounds/click", 2, -1, true, "ogg"), 1);
    EXPECT_EQ(manager()->load("Sounds/click", 0, 0, true, "mp3"), 1);
    EXPECT_EQ(manager()->getSource("Sounds/click"), first);
    EXPECT_EQ(first->type, 1);
}

TEST_F(ManagerTest, KindFilterTreatsOtherKindsAsAbsent) {
    ASSERT_EQ(manager()->load("Sounds/voice", 0, 1, true, "ogg"), 1);
    // The source is kind 0, so a call for kind 1 answers 0 as for an unknown name and must not
    // start it.
    EXPECT_EQ(manager()->play("Sounds/voice", 1), 0);
    EXPECT_EQ(stateOf(audio("Sounds/voice")->sourceId), AL_INITIAL);
    EXPECT_FALSE(manager()->isStopped("Sounds/voice", -1));  // never played: initial, not stopped
    EXPECT_EQ(manager()->getSource("Sounds/voice", 2), nullptr);
    EXPECT_EQ(manager()->setVolume("Sounds/voice", 0.2f, 1), 0);
    // A volume of -1 means that no source matched, whether the kind or the name is wrong.
    EXPECT_FLOAT_EQ(manager()->getVolume("Sounds/voice", 1), -1.0f);
    EXPECT_FLOAT_EQ(manager()->getVolume("Sounds/absent", -1), -1.0f);
    EXPECT_EQ(manager()->unload("Sounds/voice", 2), 0);

    EXPECT_EQ(manager()->play("Sounds/voice", -1), 1);
    EXPECT_TRUE(manager()->isPlaying("Sounds/voice", 0));
    EXPECT_FALSE(manager()->isPlaying("Sounds/voice", 1));
    EXPECT_EQ(manager()->unload("Sounds/voice", 0), 1);
    EXPECT_EQ(manager()->getSource("Sounds/voice"), nullptr);
}

TEST_F(ManagerTest, AnyPlayingSeesOnlyPlayingSourcesOfTheAskedKind) {
    ASSERT_EQ(manager()->load("Sounds/voice", 0, 1, true, "ogg"), 1);
    ASSERT_EQ(manager()->load("Sounds/click", 1, 0, true, "ogg"), 1);
    EXPECT_FALSE(manager()->anyPlaying(-1));  // loaded, never played
    manager()->play("Sounds/click", 1);
    EXPECT_TRUE(manager()->anyPlaying(-1));
    EXPECT_TRUE(manager()->anyPlaying(1));
    EXPECT_FALSE(manager()->anyPlaying(0));
    manager()->play("Sounds/voice", 0);
    EXPECT_TRUE(manager()->anyPlaying(0));
    manager()->pause("Sounds/voice", 0);
    EXPECT_FALSE(manager()->anyPlaying(0));
    manager()->resume("Sounds/voice", 0);
    render(0.6f);  // the click has ended, the voice plays on
    EXPECT_FALSE(manager()->anyPlaying(1));
    EXPECT_TRUE(manager()->anyPlaying(0));
    // 1.2 s have now been rendered, more than the voice's 1 s. The pause used up none of that,
    // because no frame was mixed between pause and resume.
    render(0.6f);
    EXPECT_FALSE(manager()->anyPlaying(-1));
}

TEST_F(ManagerTest, FourPlaysOfOneEffectUseVoicesZeroOneTwoZero) {
    ASSERT_EQ(manager()->load("Sounds/click", 1, 0, true, "ogg"), 1);
    xxx::EffectSource* source = effect("Sounds/click");
    ASSERT_NE(source, nullptr);
    const ALuint* voices = source->sourceIds;

    manager()->play("Sounds/click", 1);
    EXPECT_EQ(stateOf(voices[0]), AL_PLAYING);
    EXPECT_EQ(stateOf(voices[1]), AL_INITIAL);
    EXPECT_EQ(stateOf(voices[2]), AL_INITIAL);
    // The short renders set the voices apart: before the fourth play voice 0 has run for about
    // 0.15 s, voice 1 for 0.1 s and voice 2 for 0.05 s, all well within the click's 0.5 s.
    render(0.05f);
    manager()->play("Sounds/click", 1);
    render(0.05f);
    manager()->play("Sounds/click", 1);
    EXPECT_EQ(stateOf(voices[1]), AL_PLAYING);
    EXPECT_EQ(stateOf(voices[2]), AL_PLAYING);
    render(0.05f);
    ALint before = offsetOf(voices[0]);
    ASSERT_GT(before, offsetOf(voices[1]));
    manager()->play("Sounds/click", 1);  // all three still sound: voice 0 starts again
    // Voice 0 was the furthest along. Being behind even voice 2, the latest started, shows that it
    // went back to the beginning.
    EXPECT_LT(offsetOf(voices[0]), offsetOf(voices[2]));
    EXPECT_LT(offsetOf(voices[0]), before);
    // The index moved 1, 2, 0, 1 over the four plays.
    EXPECT_EQ(source->nextVoice, 1);
}

TEST_F(ManagerTest, EmptyNameStopsAndSetsTheVolumeOfEveryEffectOnlyForKindOne) {
    manager()->load("Sounds/click", 1, 0, true, "ogg");
    manager()->load("Sounds/bell", 1, 0, true, "ogg");
    manager()->load("Sounds/voice", 0, 1, true, "ogg");
    manager()->play("Sounds/click");
    manager()->play("Sounds/bell");
    manager()->play("Sounds/voice");

    EXPECT_EQ(manager()->stop("", 0), 0);
    EXPECT_TRUE(manager()->isPlaying("Sounds/click"));
    EXPECT_EQ(manager()->stop("", 1), 1);
    EXPECT_TRUE(manager()->isStopped("Sounds/click"));
    EXPECT_TRUE(manager()->isStopped("Sounds/bell"));
    EXPECT_TRUE(manager()->isPlaying("Sounds/voice"));

    EXPECT_EQ(manager()->setVolume("", 0.5f, 0), 0);
    EXPECT_EQ(manager()->setVolume("", 0.5f, 1), 1);
    EXPECT_FLOAT_EQ(manager()->getVolume("", 1), 0.5f);
    // This volume is static and shared by the effects, so the fixture's SetUp puts it back to 1
    // for the next test.
    EXPECT_FLOAT_EQ(xxx::EffectSource::getVolumeAll(), 0.5f);
    for (const char* name : {"Sounds/click", "Sounds/bell"}) {
        for (ALuint voice : effect(name)->sourceIds) EXPECT_FLOAT_EQ(gainOf(voice), 0.5f) << name;
    }
    // The voice is kind 0 and keeps a volume of its own.
    EXPECT_FLOAT_EQ(manager()->getVolume("Sounds/voice"), 1.0f);
    EXPECT_FLOAT_EQ(manager()->getVolume("", 0), -1.0f);
}

TEST_F(ManagerTest, ResumeAllBringsBackOnlyWhatPauseAllPaused) {
    for (const char* name : {"Sounds/click", "Sounds/voice", "Sounds/bell"}) {
        manager()->load(name, 0, 1, true, "ogg");
        manager()->setLoop(name, true);
        manager()->play(name);
    }
    manager()->pause("Sounds/bell");  // paused by its owner before the app's pause

    manager()->pauseAll();
    for (const char* name : {"Sounds/click", "Sounds/voice", "Sounds/bell"})
        EXPECT_TRUE(manager()->isPause(name));
    // All three report themselves paused at this point, so their state cannot tell which to
    // resume. pauseAll has to note which ones were playing when it was called.
    manager()->resumeAll();
    EXPECT_TRUE(manager()->isPlaying("Sounds/click"));
    EXPECT_TRUE(manager()->isPlaying("Sounds/voice"));
    EXPECT_TRUE(manager()->isPause("Sounds/bell"));
}

TEST_F(ManagerTest, PauseAllAndResumeAllOfAnEffectBringBackOnlyTheVoicesThatWerePlaying) {
    // With all three voices playing, the first is about 0.15 s in at the pause and 0.25 s at the
    // end, far from the end of the 1 s file, so none stops by itself.
    for (int playing : {0, 1, xxx::EffectSource::kVoices}) {
        SCOPED_TRACE(playing);
        ASSERT_EQ(manager()->load("Sounds/voice", 1, 0, true, "ogg"), 1);
        // Fetched anew each round, because the unload at the end of the round removes the source
        // that owns this array.
        const ALuint* voices = effect("Sounds/voice")->sourceIds;
        for (int i = 0; i < playing; ++i) {
            manager()->play("Sounds/voice", 1);
            render(0.05f);
        }
        manager()->pauseAll();
        ALint pausedAt[xxx::EffectSource::kVoices] = {};
        for (int i = 0; i < xxx::EffectSource::kVoices; ++i) pausedAt[i] = offsetOf(voices[i]);
        render(0.2f);
        // Drops what was heard before the pause, so that loudFrames() counts only sound made after
        // the resume.
        resetOutput();
        manager()->resumeAll();
        render(0.1f);

        for (int i = 0; i < xxx::EffectSource::kVoices; ++i) {
            // Voices that were not playing must still be in their initial state. Starting every
            // voice on resume would make the effect heard in the round where nothing had been
            // played.
            EXPECT_EQ(stateOf(voices[i]), i < playing ? AL_PLAYING : AL_INITIAL) << "voice " << i;
            if (i < playing) {
                EXPECT_GT(offsetOf(voices[i]), pausedAt[i]) << "voice " << i;
            }
        }
        EXPECT_EQ(loudFrames() > 0, playing > 0);
        // Without this the next load would keep the existing source, and its voices would carry
        // their states into the next round.
        manager()->unload("Sounds/voice", 1);
    }
}

TEST_F(ManagerTest, SecondPauseAllMarksEverythingToStayPaused) {
    manager()->load("Sounds/voice", 0, 1, true, "ogg");
    manager()->setLoop("Sounds/voice", true);
    manager()->play("Sounds/voice");
    manager()->resumeAll();  // no pauseAll yet: resumes nothing, changes nothing
    EXPECT_TRUE(manager()->isPlaying("Sounds/voice"));

    manager()->pauseAll();
    // The second call finds the voice already paused and treats it like a sound paused by its
    // owner, so the single resumeAll leaves it alone.
    manager()->pauseAll();
    manager()->resumeAll();
    EXPECT_TRUE(manager()->isPause("Sounds/voice"));
}

TEST_F(ManagerTest, ReleaseThenGetInstanceGivesAnEmptyWorkingManager) {
    manager()->load("Sounds/click", 1, 0, true, "ogg");
    manager()->load("Sounds/voice", 0, 1, true, "ogg");
    manager()->play("Sounds/voice");
    EXPECT_TRUE(AudioManager::isInit);
    AudioManager::release();
    // isInit is read directly because asking through manager() would build a new instance and make
    // it true again.
    EXPECT_FALSE(AudioManager::isInit);

    // This call builds the new manager, which starts with an empty table.
    EXPECT_EQ(manager()->getSource("Sounds/click"), nullptr);
    EXPECT_EQ(manager()->getSource("Sounds/voice"), nullptr);
    EXPECT_TRUE(AudioManager::isInit);
    ASSERT_EQ(manager()->load("Sounds/click", 1, 0, true, "ogg"), 1);
    resetOutput();
    manager()->play("Sounds/click");
    render(0.2f);
    EXPECT_GT(peak(), 2000);
}

TEST_F(ManagerTest, LoopbackOutputOfAPlayedEffectIsNotSilent) {
    manager()->load("Sounds/click", 1, 0, true, "ogg");
    ASSERT_TRUE(xxx::AudioDevice::isLoopback());
    // Sets the baseline: the loaded click is silent until played, so the loudness measured below
    // comes from the play.
    render(0.2f);
    EXPECT_EQ(loudFrames(), 0);
    manager()->play("Sounds/click", 1);
    render(0.3f);
    EXPECT_GT(peak(), 5000);  // a tone of half the full scale, panned to the centre
    // 0.3 s is 6615 frames, and at least 5513 must be loud. The margin allows for the frames
    // around the sine's zero crossings, which lie below the threshold.
    EXPECT_GT(loudFrames(), 0.25 * 22050);
    render(0.5f);
    EXPECT_TRUE(manager()->isStopped("Sounds/click"));
}

// The game places no sound in space: a mono file must not enter the mix quieter than a stereo one.
TEST_F(ManagerTest, MonoAndStereoFilesOfOneToneEnterTheMixEquallyLoud) {
    makeOgg("default/Sounds/mono.ogg", 0.5f, 1);
    makeOgg("default/Sounds/stereo.ogg", 0.5f, 2);
    for (int kind : {0, 1, 2}) {
        int peaks[2] = {};
        for (int channels : {1, 2}) {
            std::string name = channels == 1 ? "Sounds/mono" : "Sounds/stereo";
            ASSERT_EQ(manager()->load(name, kind, 0, true, "ogg"), 1);
            resetOutput();
            manager()->play(name, kind);
            // pumpFor rather than render, because kind 2 is fed by a thread that needs real time
            // between frames.
            pumpFor(0.3f);
            peaks[channels - 1] = peak();
            // Frees the name for the next kind; load would otherwise keep the source of the
            // earlier kind.
            manager()->unload(name, kind);
        }
        EXPECT_GT(peaks[1], 15000) << "kind " << kind;  // the tone is at half the full scale
        // The peaks may differ by 2 percent: a stereo peak of 16000 allows 320 either way.
        EXPECT_NEAR(peaks[0], peaks[1], peaks[1] / 50) << "kind " << kind;
    }
}

TEST_F(ManagerTest, CaptureFileHoldsTheMixedOutput) {
    std::string capture = assetPath("capture.wav");
    xxx::AudioDevice::setCaptureFile(capture);
    manager()->load("Sounds/click", 1, 0, true, "ogg");
    manager()->play("Sounds/click", 1);
    render(1.0f);
    // Ends the capture before the file is read, so that the size in its header can be compared
    // with its length.
    xxx::AudioDevice::setCaptureFile("");
    std::vector<unsigned char> bytes = sound_files::readBytes(capture);
    ASSERT_GT(bytes.size(), 44u);
    // Bytes 40 to 43 of the 44-byte header hold the data size, lowest byte first. The top byte is
    // widened before the shift, since a value of 128 or more would overflow an int.
    unsigned long dataSize =
        bytes[40] | bytes[41] << 8 | bytes[42] << 16 | static_cast<unsigned long>(bytes[43]) << 24;
    EXPECT_EQ(dataSize, bytes.size() - 44);
    // One second is 22050 frames of two 16-bit channels, 88200 bytes, with a leeway of 10 frames
    // or 40 bytes.
    EXPECT_NEAR(static_cast<double>(dataSize), 22050 * 4, 4 * 10);
}

TEST_F(ManagerTest, WithNoContextEverySourceReportsItselfStopped) {
    AudioManager::release();
    // Chosen after the release, so that the next load builds a manager with no context. SetUp
    // selects the loopback output again for the following test.
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::None);
    ASSERT_EQ(manager()->load("Sounds/click", 1, 0, true, "ogg"), 1);
    ASSERT_EQ(manager()->load("Sounds/voice", 0, 1, true, "ogg"), 1);
    ASSERT_EQ(manager()->load("Sounds/bell", 2, -1, true, "ogg"), 1);
    for (const char* name : {"Sounds/click", "Sounds/voice", "Sounds/bell"}) {
        // play still answers 1, and the sound counts as stopped at once, so code that waits for
        // its end does not hang on a machine without sound.
        EXPECT_EQ(manager()->play(name), 1);
        EXPECT_TRUE(manager()->isStopped(name)) << name;
        EXPECT_FALSE(manager()->isPlaying(name)) << name;
        EXPECT_FALSE(manager()->isPause(name)) << name;
    }
    EXPECT_FALSE(dynamic_cast<xxx::StreamSource*>(manager()->getSource("Sounds/bell"))->isRunning());
}

TEST_F(ManagerTest, WorkersUseTheTableWhileTheRenderingThreadChangesIt) {
    manager()->load("Sounds/voice", 0, 1, true, "ogg");
    manager()->play("Sounds/voice");
    std::atomic<bool> done{false};
    std::atomic<int> answers{0};
    std::thread wait([&] {  // like the instruction wait
        while (!done) {
            manager()->isStopped("Sounds/voice", -1);
            ++answers;
        }
    });
    std::thread preload([&] {  // like the preload worker loading a manifest's effects
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(manager()->load("Sounds/click", 1, 0, true, "ogg"), 1);
            EXPECT_EQ(manager()->load("Sounds/bell", 1, 0, true, "ogg"), 1);
        }
    });
    for (int i = 0; i < 20; ++i) {
        manager()->play("Sounds/click", 1);
        // The preload thread may be loading the bell at this moment, so it can be present or
        // absent; the result is therefore not checked. The same goes for playing the click before
        // its first load.
        manager()->unload("Sounds/bell", 1);
        manager()->setVolume("", 0.8f, 1);
        manager()->pauseAll();
        manager()->resumeAll();
        render(0.02f);
    }
    preload.join();
    while (answers == 0) std::this_thread::yield();  // a busy machine may not have run it yet
    // Set only after the reader has answered at least once, so the test cannot pass without that
    // thread having touched the table.
    done = true;
    wait.join();
    // The click is loaded by the worker and unloaded by nobody, so it must be there whatever the
    // interleaving. The bell has no such certain outcome.
    EXPECT_NE(manager()->getSource("Sounds/click", 1), nullptr);
}

TEST_F(ManagerTest, DefaultOutputOpensTheDeviceOfTheDriverList) {
    AudioManager::release();
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Default);  // the tests' driver list: null
    ASSERT_EQ(manager()->load("Sounds/voice", 0, 1, true, "ogg"), 1);
    EXPECT_FALSE(xxx::AudioDevice::isLoopback());
    manager()->play("Sounds/voice");
    EXPECT_TRUE(manager()->isPlaying("Sounds/voice"));
    render(0.1f);
    EXPECT_EQ(loudFrames(), 0);  // played by the device, not mixed by the hook
}

TEST_F(ManagerTest, ABufferMadeOnAWorkerBringsUpTheManagerOnce) {
    AudioManager::release();
    std::atomic<AudioManager*> seen{nullptr};
    std::thread worker([&] {
        xxx::OggBuffer buffer("default/Sounds/click.ogg", false);  // first use of sound: on a worker
        buffer.load();
        EXPECT_NE(buffer.bufferId, 0u);
        // Atomic because the worker writes it; it is compared after the join.
        seen = AudioManager::getInstance();
    });
    // Called before the join on purpose: both threads may ask for the first manager at the same
    // time, and different pointers would mean that two had been built.
    AudioManager* here = AudioManager::getInstance();
    worker.join();
    EXPECT_EQ(seen.load(), here);
}
