/*
 * Draws a pause sign or a quit question over the game and takes the touches while one is up.
 * Changes between them go through show, which resets the hold, releases the hidden picture tree
 * and pauses or resumes the game. Quitting takes a long press: touch starts and ends the hold,
 * updateHold measures it on the host's clock, and a completed hold is kept in quitChosen_. draw
 * also advances the hold, so a finger that rests without moving still completes it.
 */
#include "app/desktop/host_overlay.h"

#include <algorithm>
#include <cmath>

#include "app/shell/host_calls.h"
#include "engine/base/log.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"
#include "engine/node/sprite.h"

namespace desktop {
namespace {

// Pictures of the pack: the level selection's buttons and the play screen's card and panda.
const char* const kButtonSheet = "default/LevelScene/btn.plist";
const char* const kCardSheet = "default/GameScene/layer.plist";

const engine::Color4B kDim(30, 24, 50, 160);
const engine::Color3B kOutline(0x3B, 0x33, 0x55);
const engine::Color3B kWhite(0xFF, 0xFF, 0xFF);
const engine::Color4B kBarGround(0xB9, 0xB4, 0xC7, 255);
const engine::Color4B kBarFill(0xFF, 0xC8, 0x3D, 255);

const engine::Point kStay(300, 215);
const engine::Point kQuit(500, 215);
constexpr float kButtonRadius = 52;
constexpr float kCardScale = 1.22f;
constexpr float kBarWidth = 120;
constexpr float kBarHeight = 14;
// Starts at x = 500 - 60 = 440, which centres the bar under the house button.
const engine::Point kBar(kQuit.x - kBarWidth / 2, 140);

// The hit area is a circle with its edge included. The two centres lie 200 units apart and the
// radius is 52, so no point is on both buttons.
bool onButton(const engine::Point& point, const engine::Point& centre) {
    return std::hypot(point.x - centre.x, point.y - centre.y) <= kButtonRadius;
}

}  // namespace

void pauseGameForOverlay(bool paused) {
    engine::log("Host: %s, as the app's Java part asks", paused ? "GamePause" : "GameResume");
    if (paused) {
        GamePause();
    } else {
        GameResume();
    }
}

HostOverlay::HostOverlay(const HostTexts& texts, PauseGame pauseGame, Clock clock)
    : texts_(texts),
      pauseGame_(std::move(pauseGame)),
      clock_(std::move(clock)),
      pauseSign_([this] { return buildPauseSign(); }),
      question_([this] { return buildQuestion(); }) {}

HostOverlay::~HostOverlay() = default;

// Takes over the caller's reference from new: after the release the parent alone holds the child,
// so callers must not release it again.
void HostOverlay::add(engine::Node* parent, engine::Node* child, float x, float y) {
    child->setPosition(x, y);
    parent->addChild(child);
    child->release();
}

void HostOverlay::addLabel(engine::Node* parent, const std::string& text, float size,
                           const engine::Color3B& color, float x, float y) {
    auto* node = new engine::LabelTTF(text, texts_.font, size);
    node->setColor(color);
    add(parent, node, x, y);
}

void HostOverlay::addPicture(engine::Node* parent, const char* sheet, const char* name, float scale, float x,
                             float y) {
    auto* sprite = new engine::Sprite(pictures_.frame(sheet, name));
    sprite->setScale(scale);
    add(parent, sprite, x, y);
}

engine::Node* HostOverlay::buildPauseSign() {
    auto* sign = new engine::Node();
    // Children are added from back to front; the dimming layer comes first so that the pictures
    // and text lie on top of it.
    add(sign, new engine::LayerColor(kDim, 800, 480), 0, 0);
    addPicture(sign, kCardSheet, "p_frame1.png", 1.1f, 400, 290);
    addPicture(sign, kButtonSheet, "pause.png", 1.0f, 400, 150);
    addLabel(sign, texts_.paused, 26, kWhite, 400, 70);
    return sign;
}

engine::Node* HostOverlay::buildQuestion() {
    auto* question = new engine::Node();
    add(question, new engine::LayerColor(kDim, 800, 480), 0, 0);
    // The card (504 x 352 units at scale 1) grown to 615 x 429, down to y 25: whatever a screen
    // has along its bottom (the fail screen's buttons at y 30..110) stays under it.
    addPicture(question, kCardSheet, "win.png", kCardScale, 400, 240);
    addLabel(question, texts_.question, 34, kOutline, 400, 340);
    addPicture(question, kButtonSheet, "continue.png", 1.3f, kStay.x, kStay.y);
    addPicture(question, kButtonSheet, "home.png", 1.0f, kQuit.x, kQuit.y);
    addLabel(question, texts_.stay, 24, kOutline, kStay.x, 140);
    add(question, new engine::LayerColor(kBarGround, kBarWidth, kBarHeight), kBar.x, kBar.y);
    // This pointer is borrowed: the question's tree owns the layer, so it is valid only while that
    // tree exists, and show clears it when the tree is dropped.
    holdFill_ = new engine::LayerColor(kBarFill, 0, kBarHeight);
    add(question, holdFill_, kBar.x, kBar.y);
    addLabel(question, texts_.holdToQuit, 16, kOutline, 400, 96);
    return question;
}

engine::Point HostOverlay::stayButton() {
    return kStay;
}
engine::Point HostOverlay::quitButton() {
    return kQuit;
}

void HostOverlay::show(Shown next) {
    if (next == shown_) return;
    const bool wasActive = active();
    shown_ = next;
    holding_ = false;
    holdDone_ = 0;
    // What is hidden is released: the overlay is seldom shown and its pictures are large.
    if (shown_ != Shown::PauseSign) pauseSign_.drop();
    if (shown_ != Shown::QuitQuestion) {
        question_.drop();
        holdFill_ = nullptr;
    }
    // This must follow the drops above, since the sprites in a live tree still use their pictures.
    if (!active()) pictures_.releaseUnused();
    // The game is told only when active() changes. Going from the pause sign to the quit question,
    // or back, leaves it paused without a second call.
    if (!wasActive && active() && pauseGame_) pauseGame_(true);
    if (wasActive && !active() && pauseGame_) pauseGame_(false);
}

void HostOverlay::togglePause() {
    if (shown_ == Shown::Nothing) {
        engine::log("Host: paused, the pause sign shown");
        show(Shown::PauseSign);
    } else if (shown_ == Shown::PauseSign) {
        engine::log("Host: the game goes on");
        show(Shown::Nothing);
    }
}

void HostOverlay::showQuitQuestion() {
    // Without this return a repeated request would store the question itself as the state to go
    // back to, and dismiss could then no longer close it.
    if (shown_ == Shown::QuitQuestion) return;
    beforeQuestion_ = shown_;
    engine::log("Host: the quit question shown (Stay unless the house button is held %.0f s)", kHoldSeconds);
    show(Shown::QuitQuestion);
}

void HostOverlay::dismiss() {
    if (shown_ == Shown::QuitQuestion) {
        engine::log("Host: the quit question answered \"stay\"");
        // A question asked over the pause sign returns to the sign, with the game still paused.
        show(beforeQuestion_);
    } else if (shown_ == Shown::PauseSign) {
        togglePause();
    }
}

double HostOverlay::holdProgress() const {
    return std::min(1.0, holdDone_ / kHoldSeconds);
}

void HostOverlay::updateHold() {
    // Once quit is chosen the hold is no longer measured, so later touches cannot take the choice
    // back here.
    if (!holding_ || quitChosen_) return;
    holdDone_ = clock_() - holdStart_;
    if (holdDone_ >= kHoldSeconds) {
        quitChosen_ = true;
        holding_ = false;
        engine::log("Host: the quit question answered \"quit\" (the house button held %.0f s)", kHoldSeconds);
    }
}

bool HostOverlay::touch(engine::TouchPhase phase, const engine::Point& point) {
    // The owner of a gesture is settled at its start. One that began on the game stays with the
    // game even if the overlay appears meanwhile, and one that closed the overlay is still
    // swallowed to its end, so the game sees no move or release without a beginning.
    if (phase == engine::TouchPhase::Began) touchTaken_ = active();
    if (!touchTaken_) return false;
    if (shown_ == Shown::PauseSign) {
        if (phase == engine::TouchPhase::Began) togglePause();
        return true;
    }
    if (shown_ != Shown::QuitQuestion) return true;
    switch (phase) {
        case engine::TouchPhase::Began:
            if (onButton(point, kQuit)) {
                holding_ = true;
                holdStart_ = clock_();
                holdDone_ = 0;
            } else if (onButton(point, kStay)) {
                dismiss();
            }
            break;
        case engine::TouchPhase::Moved:
            // The time is counted before the position is tested: a hold that is already long
            // enough counts even if this very move leaves the button.
            updateHold();
            // Sliding off the house lets go of it.
            if (holding_ && !onButton(point, kQuit)) {
                holding_ = false;
                holdDone_ = 0;
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            updateHold();
            holding_ = false;
            // An unfinished hold empties the bar; after a completed one the bar stays full.
            if (!quitChosen_) holdDone_ = 0;
            break;
    }
    return true;
}

void HostOverlay::layoutHoldBar() {
    // Half the hold time gives 0.5 and a fill 60 units wide; holdProgress stops at 1, so the fill
    // never outgrows its ground.
    holdFill_->setContentSize(engine::Size(static_cast<float>(kBarWidth * holdProgress()), kBarHeight));
}

void HostOverlay::draw(engine::Renderer* renderer) {
    updateHold();
    if (shown_ == Shown::PauseSign) pauseSign_.get()->visit(renderer);
    if (shown_ == Shown::QuitQuestion) {
        // The tree has to be fetched before layoutHoldBar, because building it is what sets
        // holdFill_.
        engine::Node* question = question_.get();
        layoutHoldBar();
        question->visit(renderer);
    }
}

}  // namespace desktop
