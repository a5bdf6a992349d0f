/*
 * Plays levels on the real play screen with taps at fixed points and stepped frames, and judges
 * the outcome by bus message counts, nodes found by tag, the countdown and the stored stars. Most
 * tests enter a level, get past the start overlay and the spoken instruction, and then provoke one
 * situation, such as a pause, a wrong tap or a win. Fixed delays cover animations on the game
 * clock, while conditions that depend on worker threads are polled with a generous limit.
 */
#include "log_capture.h"
#include "play_screen.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/spoken_wait.h"

namespace play_test {
namespace {

// Follows one level through its stages: overlay, instruction, countdown, wrong taps, winning tap,
// win animation and win layer. Each stage starts from the state the one before left, so a step
// inserted in the middle shifts the timings after it.
TEST_F(PlayScreenTest, AWholeLevelFromTheOverlayToTheWinLayer) {
    GameScene* scene = enter(1, true);
    ASSERT_NE(scene, nullptr);
    // The list maps positions to items: position 0 shows item 1 and position 1 shows item 0. Item
    // 0 is the right answer, which is why the node tagged 0 sits at kRightItem.
    EXPECT_EQ(scene->getItemOrder(), (std::vector<int>{1, 0}));
    ASSERT_NE(node({GameScene::kStartLayerTag, StartLayer::kStartButtonTag}), nullptr);
    EXPECT_NE(node({GameScene::kGameLayerTag, Item::kTargetTag}), nullptr);
    EXPECT_EQ(node({GameScene::kGameLayerTag, 0})->getPosition(), kRightItem);
    screenshot("play_before_start");

    tap(kRightItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 0) << "items wait for the game to begin";
    tap(kPauseButton);
    EXPECT_EQ(bus.count(GameConst::_MSG_GAME_PAUSE_), 0)
        << "the pause button is grey until the countdown runs";

    // Half a second in, the overlay is still pulsing and ignores the tap; after 0.8 s more, 1.3 s
    // in total, the pulse is over and the same tap counts.
    stepSeconds(0.5f);
    tap(kStartButton);
    EXPECT_EQ(bus.count(GameConst::_MSG_GAME_START_), 0) << "the button is deaf while the overlay pulses";
    stepSeconds(0.8f);
    tap(kStartButton);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_START_), 1);
    // The overlay goes with the next frame, not within the tap.
    driver.step();
    EXPECT_EQ(node({GameScene::kStartLayerTag}), nullptr);
    EXPECT_FALSE(xxx::AudioManager::getInstance()->isStopped(kInstruction, -1)) << "the instruction plays";

    // Holds the instruction's state as sampled in the last frame before the countdown appeared.
    // The lambda looks for the countdown first, so that sample is not overwritten in the frame
    // where the countdown shows up.
    bool stoppedBeforeCountdown = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (countdown()) return true;
            stoppedBeforeCountdown = xxx::AudioManager::getInstance()->isStopped(kInstruction, -1);
            return false;
        },
        kWorkerWait));
    EXPECT_TRUE(stoppedBeforeCountdown) << "the countdown starts only after the instruction stopped";
    EXPECT_EQ(bus.count(TimeObject::_MSG_TIME_START_), 1);
    auto* pause = dynamic_cast<PauseButton*>(node({GameScene::kButtonLayerTag, GameButtonLayer::kPauseTag}));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isOneTouched());

    tap(kWrongItem);
    ASSERT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_WRONG_), 1);
    // 0.9 s lies inside the one-second rest of the wrong items; the further 0.2 s makes at least
    // 1.1 s and lies past it.
    stepSeconds(0.9f);
    tap(kWrongItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_WRONG_), 1) << "wrong items rest for a second";
    stepSeconds(0.2f);
    tap(kWrongItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_WRONG_), 2);
    stepSeconds(2.5f);
    screenshot("play_running");

    // Read before the tap, because the winning tap removes the countdown and the scene's own copy
    // is compared with this value.
    const float timeLeft = countdown()->getTime();
    tap(kRightItem);
    ASSERT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
    EXPECT_TRUE(scene->isWin());
    EXPECT_EQ(countdown(), nullptr);
    EXPECT_FLOAT_EQ(scene->getTimeLeft(), timeLeft);
    tap(kPauseButton);
    EXPECT_EQ(bus.count(GameConst::_MSG_GAME_PAUSE_), 0) << "nothing reacts during the win animation";

    // The win layer comes about 5 s after the tap: at 4.9 s the end picture still stands alone, at
    // 5.1 s the layer has replaced the veil and the buttons.
    stepSeconds(4.9f);
    EXPECT_EQ(node({GameScene::kWinLayerTag}), nullptr);
    EXPECT_NE(node({GameScene::kGameLayerTag, Item::kVeilTag}), nullptr);
    EXPECT_FLOAT_EQ(node({GameScene::kGameLayerTag, 0})->getScale(), 1.2f) << "the end picture";
    EXPECT_EQ(node({GameScene::kGameLayerTag, Item::kTargetTag})->getOpacity(), 0) << "the target burst";
    screenshot("win_animation");
    stepSeconds(0.2f);
    auto* winLayer = dynamic_cast<WinLayer*>(node({GameScene::kWinLayerTag}));
    ASSERT_NE(winLayer, nullptr);
    EXPECT_EQ(node({GameScene::kButtonLayerTag}), nullptr);
    EXPECT_EQ(node({GameScene::kGameLayerTag, Item::kVeilTag}), nullptr);
    EXPECT_EQ(bus.count(TimeObject::_MSG_TIME_UP_), 0);

    // The level lasts 30 s. The counter shows the time used, not the time left: with 26 s left it
    // reads 30 - 26 = 4.
    const int stars = WinLayer::score(timeLeft, 30);
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(winLayer->getStars(), stars);
    auto* counter = dynamic_cast<xxx::DigitLabelAtlas*>(winLayer->getChildByTag(WinLayer::kTimeCounterTag));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getValue(), 30 - static_cast<int>(timeLeft));
    EXPECT_EQ(stored(1), 3);
    // Winning level 1 must not write a result for level 2.
    EXPECT_EQ(stored(2), 0);
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/other.sqlite");
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/settings.sqlite");
    EXPECT_EQ(stored(1), 3) << "flushed";

    stepSeconds(2.5f);
    int popped = 0;
    // The stars pop up one after another as children of the layer, so they are counted by type
    // once the 2.5 s have passed.
    for (engine::Node* child : winLayer->getChildren()) popped += dynamic_cast<WinStar*>(child) ? 1 : 0;
    EXPECT_EQ(popped, 3);
    screenshot("win_3_stars");
}

TEST_F(PlayScreenTest, TheStartButtonTakesTouchesAsSoonAsTheSceneIsShown) {
    enter(1, true);
    auto* button = dynamic_cast<StartButton*>(node({GameScene::kStartLayerTag, StartLayer::kStartButtonTag}));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isOneTouched());
    // A scale of exactly 1 shows that the pulse has not begun. The button is deaf during the pulse
    // but not before it, so the tap below counts at once.
    EXPECT_FLOAT_EQ(node({GameScene::kStartLayerTag})->getScale(), 1)
        << "the pulse waits for the end of the fade";
    tap(kStartButton);
    EXPECT_EQ(bus.count(GameConst::_MSG_GAME_START_), 1);
}

TEST_F(PlayScreenTest, TimeRunningOutLeadsToTheFailScreenTwoSecondsLater) {
    startLevelOne();
    // One second more than the level's 30 s, so a countdown that never ends fails the test instead
    // of hanging it.
    ASSERT_TRUE(stepUntil([&] { return bus.count(TimeObject::_MSG_TIME_UP_) == 1; }, 31));
    const float upAt = now();
    tap(kRightItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 0) << "the screen is blocked";
    // 1.9 s is just short of the two-second delay, so no switch may be under way yet. The real
    // delay has no upper bound here, because preloading the manifest takes worker time.
    stepSeconds(1.9f);
    EXPECT_EQ(incoming<FailScene>(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return incoming<FailScene>() != nullptr; }, kWorkerWait))
        << "the fail screen is asked for";
    EXPECT_GE(now() - upAt, 2.0f);
    std::cout << "fail screen switch " << now() - upAt << " s after time-up (its manifest preloads first)\n";
    EXPECT_EQ(incoming<FailScene>()->getLevel(), 1);
}

TEST_F(PlayScreenTest, PauseSleepsAndSnoresThenContinueGoesOn) {
    startLevelOne();
    stepSeconds(1.5f);
    tap(kPauseButton);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_PAUSE_), 1);
    ASSERT_NE(node({GameScene::kPauseLayerTag, PauseLayer::kPandaTag}), nullptr);
    // The state is -1 while paused and 1 while running; the same countdown object survives the
    // pause.
    EXPECT_EQ(countdown()->getState(), -1);
    const float left = countdown()->getTime();
    EXPECT_TRUE(xxx::AudioManager::getInstance()->isPlaying("Sounds/sleep", 1)) << "the first snore at once";

    // Snores start at 0, 4 and 8 s: count the starts of the effect over 10 s.
    std::vector<float> snores;
    // Starts as true because the first snore is already playing; otherwise it would be counted as
    // a new start.
    bool playing = true;
    const float pausedAt = now();
    screenshot("pause");
    // The condition never holds on purpose: stepUntil serves as a sampler that runs once per frame
    // for 10 s, and its result is not used.
    stepUntil(
        [&] {
            const bool now_playing = xxx::AudioManager::getInstance()->isPlaying("Sounds/sleep", 1);
            // Counts a start only where silence turns into sound. Within 10 s that gives the
            // snores at 4 s and 8 s; the one at 12 s would come too late.
            if (now_playing && !playing) snores.push_back(now() - pausedAt);
            playing = now_playing;
            return false;
        },
        10);
    ASSERT_EQ(snores.size(), 2u) << "after the first, at once";
    EXPECT_NEAR(snores[0], 4, 0.1f);
    EXPECT_NEAR(snores[1], 8, 0.1f);
    EXPECT_FLOAT_EQ(countdown()->getTime(), left) << "time stands still";
    tap(kRightItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 0) << "only the pause layer reacts";

    tap(kContinueButton);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_CONTINUE_), 1) << "the pause layer's buttons still work";
    driver.step();
    EXPECT_EQ(node({GameScene::kPauseLayerTag}), nullptr);
    EXPECT_EQ(countdown()->getState(), 1);
    // The countdown moves in whole seconds, so 1.1 s after the pause takes exactly one off the
    // value frozen at the pause.
    stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(countdown()->getTime(), left - 1);
    tap(kRightItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
}

TEST_F(PlayScreenTest, RestartKeepsTheLevelImagesAndWaitsBehindTheOverlay) {
    GameScene* first = startLevelOne();
    tap(kPauseButton);
    tap(kPauseRefresh);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_REFRESH_), 1);
    // The restarted scene is told from the old one by its address. The old pointer is only
    // compared, never dereferenced, as that scene may be gone by then; shown() can be null during
    // the switch.
    ASSERT_TRUE(stepUntil([&] { return shown() && shown() != first; }, kWorkerWait));
    EXPECT_NE(node({GameScene::kStartLayerTag}), nullptr);
    for (const char* image :
         {"Object/cat/item0.png", "Object/cat/item1.png", "Object/cat/target.png", "Object/cat/end.png"}) {
        // The restart must find the level's frames still in the cache, so a null here means they
        // were dropped along with the first scene.
        EXPECT_NE(engine::SpriteFrameCache::shared()->spriteFrameByName(image), nullptr) << image;
    }
    EXPECT_EQ(countdown(), nullptr) << "the restarted level waits for its start button";
}

TEST_F(PlayScreenTest, NextLevelStartsWithItsInstructionWithoutTheOverlay) {
    startLevelOne();
    tap(kRightItem);
    stepSeconds(5.1f);
    ASSERT_NE(node({GameScene::kWinLayerTag}), nullptr);
    // Gives level 2 a result of its own beforehand, so the check below can tell that merely
    // entering the level does not overwrite it.
    engine::UserDefault::shared()->setIntegerForKey(GameConst::getSTATUS(2).c_str(), 2);
    tap(kWinNext);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_NEXTLEVEL_), 1);
    ASSERT_TRUE(stepUntil([&] { return shown() && shown()->getLevel().id == 2; }, kWorkerWait));
    EXPECT_EQ(node({GameScene::kStartLayerTag}), nullptr);
    EXPECT_EQ(stored(2), 2) << "its stars are untouched";
    // Nobody taps a start button here: without the overlay the instruction plays by itself and the
    // countdown follows it.
    EXPECT_TRUE(stepUntil([&] { return countdown() != nullptr; }, kWorkerWait))
        << "the game begins after the instruction";
}

// A sound output that never advances (a browser's suspended context, a blocked device): the
// instruction plays and stands still, and the level goes on silently after the instruction's own
// length on the engine clock.
TEST_F(PlayScreenTest, AnOutputThatStandsStillStartsTheCountdownAfterTheInstructionsLength) {
    LogCapture log;
    // Set before the level is entered, so the instruction meets an output that never moves its
    // position.
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Held);
    enter(1, true);
    stepSeconds(1.2f);
    tap(kStartButton);
    driver.step();
    float position = -1;
    float length = 0;
    ASSERT_TRUE(xxx::AudioManager::getInstance()->getPlayback(kInstruction, position, length));
    // The length is known although nothing advances, and it has to be clearly above zero for the
    // lower bound on the wait to mean anything.
    EXPECT_GT(length, 2.0f);
    const float startedAt = now();
    // The result is kept and asserted later, so that the output is switched back first. A failed
    // assertion at this point would leave later tests with the held output.
    const bool begun = stepUntil([&] { return countdown() != nullptr; }, kWorkerWait);
    const float waited = now() - startedAt;
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    ASSERT_TRUE(begun) << "the level hangs on a silent output";
    EXPECT_GE(waited, length) << "the countdown started before the instruction could have ended";
    // The wait must last the instruction's full length and may exceed it by the grace time plus
    // one second of slack.
    EXPECT_LT(waited, length + xxx::SpokenWait::kGrace + 1.0f);
    EXPECT_TRUE(xxx::AudioManager::getInstance()->isStopped(kInstruction, -1))
        << "given up, not left to start late";
    EXPECT_EQ(log.count("SpokenWait: the sound output stands still"), 1u);
    tap(kRightItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1) << "the level can be won";
}

// Sounds that play to their end are waited for; a name with no sound behind it never holds a wait.
TEST_F(PlayScreenTest, TheSpokenWaitFollowsAPlayingSoundAndEndsAtOnceWithoutOne) {
    // Uses the wait without a play screen: load and play the sound, begin the wait, then feed it
    // each frame's dt until step returns true.
    auto* manager = xxx::AudioManager::getInstance();
    ASSERT_EQ(manager->load(kInstruction, 0, 1, true, "ogg"), 1);
    manager->play(kInstruction, 0);
    xxx::SpokenWait wait;
    wait.begin(kInstruction);
    float position = 0;
    float length = 0;
    ASSERT_TRUE(manager->getPlayback(kInstruction, position, length));
    float waited = 0;
    // The second condition bounds the loop at twice the sound's length. If the wait never ends,
    // the loop stops there and isOver fails below.
    while (!wait.step(driver.dt()) && waited < 2 * length) {
        driver.step();
        waited += driver.dt();
    }
    EXPECT_TRUE(wait.isOver());
    EXPECT_NEAR(waited, length, 0.2f) << "a sound that plays is waited for to its end";

    LogCapture log;
    xxx::SpokenWait missing;
    missing.begin("Sounds/app/no_such_sound");
    // The first step already reports the end, so a missing sound file cannot hold up a level.
    EXPECT_TRUE(missing.step(driver.dt()));
    EXPECT_TRUE(log.contains("SpokenWait: no sound \"Sounds/app/no_such_sound\""));
    manager->unload(kInstruction, 0);
}

TEST_F(PlayScreenTest, ReturningDuringTheInstructionNeverStartsTheCountdown) {
    enter(13, true);
    stepSeconds(1.2f);
    tap(kStartButton);
    driver.step();
    tap(kReturnButton);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_RETURN_), 1);
    EXPECT_TRUE(xxx::Audio::lineOver("Sounds/app/13")) << "the instruction stops";
    // Long enough for a start that was still pending to show itself; neither the sound nor the
    // countdown may come after the return.
    stepSeconds(4);
    EXPECT_FALSE(xxx::AudioManager::getInstance()->isPlaying("Sounds/app/13", -1)) << "and never starts";
    EXPECT_EQ(countdown(), nullptr);
    EXPECT_EQ(bus.count(TimeObject::_MSG_TIME_START_), 0);
    ASSERT_NE(incoming<LevelScene>(), nullptr);
    // Pages count from 0 with 12 levels each: (13 - 1) / 12 = 1.
    EXPECT_EQ(incoming<LevelScene>()->getPage(), 1) << "level 13 is on the second page of 12";
}

TEST_F(PlayScreenTest, ALevelWithoutARecordLeavesForTheLevelSelection) {
    // The scene is still built and faded in for an unknown id; it then logs the id and moves on by
    // itself to page 0.
    play_fade::to(new GameScene(99, true, true), true);
    ASSERT_TRUE(stepUntil([&] { return incoming<LevelScene>() != nullptr; }, kWorkerWait));
    EXPECT_TRUE(driver.logContains("GameScene: no level record with id 99"));
    EXPECT_EQ(incoming<LevelScene>()->getPage(), 0);
}

TEST_F(PlayScreenTest, FourItemsSitWhereTheOrderPutsThemTaggedWithTheirPictures) {
    GameScene* scene = enter(13, true);
    ASSERT_NE(scene, nullptr);
    const std::vector<int>& order = scene->getItemOrder();
    ASSERT_EQ(order.size(), 4u);
    const std::vector<engine::Point> positions = scene->getLevel().getItemPos();
    // Nodes are tagged by picture, not by place. With an order of {2, 0, 3, 1}, position 0 holds
    // the item tagged 2, which has to show picture 2 at the first coordinate.
    for (int position = 0; position < 4; ++position) {
        auto* item =
            dynamic_cast<Item*>(node({GameScene::kGameLayerTag, order[static_cast<size_t>(position)]}));
        ASSERT_NE(item, nullptr) << position;
        EXPECT_EQ(item->getImageIndex(), order[static_cast<size_t>(position)]);
        EXPECT_EQ(item->getPosition(), positions[static_cast<size_t>(position)]) << position;
    }
}

TEST_F(PlayScreenTest, APauseDuringTheWrongLockoutKeepsTheItemsBlocked) {
    startLevelOne();
    tap(kWrongItem);
    ASSERT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_WRONG_), 1);
    tap(kPauseButton);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_PAUSE_), 1);
    // Outlasts the one-second lockout from the wrong tap, so its end falls into the pause. If that
    // end switched the items on again, the next tap would count.
    stepSeconds(1.5f);
    tap(kWrongItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_WRONG_), 1)
        << "the lockout's end does not reach under the pause";
    tap(kContinueButton);
    ASSERT_EQ(bus.count(GameConst::_MSG_GAME_CONTINUE_), 1) << "the pause layer's buttons still work";
    // After the continue, the items react again, including the wrong one whose lockout ran out
    // during the pause.
    tap(kWrongItem);
    EXPECT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_WRONG_), 2);
}

TEST_F(PlayScreenTest, TheRightItemWinsDuringTheLockoutAndTheWrongOnesStayOff) {
    GameScene* scene = startLevelOne();
    tap(kWrongItem);
    // Still inside the lockout of the wrong tap, which must not hold back the right item.
    stepSeconds(0.5f);
    tap(kRightItem);
    ASSERT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
    EXPECT_TRUE(scene->isWin());
    // Brings the time since the wrong tap to at least 1.5 s, past the end of its lockout. That end
    // must not switch the wrong item back on after the win.
    stepSeconds(1);
    auto* wrongItem = dynamic_cast<Item*>(node({GameScene::kGameLayerTag, 1}));
    ASSERT_NE(wrongItem, nullptr);
    EXPECT_FALSE(wrongItem->isOneTouched());
}

// The stars are decided at the tap: a game closed before the win panel appears keeps the win.
TEST_F(PlayScreenTest, AWinIsStoredAtTheWinningTap) {
    ASSERT_NE(enter(1, true), nullptr);
    stepSeconds(1.3f);
    tap(kStartButton);
    ASSERT_TRUE(stepUntil([&] { return countdown() != nullptr; }, kWorkerWait));
    tap(kRightItem);
    ASSERT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
    // Far ahead of the win layer, which comes about 5 s after the tap, so the stars found below
    // cannot have been written by the layer.
    stepSeconds(0.3f);
    // Reading another file and coming back drops what was only in memory.
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/other.sqlite");
    engine::UserDefault::shared()->setFilePath(settingsFolder + "/settings.sqlite");
    EXPECT_EQ(stored(1), 3);
    EXPECT_EQ(stored(2), 0);

    // Together with the 0.3 s above this makes 5.2 s, just past the arrival of the win layer.
    stepSeconds(4.9f);
    auto* winLayer = dynamic_cast<WinLayer*>(node({GameScene::kWinLayerTag}));
    ASSERT_NE(winLayer, nullptr);
    EXPECT_EQ(winLayer->getStars(), 3) << "the panel shows the stored result";
}

TEST_F(PlayScreenTest, TheLastLevelOffersNoNextButtonAndMovesOnToTheFinish) {
    GameScene* scene = enter(24, true);
    ASSERT_NE(scene, nullptr);
    stepSeconds(1.2f);
    tap(kStartButton);
    ASSERT_TRUE(stepUntil([&] { return countdown() != nullptr; }, kWorkerWait));
    // Finds the place of item 0, the right answer, since the order here is not known beforehand:
    // {1, 0} gives 1. Item 0 has to be in the order, because the result indexes the position list.
    const int right =
        static_cast<int>(std::find(scene->getItemOrder().begin(), scene->getItemOrder().end(), 0) -
                         scene->getItemOrder().begin());
    const engine::Point at = scene->getLevel().getItemPos()[static_cast<size_t>(right)];
    tap(at);
    ASSERT_EQ(bus.count(GameConst::_MSG_ITEM_SELECT_RIGHT_), 1);
    stepSeconds(5.1f);
    auto* winLayer = node({GameScene::kWinLayerTag});
    ASSERT_NE(winLayer, nullptr);
    // No child of the win layer may be a next button, as no level follows this one.
    for (engine::Node* child : winLayer->getChildren()) EXPECT_EQ(dynamic_cast<NextButton*>(child), nullptr);
    // The finish screen must not be on its way after 4.4 s but has to be asked for within the
    // following 0.3 s, which brackets the delay from both sides.
    stepSeconds(4.4f);
    EXPECT_EQ(incoming<FinishScene>(), nullptr);
    EXPECT_TRUE(stepUntil([&] { return incoming<FinishScene>() != nullptr; }, 0.3f))
        << "4.5 s after the win layer";
}

}  // namespace
}  // namespace play_test
