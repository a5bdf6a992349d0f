/*
 * Binds each button to its picture, its position and the message it posts. A tap ends in handle,
 * which plays the click and posts the message; the buttons know nothing of the scene that reacts,
 * so what a tap does to the game is decided by the message's observer.
 */
#include "game/play/game_buttons.h"

#include "game/play/game_const.h"
#include "game/play/play_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/sound.h"

namespace {

const char* const kClick = "Sounds/click";
constexpr int kPriority = 0;

}  // namespace

StartButton::StartButton()
    : xxx::Button("GameScene/zzz.plist/start.png", play_values::point("center"), kPriority) {}

void StartButton::handle() {
    xxx::Audio::playEffect(kClick);
    postNotification(GameConst::_MSG_GAME_START_);
}

const engine::Color3B PauseButton::kInertColor(125, 125, 125);

PauseButton::PauseButton()
    : xxx::Button("LevelScene/btn.plist/pause.png", play_values::point("gamelayer.pause_pos"), kPriority) {}

// Only tints the button and does not call the base version; GameButtonLayer::showPauseButton later
// sets the white colour and turns touches on.
void PauseButton::onRegister() {
    setColor(kInertColor);
}

void PauseButton::handle() {
    xxx::Audio::playEffect(kClick);
    postNotification(GameConst::_MSG_GAME_PAUSE_);
}

ContinueButton::ContinueButton()
    : xxx::Button("LevelScene/btn.plist/continue.png", play_values::point("pauselayer.continue_pos"),
                  kPriority) {}

void ContinueButton::handle() {
    xxx::Audio::playEffect(kClick);
    postNotification(GameConst::_MSG_GAME_CONTINUE_);
}

// The origin only stands in until the container sets the position.
RefreshButton::RefreshButton()
    : xxx::Button("LevelScene/btn.plist/refresh.png", engine::Point(), kPriority) {}

void RefreshButton::handle() {
    xxx::Sound::playEffect(kClick, false);
    // The parent goes along as the message object, so an observer receives the container the
    // button sits in.
    postNotification(GameConst::_MSG_GAME_REFRESH_, getParent());
}

ReturnButton::ReturnButton() : xxx::Button("LevelScene/btn.plist/return.png", engine::Point(), kPriority) {}

void ReturnButton::handle() {
    xxx::Sound::playEffect(kClick, false);
    postNotification(GameConst::_MSG_GAME_RETURN_);
}

NextButton::NextButton()
    : xxx::Button("LevelScene/btn.plist/next.png", play_values::point("winlayer.next_pos"), kPriority) {}

void NextButton::handle() {
    xxx::Audio::playEffect(kClick);
    postNotification(GameConst::_MSG_GAME_NEXTLEVEL_);
}
