/*
 * Builds the win panel in one pass, then lets timers drop coloured stars onto the gray ones. The
 * score is worked out before the constructor body runs and decides which star timers are set. Each
 * timer callback stops itself and adds a WinStar, which starts its own animation when it is
 * registered. On the last level one more timer leads to the finish scene, unless cancelFinish()
 * drops it first.
 */
#include "game/play/win_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/node/layer.h"
#include "game/end/finish_scene.h"
#include "game/play/game_buttons.h"
#include "game/play/play_fade.h"
#include "game/play/play_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/animate.h"
#include "xxx/frame/ui/digit_label_atlas.h"
#include "xxx/frame/ui/shake.h"

namespace {

constexpr float kStartScale = 0.1f;
constexpr int kLeastTimeDigits = 2;
// Units between the "Time" caption's right edge and the digits (the English caption's gap).
constexpr float kCaptionGap = 13;

}  // namespace

WinStar::WinStar(int n) : xxx::Sprite(imageOf(n), placeOf(n)) {
    // Starts at a tenth of full size, so that the first scaling in play() is seen as growth.
    setScale(kStartScale);
}

std::string WinStar::imageOf(int n) {
    if (n < 1 || n > 3) return "";
    return "GameScene/layer.plist/win_star" + std::to_string(n) + ".png";
}

engine::Point WinStar::placeOf(int n) {
    if (n < 1 || n > 3) return engine::Point();
    return play_values::point("winlayer.star" + std::to_string(n) + "_pos");
}

void WinStar::onRegister() {
    play();
}

void WinStar::play() {
    // Grows to 1.5 in 0.2 s, sounds at that size, settles to 1.0 in 0.3 s and then shakes. The
    // easing wraps the whole sequence, so it bends the timing of all the steps together and not of
    // each one alone.
    auto* pop =
        engine::Sequence::make({engine::make<engine::ScaleTo>(0.2f, 1.5f),
                                engine::make<engine::CallFunc>(this, engine::sel(&WinStar::playSound)),
                                engine::make<engine::ScaleTo>(0.3f, 1.0f), xxx::Shake::create(0.5f, 2)});
    runAction(engine::make<engine::EaseInOut>(pop, 5.0f));
}

void WinStar::playSound() {
    xxx::Audio::playEffect("Sounds/winstar");
}

// Both limits are inclusive: with a total of 60 a third is 20, so 40 left gives 3 stars, 20 gives
// 2 and 19.9 gives 1. A win is never worth 0.
int WinLayer::score(float timeLeft, float total) {
    const float third = total / 3;
    if (third + third <= timeLeft) return 3;
    if (third <= timeLeft) return 2;
    return 1;
}

// Rounds the time left down, so a second that has begun counts as used: 45.3 left of 60 gives 60 -
// 45 = 15. With all 60 left the difference would be 0, and 1 is returned instead.
int WinLayer::secondsUsed(float timeLeft, int total) {
    const int whole = static_cast<int>(std::floor(timeLeft));
    return whole == total ? 1 : total - whole;
}

// The caption's position is taken as its centre, so half the width leads to its right edge. A
// caption at x 200 and 80 wide ends at 240, which puts the digits at 253, or at widest.x if that
// is smaller. The height is always that of widest.
engine::Point WinLayer::besideCaption(engine::Node* caption, const engine::Point& widest) {
    const float right = caption->getPosition().x + caption->getContentSize().width / 2;
    return engine::Point(std::min(widest.x, right + kCaptionGap), widest.y);
}

// The level is read at once, already for the star count, so it must not be null.
WinLayer::WinLayer(float timeLeft, LevelVo* level) : stars(score(timeLeft, static_cast<float>(level->time))) {
    addChild(engine::make<engine::LayerColor>(engine::Color4B(125, 125, 125, 75)));
    addChild(new xxx::Sprite("GameScene/layer.plist/win.png", play_values::point("center")));
    auto* caption =
        new xxx::Sprite("GameScene/zzz.plist/word_time.png", play_values::point("winlayer.word_pos"));
    addChild(caption);
    auto* panda =
        new xxx::Sprite("GameScene/layer.plist/w_frame1.png", play_values::point("winlayer.panda_pos"));
    // Without the animation the panda is still added and keeps its first frame.
    if (engine::Animate* cheer = xxx::Animate::getAnimate("panda_win", false)) {
        panda->runAction(engine::make<engine::RepeatForever>(cheer));
    }
    addChild(panda);
    auto* back = new ReturnButton();
    back->setPosition(play_values::point("winlayer.return_pos"));
    addChild(back);
    auto* again = new RefreshButton();
    again->setPosition(play_values::point("winlayer.refresh_pos"));
    addChild(again);
    const int total = play_values::integer("level.total");
    // The last level has no next button; the finish timer at the end of the constructor takes over
    // there.
    if (level->id < total) addChild(new NextButton());

    auto* counter = new xxx::DigitLabelAtlas("num2.png", play_values::integer("winlayer.score_num_width"),
                                             play_values::integer("winlayer.score_num_height"), 0);
    const int seconds = secondsUsed(timeLeft, level->time);
    // At least two digits ("05"), more for a level longer than 99 seconds.
    counter->setDigit(std::max(kLeastTimeDigits, xxx::DigitLabelAtlas::getDefaultDigit(seconds)));
    counter->setScale(0.5f);
    // Beside the caption: the digits start at the point, vertically centred on it, or closer to a
    // caption narrower than the English one, so that no gap opens between them.
    counter->setAlignLeft();
    counter->setPosition(besideCaption(caption, play_values::point("winlayer.time_pos")));
    counter->setValue(seconds);
    addChild(counter, 0, kTimeCounterTag);
    // All three gray stars are laid out whatever the score, at the same configured points WinStar
    // uses, so each coloured star lands on its gray one.
    for (int n = 1; n <= 3; ++n) {
        const std::string frame = "GameScene/layer.plist/win_star" + std::to_string(n) + "_gray.png";
        addChild(new xxx::Sprite(frame, play_values::point("winlayer.star" + std::to_string(n) + "_pos")));
    }

    // The stars come 0.7 s apart, and the finish switch at 4.5 s leaves 2.4 s after the third one
    // is added.
    schedule(engine::sel(&WinLayer::addStar1), 0.7f);
    if (stars > 1) schedule(engine::sel(&WinLayer::addStar2), 1.4f);
    if (stars > 2) schedule(engine::sel(&WinLayer::addStar3), 2.1f);
    if (level->id == total) scheduleOnce(engine::sel(&WinLayer::goToFinishScene), 4.5f);
}

void WinLayer::addStar1(float) {
    // schedule() repeats, so without this another star would be added every 0.7 s.
    unschedule(engine::sel(&WinLayer::addStar1));
    addChild(new WinStar(1));
}

void WinLayer::addStar2(float) {
    unschedule(engine::sel(&WinLayer::addStar2));
    addChild(new WinStar(2));
}

void WinLayer::addStar3(float) {
    unschedule(engine::sel(&WinLayer::addStar3));
    addChild(new WinStar(3));
}

// There is a timer to drop only on the last level, as the constructor sets it nowhere else.
void WinLayer::cancelFinish() {
    unschedule(engine::sel(&WinLayer::goToFinishScene));
}

void WinLayer::onExitTransitionDidStart() {
    xxx::Layer::onExitTransitionDidStart();
    cancelFinish();
}

void WinLayer::goToFinishScene(float) {
    xxx::Audio::stopBgm();
    play_fade::to(new FinishScene(), false);
}
