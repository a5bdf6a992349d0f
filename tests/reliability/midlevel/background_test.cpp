// The app sent to the background and brought back at the fragile moments of a level: while the
// spoken instruction plays (the countdown waits for its end on a worker) and around the win layer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/director.h"
#include "engine/node/node.h"
#include "game/play/game_const.h"
#include "game/play/game_scene.h"
#include "game/play/time_object.h"
#include "game/play/win_layer.h"
#include "midlevel_environment.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/ui/digit_label_atlas.h"

namespace midlevel {
namespace {

// One timing of the interruption, in stepped seconds; both suites below use it, each with its own
// starting moment for before.
struct Absence {
    const char* name;
    float before;     // stepped seconds from the moment the case is about to the background notice
    float away;       // stepped seconds in the background
    int backgrounds;  // background and foreground again, this many times
};

// Counts direct children that are a T or derived from it; deeper nodes are not visited, and a null
// parent gives 0.
template <class T>
int childrenOf(engine::Node* parent) {
    int n = 0;
    if (!parent) return n;
    for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
    return n;
}

// Seconds of play from the right answer to the win layer. It decides which cases may check that
// the layer is still absent: 4.9 does, 5.5 does not.
constexpr float kWinLayerDelay = 5;

// Neither about to start (a line starts once the music is down) nor sounding.
bool instructionStopped() {
    return xxx::Audio::lineOver(kInstruction);
}

// MidLevelTest is already the fixture, so WithParamInterface adds only the parameter.
class InstructionAbsence : public MidLevelTest, public ::testing::WithParamInterface<Absence> {};

// Leaves during the instruction, checks in each round that neither it nor the countdown moved on,
// then plays the level to a win.
TEST_P(InstructionAbsence, TheInstructionResumesAndTheCountdownStartsOnceAfterIt) {
    const Absence& absence = GetParam();
    // Listening starts before the level is entered, so a message sent early or twice is counted
    // too.
    BusCount bus(
        {GameConst::_MSG_GAME_START_, GameConst::_MSG_ITEM_SELECT_RIGHT_, TimeObject::_MSG_TIME_START_});
    GameScene* scene = enterLevelOne();
    ASSERT_NE(scene, nullptr);
    tap(kStartButton);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_START_), 1);
    stepSeconds(absence.before);
    ASSERT_FALSE(instructionStopped()) << "the instruction still plays";

    for (int n = 0; n < absence.backgrounds; ++n) {
        background();
        // Longer than the instruction: it must wait, paused, and the countdown with it.
        stepSeconds(absence.away);
        EXPECT_EQ(countdown(), nullptr) << "round " << n << ": no countdown while in the background";
        EXPECT_FALSE(instructionStopped()) << "round " << n << ": the instruction is paused, not ended";
        foreground();
        driver().step();
        EXPECT_TRUE(
            stepUntil([] { return xxx::AudioManager::getInstance()->isPlaying(kInstruction, -1); }, 0.5f))
            << "round " << n << ": the instruction resumes (or starts, once the music is down)";
    }
    // Checked after all rounds: no return to the foreground may have started the time by itself.
    EXPECT_EQ(bus.count(TimeObject::_MSG_TIME_START_), 0);

    // The limit is generous because a worker thread, running in real time, waits for the end of
    // the instruction.
    ASSERT_TRUE(stepUntil([&] { return countdown() != nullptr; }, 30))
        << "the game is stuck before its countdown";
    EXPECT_TRUE(instructionStopped()) << "the countdown starts after the instruction ended";
    // The first reading is the reference for the ticks. After 2.05 stepped seconds the difference
    // may lie between 1 and 3, which leaves room for where the ticks fall.
    const float started = countdown()->getTime();
    stepSeconds(2.05f);
    EXPECT_EQ(bus.count(TimeObject::_MSG_TIME_START_), 1) << "the countdown starts once";
    ASSERT_NE(countdown(), nullptr);
    EXPECT_NEAR(started - countdown()->getTime(), 2, 1) << "and ticks";
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    tap(kRightItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
    EXPECT_TRUE(scene->isWin());
}

// A before of 0 sends the app away right after the tap on the start button. The quick case leaves
// after 0.5 s and stays away 0.3 s in each of three rounds.
const Absence kInstructionAbsences[] = {
    {"in_the_start_frame", 0, 5, 1},
    {"mid_instruction", 1, 5, 1},
    {"three_times_quickly", 0.5f, 0.3f, 3},
};

INSTANTIATE_TEST_SUITE_P(Background, InstructionAbsence, ::testing::ValuesIn(kInstructionAbsences),
                         [](const auto& info) { return std::string(info.param.name); });

// Here before is counted from the right answer, not from the start button.
class WinAbsence : public MidLevelTest, public ::testing::WithParamInterface<Absence> {};

// Answers correctly, leaves around the win layer's arrival, then checks the layer, the stored
// result and the way to level 2.
TEST_P(WinAbsence, TheWinLayerComesOnceWithItsStarsAndTheNextButtonWorks) {
    const Absence& absence = GetParam();
    BusCount bus({GameConst::_MSG_ITEM_SELECT_RIGHT_, GameConst::_MSG_GAME_NEXTLEVEL_});
    GameScene* scene = enterLevelOne();
    ASSERT_NE(scene, nullptr);
    tap(kStartButton);
    ASSERT_TRUE(stepUntil([&] { return countdown() != nullptr; }, 30)) << "the countdown never started";
    stepSeconds(1.5f);
    tap(kRightItem);
    ASSERT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
    // Read right after the answer and before the absence. The expected stars and counter come from
    // this value, so time lost in the background would show as a mismatch.
    const float timeLeft = scene->getTimeLeft();
    const int stars = WinLayer::score(timeLeft, kLevelSeconds);

    stepSeconds(absence.before);
    for (int n = 0; n < absence.backgrounds; ++n) {
        background();
        stepSeconds(absence.away);
        foreground();
        // This frame counts as play, so the 4.9 s case has less than 0.1 s left for it before the
        // layer is due.
        driver().step();
    }
    // The win layer comes 5 s of play after the answer; time in the background does not count.
    if (absence.before < kWinLayerDelay) {
        EXPECT_EQ(scene->getChildByTag(GameScene::kWinLayerTag), nullptr) << "not before its time";
    }
    ASSERT_TRUE(stepUntil([&] { return scene->getChildByTag(GameScene::kWinLayerTag) != nullptr; }, 5.5f))
        << "the win layer never came";
    // The stars pop one after another; they are counted only after this time.
    stepSeconds(3);
    // Counted by type, since the look-up by tag gives one node and would not reveal a second
    // layer.
    EXPECT_EQ(childrenOf<WinLayer>(scene), 1) << "one win layer";
    auto* winLayer = dynamic_cast<WinLayer*>(scene->getChildByTag(GameScene::kWinLayerTag));
    ASSERT_NE(winLayer, nullptr);
    EXPECT_EQ(winLayer->getStars(), stars);
    EXPECT_EQ(childrenOf<WinStar>(winLayer), stars) << "every star popped";
    auto* counter = dynamic_cast<xxx::DigitLabelAtlas*>(winLayer->getChildByTag(WinLayer::kTimeCounterTag));
    ASSERT_NE(counter, nullptr);
    // The counter shows the time used, with the time left cut to whole seconds: 57.6 s left
    // subtracts 57.
    EXPECT_EQ(counter->getValue(), kLevelSeconds - static_cast<int>(timeLeft));
    EXPECT_EQ(stored(1), stars);
    // stored() gives -99 for a level never written, so 0 proves that the win wrote an entry for
    // level 2.
    EXPECT_EQ(stored(2), 0) << "the next level is open";

    tap(kWinNext);
    EXPECT_EQ(bus.count(GameConst::_MSG_GAME_NEXTLEVEL_), 1);
    // shown() is null while the transition runs, hence the check before getLevel(). The old scene
    // pointer is not used past the tap.
    EXPECT_TRUE(stepUntil([&] { return shown() && shown()->getLevel().id == 2; }, 30))
        << "level 2 never came";
}

// If time away counted as play, three_times_quickly would reach 4 + 3 x 0.5 = 5.5 s, past the 5 s
// delay, and fail the check that the layer is not there yet.
const Absence kWinAbsences[] = {
    {"during_the_win_animation", 2, 3, 1},
    {"as_the_win_layer_comes", 4.9f, 3, 1},
    {"while_the_stars_pop", 5.5f, 3, 1},
    {"three_times_quickly", 4, 0.5f, 3},
};

INSTANTIATE_TEST_SUITE_P(Background, WinAbsence, ::testing::ValuesIn(kWinAbsences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace midlevel
