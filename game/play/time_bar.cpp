/*
 * Builds the pieces of the time bar and brings each one from its first picture to its last.
 * Registration picks the path by kind: middle and end mice go through start(), tiles through
 * show(), and both end in setLast(), which swaps the picture. A start mouse keeps its still
 * picture until start() is called on it. positions() and kindAt() are plain arithmetic that
 * touches no piece.
 */
#include "game/play/time_bar.h"

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "game/play/play_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/animate.h"

namespace {

const char* const kErrorValue = "gamelayer.timebar_error";
const char* const kPuff = "GameScene/timebar.plist/mouse3.png";
const char* const kMouseRunning = "GameScene/timebar.plist/mouse2.png";
constexpr float kPuffDelay = 0.1f;

bool isMouse(int kind) {
    return kind == TimeBar::kStartMouse || kind == TimeBar::kMiddleMouse || kind == TimeBar::kEndMouse;
}

}  // namespace

// The base sprite is built before the member is set, so both helpers are static and take the kind
// as an argument.
TimeBar::TimeBar(int kind, const engine::Point& position)
    : xxx::Sprite(imageOf(kind), placeOf(kind, position)), kind(kind) {}

std::string TimeBar::imageOf(int kind) {
    switch (kind) {
        case kStartMouse:
        case kMiddleMouse:
        case kEndMouse:
            return "GameScene/timebar.plist/mouse1.png";
        case kOddTile:
            return "GameScene/timebar.plist/land1.png";
        case kEvenTile:
            return "GameScene/timebar.plist/land7.png";
        default:
            return "";
    }
}

engine::Point TimeBar::placeOf(int kind, const engine::Point& position) {
    if (!isMouse(kind)) return position;
    return engine::Point(position.x, position.y + static_cast<float>(play_values::integer(kErrorValue)));
}

void TimeBar::onRegister() {
    switch (kind) {
        case kMiddleMouse:
        case kEndMouse:
            start();
            break;
        case kOddTile:
            show("time_step1");
            break;
        case kEvenTile:
            show("time_step2");
            break;
        default:
            break;
    }
}

void TimeBar::start() {
    if (!isMouse(kind)) return;
    const engine::Size size = getContentSize();
    auto* puff = new xxx::Sprite(kPuff, engine::Point(size.width / 2, size.height / 2));
    addChild(puff);
    // The sequence runs on the puff but setLast() acts on the mouse, so the mouse changes picture
    // 0.1 s in, before the dust frames play.
    auto* delay = engine::make<engine::DelayTime>(kPuffDelay);
    auto* last = engine::make<engine::CallFunc>(this, engine::sel(&TimeBar::setLast));
    // Every mouse sets off in a dust puff; the end mouse has reached the background's finish flag.
    engine::Animate* dust = xxx::Animate::getAnimate("time_init", false);
    // Removing the puff has to stay the last step, because the puff is the node that runs the
    // sequence.
    auto* gone = engine::make<engine::CallLambda>([puff] { puff->removeSelf(true); });
    if (dust) {
        puff->runAction(engine::Sequence::make({delay, last, dust, gone}));
    } else {
        // With no dust animation the mouse still changes its picture and the puff still goes away.
        puff->runAction(engine::Sequence::make({delay, last, gone}));
    }
    xxx::Audio::playEffect("Sounds/mouse");
}

void TimeBar::show(const std::string& animation) {
    engine::Animate* frames = xxx::Animate::getAnimate(animation, false);
    auto* last = engine::make<engine::CallFunc>(this, engine::sel(&TimeBar::setLast));
    if (frames) {
        runAction(engine::Sequence::make({frames, last}));
    } else {
        runAction(last);
    }
}

void TimeBar::setLast() {
    switch (kind) {
        case kStartMouse:
        case kMiddleMouse:
        case kEndMouse:
            setImage(kMouseRunning);
            break;
        case kOddTile:
            setImage("GameScene/timebar.plist/land6.png");
            break;
        case kEvenTile:
            setImage("GameScene/timebar.plist/land12.png");
            break;
        default:
            break;
    }
}

// Counts back from the end: 3 seconds, width 10 and end.x 100 give x = 80, 90, 100. Zero seconds
// give an empty list.
std::vector<engine::Point> TimeBar::positions(int seconds, const engine::Point& end, int width) {
    std::vector<engine::Point> result;
    for (int k = 0; k < seconds; ++k) {
        result.emplace_back(end.x - static_cast<float>((seconds - 1 - k) * width), end.y);
    }
    return result;
}

// For 60 seconds, 30 is the middle mouse, 59 the end mouse, 31 an odd tile and 32 an even one. The
// mice are tested first, since their seconds would otherwise count as tiles.
int TimeBar::kindAt(int elapsed, int seconds) {
    if (elapsed == seconds / 2) return kMiddleMouse;
    if (elapsed == seconds - 1) return kEndMouse;
    return elapsed % 2 == 1 ? kOddTile : kEvenTile;
}
