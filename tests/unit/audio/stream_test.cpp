#include <AL/al.h>

#include <chrono>
#include <thread>

#include "audio_fixture.h"
#include "engine/core/director.h"
#include "sound_files.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/stream_source.h"

using xxx::AudioManager;
using xxx::StreamSource;

namespace {
// Turns seconds into output frames: 0.5 s is 11025 frames.
constexpr double kRate = 22050;
}

class StreamTest : public AudioTest {
protected:
    StreamSource* load(const std::string& name, int loops) {
        EXPECT_EQ(AudioManager::getInstance()->load(name, 2, loops, true, "ogg"), 1);
        return dynamic_cast<StreamSource*>(AudioManager::getInstance()->getSource(name, 2));
    }
    bool ended(StreamSource* stream) {
        return pumpUntil([stream] { return !stream->isRunning(); });
    }
    // Mixes `seconds` of sound while the Director is paused (nothing of the main loop runs), a frame
    // at a time with a wait between frames: several of the streaming thread's 5-ms polls, so that a
    // busy machine still lets it act within the first frames.
    void mixWhilePaused(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            xxx::AudioDevice::render(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
};

// The game pauses, stops or turns down its music also while the Director is paused (the app in
// the background): the change is heard within a few milliseconds, not after the queue played out.
TEST_F(StreamTest, PauseStopAndVolumeActAtOnceAlsoWhileTheDirectorIsPaused) {
    makeOgg("default/Sounds/song.ogg", 8.0f);
    // Sound mixed after the change while it may still be heard: a streaming thread's poll.
    const double soon = 0.1 * kRate;
    StreamSource* stream = load("Sounds/song", 1);
    stream->play();
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 0.5 * kRate; }));
    const int full = peak();

    engine::Director::shared()->pause();
    AudioManager::getInstance()->pause("Sounds/song");
    resetOutput();
    mixWhilePaused(0.5f);
    EXPECT_LT(loudFrames(), soon) << "paused";
    engine::Director::shared()->resume();
    AudioManager::getInstance()->resume("Sounds/song");
    resetOutput();
    // A busy machine may wake the streaming thread late; what counts here is that it plays again.
    EXPECT_TRUE(pumpUntil([this] { return loudFrames() > 0.4 * kRate; })) << "resumed";
    engine::Director::shared()->pause();

    AudioManager::getInstance()->setVolume("Sounds/song", 0.3f, 2);
    mixWhilePaused(0.1f);
    resetOutput();
    mixWhilePaused(0.3f);
    EXPECT_NEAR(peak(), 0.3 * full, 0.05 * full) << "turned down";

    stream->stop();
    resetOutput();
    mixWhilePaused(0.5f);
    EXPECT_LT(loudFrames(), soon) << "stopped";
    engine::Director::shared()->resume();
    ASSERT_TRUE(ended(stream));
}

TEST_F(StreamTest, LoopsTwoPlaysTheFileTwiceThenEnds) {
    makeOgg("default/Sounds/tune.ogg", 0.5f);
    StreamSource* stream = load("Sounds/tune", 2);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->isStopped());
    stream->play();
    EXPECT_TRUE(stream->isRunning());
    EXPECT_TRUE(stream->isPlaying());
    ASSERT_TRUE(ended(stream));
    // Rendering past the end would expose an unwanted third pass in the count below.
    render(0.2f);
    // Two passes of 11025 frames make 22050, give or take 1102.
    EXPECT_NEAR(loudFrames(), 2 * 0.5 * kRate, 0.05 * kRate);
    EXPECT_EQ(stream->getLoops(), 0);
    EXPECT_TRUE(stream->isStopped());
    EXPECT_FALSE(stream->isPlaying());

    resetOutput();
    stream->play();  // after a counted run: one pass
    ASSERT_TRUE(ended(stream));
    EXPECT_NEAR(loudFrames(), 0.5 * kRate, 0.05 * kRate);
}

TEST_F(StreamTest, ShortStreamStartsAtTheEndOfTheFile) {
    makeOgg("default/Sounds/chime.ogg", 0.2f);  // about three 4096-byte chunks
    StreamSource* stream = load("Sounds/chime", 1);
    // The whole file is read before the queue fills, so playback must not wait for a full queue.
    stream->play();
    ASSERT_TRUE(ended(stream));
    EXPECT_NEAR(loudFrames(), 0.2 * kRate, 0.03 * kRate);
}

TEST_F(StreamTest, LongStreamKeepsItsQueueFedAndEndlessStreamsGoOnUntilStopped) {
    makeOgg("default/Sounds/song.ogg", 4.0f);  // 43 chunks: more than the queue holds
    StreamSource* stream = load("Sounds/song", -1);
    stream->play();
    // Nine loud seconds from a four-second file can only come from a third pass.
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 9 * kRate; }, 30));
    EXPECT_TRUE(stream->isRunning());
    long before = loudFrames();
    pumpFor(1.0f);
    EXPECT_NEAR(loudFrames() - before, kRate, 0.05 * kRate);  // no gap while the queue refills
    AudioManager::getInstance()->stop("Sounds/song");
    ASSERT_TRUE(ended(stream));
}

TEST_F(StreamTest, PauseResumeAndStopWhilePaused) {
    makeOgg("default/Sounds/song.ogg", 4.0f);
    StreamSource* stream = load("Sounds/song", 1);
    stream->play();
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 0.5 * kRate; }));

    AudioManager::getInstance()->pause("Sounds/song");
    EXPECT_TRUE(stream->isPause());
    EXPECT_FALSE(stream->isPlaying());
    // The thread pauses the source at its next poll; from then on the output stays silent.
    long last = -1;
    ASSERT_TRUE(pumpUntil([&] {
        bool still = loudFrames() == last;
        last = loudFrames();
        return still;
    }));
    long paused = loudFrames();
    render(1.0f);
    EXPECT_EQ(loudFrames(), paused);

    AudioManager::getInstance()->resume("Sounds/song");
    EXPECT_FALSE(stream->isPause());
    ASSERT_TRUE(pumpUntil([&] { return loudFrames() > paused + 0.5 * kRate; }));
    // Stopped without a resume in between: a paused thread must still notice the stop and finish.
    AudioManager::getInstance()->pause("Sounds/song");
    AudioManager::getInstance()->stop("Sounds/song");
    EXPECT_TRUE(stream->isStopped());
    ASSERT_TRUE(ended(stream));
    // The whole file would give about 88200 loud frames; the limit is 66150.
    EXPECT_LT(loudFrames(), 3.0 * kRate);  // it did not play on to the end
}

TEST_F(StreamTest, StopAndPauseBeforePlayChangeNothing) {
    makeOgg("default/Sounds/tune.ogg", 0.5f);
    StreamSource* stream = load("Sounds/tune", 1);
    // No thread exists yet, so neither call may leave a mark that would affect a later play().
    stream->stop();
    stream->pause();
    EXPECT_FALSE(stream->isRunning());
    EXPECT_FALSE(stream->isPause());
    EXPECT_TRUE(stream->isStopped());
    // The flag maps onto the loop count: false is one pass, true is -1, endless.
    stream->setLoop(false);
    EXPECT_EQ(stream->getLoops(), 1);
    stream->setLoop(true);
    EXPECT_EQ(stream->getLoops(), -1);
}

TEST_F(StreamTest, VolumeIsAppliedAtTheNextChunk) {
    makeOgg("default/Sounds/song.ogg", 4.0f);
    StreamSource* stream = load("Sounds/song", 1);
    stream->play();
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 0.3 * kRate; }));
    int full = peak();
    AudioManager::getInstance()->setVolume("Sounds/song", 0.3f, 2);
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getVolume("Sounds/song", 2), 0.3f);
    pumpFor(0.3f);  // the gain is set as the next chunk is read, at once while the queue is full
    // Forgets the peak reached at full volume, which would otherwise hide the quieter sound.
    resetOutput();
    pumpFor(0.5f);
    EXPECT_NEAR(peak(), 0.3 * full, 0.05 * full);
}

TEST_F(StreamTest, MissingNonOggOrEmptyStreamsEndAtOnce) {
    sound_files::writeBytes(assetPath("default/Sounds/text.ogg"), {'n', 'o', 't', ' ', 'o', 'g', 'g'});
    makeOgg("default/Sounds/whole.ogg", 8.0f);  // cut in half it opens, but yields no sound
    std::vector<unsigned char> cut = sound_files::readBytes(assetPath("default/Sounds/whole.ogg"));
    cut.resize(cut.size() / 2);
    sound_files::writeBytes(assetPath("default/Sounds/cut.ogg"), cut);
    // Loading succeeds even for these files, so the failure shows only once they play. They are
    // loaded as endless to prove that a stream without sound gives up instead of starting over for
    // ever.
    for (const char* name : {"Sounds/absent", "Sounds/text", "Sounds/cut"}) {
        StreamSource* stream = load(name, -1);
        ASSERT_NE(stream, nullptr) << name;
        stream->play();
        ASSERT_TRUE(ended(stream)) << name;
        EXPECT_TRUE(stream->isStopped()) << name;
    }
    EXPECT_TRUE(logged("StreamSource: not an Ogg Vorbis file \"Sounds/text\""));
    EXPECT_TRUE(logged("StreamSource: no sound in \"Sounds/cut\""));
    EXPECT_EQ(loudFrames(), 0);
}

TEST_F(StreamTest, UnloadingAPlayingStreamWaitsForItsThread) {
    makeOgg("default/Sounds/song.ogg", 4.0f);
    makeOgg("default/Sounds/tune.ogg", 0.5f);
    // The pointers are not kept, because unloading destroys the sources.
    load("Sounds/song", -1)->play();
    load("Sounds/tune", -1)->play();
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 0.2 * kRate; }));
    EXPECT_EQ(AudioManager::getInstance()->unload("Sounds/song", 2), 1);
    AudioManager::getInstance()->unloadAll();  // destroys the other without stopping it first
    render(0.05f);                             // the mixer's short fade-out of what was stopped
    resetOutput();
    render(0.5f);
    EXPECT_EQ(loudFrames(), 0);
}

TEST_F(StreamTest, PlayAfterStopStartsOneNewThread) {
    makeOgg("default/Sounds/song.ogg", 4.0f);
    StreamSource* stream = load("Sounds/song", 1);
    stream->play();
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 0.2 * kRate; }));
    stream->stop();
    stream->play();  // waits for the stopped thread, then starts from the beginning
    stream->play();  // already running: no second thread
    EXPECT_TRUE(stream->isRunning());
    EXPECT_FALSE(stream->isStopped());
    // Drops what the first run produced, so the count and the peak below belong to the new run
    // alone.
    resetOutput();
    ASSERT_TRUE(pumpUntil([this] { return loudFrames() > 1.0 * kRate; }));
    render(0.5f);
    // A tone() of the default amplitude peaks near 16383, just under this limit, while two
    // overlapping copies could reach almost twice that.
    EXPECT_LT(peak(), 17000);  // one copy of the tune, not two on top of each other
    stream->stop();
    ASSERT_TRUE(ended(stream));
}
