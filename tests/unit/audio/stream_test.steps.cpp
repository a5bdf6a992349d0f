#include <AL/al.h>

#include "audio_fixture.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/stream_source.h"

using xxx::AudioManager;
using xxx::StreamSource;

namespace {
constexpr double kRate = 22050;
// Quiet frames a sine tone has at a zero crossing, at most; a gap in the stream is far longer.
constexpr long kZeroCrossing = 4;
// The share of a sine tone's frames that are loud: all but those around the zero crossings.
constexpr double kLoudShare = 0.96;
// The mixer fades a stopped voice out over a few samples.
constexpr long kFadeOut = 64;
}  // namespace

// Without threads the stream is topped up once a frame on the main loop.
class SteppedStreamTest : public AudioTest {
protected:
    StreamSource* load(const std::string& name, int loops) {
        EXPECT_EQ(AudioManager::getInstance()->load(name, 2, loops, true, "ogg"), 1);
        return dynamic_cast<StreamSource*>(AudioManager::getInstance()->getSource(name, 2));
    }
};

// Steady frames, down to a slow 10 a second, never let the queue run dry, across the passes of an
// endless stream too.
TEST_F(SteppedStreamTest, SteadyFramesNeverLetTheStreamRunDry) {
    makeOgg("default/Sounds/song.ogg", 2.0f, 2, 44100);
    for (float fps : {60.0f, 30.0f, 10.0f}) {
        SCOPED_TRACE(fps);
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / fps);
        StreamSource* stream = load("Sounds/song", -1);
        resetOutput();
        stream->play();
        render(5.0f);
        EXPECT_TRUE(stream->isRunning());
        EXPECT_LE(longestGap(), kZeroCrossing);
        EXPECT_NEAR(loudFrames(), kLoudShare * 5.0 * kRate, 0.01 * kRate);
        AudioManager::getInstance()->unload("Sounds/song", 2);
    }
}

// A stream of two passes plays them back to back, then ends.
TEST_F(SteppedStreamTest, CountedPassesFollowEachOtherWithoutAGap) {
    makeOgg("default/Sounds/tune.ogg", 0.5f);
    StreamSource* stream = load("Sounds/tune", 3);
    stream->play();
    ASSERT_TRUE(driver_->stepUntil([&] { return !stream->isRunning(); }, 300));
    EXPECT_LE(longestGap(), kZeroCrossing);
    EXPECT_NEAR(loudFrames(), kLoudShare * 3 * 0.5 * kRate, 0.01 * kRate);
    EXPECT_EQ(stream->getLoops(), 0);
}

// Stopped at any point of its life, the stream ends at the next frame, is silent from then on
// and plays again from the start.
TEST_F(SteppedStreamTest, AStopAtAnyPointEndsTheStreamAtTheNextFrame) {
    makeOgg("default/Sounds/song.ogg", 2.0f);
    makeOgg("default/Sounds/chime.ogg", 0.2f);
    struct Case {
        const char* name;
        int framesBeforeStop;
        bool paused;
    };
    for (const Case& c : {Case{"Sounds/song", 0, false}, Case{"Sounds/song", 30, false},
                          Case{"Sounds/song", 30, true}, Case{"Sounds/chime", 3, false}}) {
        SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(c.framesBeforeStop));
        StreamSource* stream = load(c.name, 1);
        stream->play();
        driver_->step(c.framesBeforeStop);
        if (c.paused) stream->pause();
        driver_->step();
        stream->stop();
        EXPECT_TRUE(stream->isStopped());
        driver_->step();
        EXPECT_FALSE(stream->isRunning());
        resetOutput();
        render(0.5f);
        EXPECT_LT(loudFrames(), kFadeOut);

        resetOutput();
        stream->play();
        ASSERT_TRUE(driver_->stepUntil([&] { return !stream->isRunning(); }, 300));
        double seconds = c.name == std::string("Sounds/song") ? 2.0 : 0.2;
        EXPECT_NEAR(loudFrames(), kLoudShare * seconds * kRate, 0.01 * kRate);
        AudioManager::getInstance()->unload(c.name, 2);
    }
}

// Unloaded while it plays, the stream ends at once, without waiting for a frame.
TEST_F(SteppedStreamTest, UnloadingAPlayingStreamEndsItAtOnce) {
    makeOgg("default/Sounds/song.ogg", 2.0f);
    StreamSource* stream = load("Sounds/song", -1);
    stream->play();
    driver_->step(10);
    alGetError();
    AudioManager::getInstance()->unload("Sounds/song", 2);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    resetOutput();
    render(0.3f);
    EXPECT_LT(loudFrames(), kFadeOut);
}
