/*
 * Asks the scene's controller for the switch state instead of keeping a copy, so each press starts
 * from the current setting. handle() inverts that state, shows the matching image and passes the
 * new state to Audio for each bit set in kind.
 */
#include "xxx/frame/ui/sound_button.h"

#include "xxx/frame/audio/audio.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/scene/game_controller.h"

namespace xxx {
namespace {

// The current scene's switch; without a controller it reads as on, as a controller's default does.
bool switchIsOn(int kind) {
    auto* controller = dynamic_cast<GameController*>(Director::getController());
    return !controller || controller->getAudioController(kind);
}

}  // namespace

SoundButton::SoundButton(int kind, const std::string& onImage, const std::string& offImage,
                         const engine::Point& position, int priority)
    : Button(onImage, position, priority), kind(kind), onImage(onImage), offImage(offImage) {
    // The base constructor has already shown onImage, so only the off state needs a change.
    if (!switchIsOn(kind)) setImage(offImage);
}

void SoundButton::handle() {
    bool on = !switchIsOn(kind);
    setImage(on ? onImage : offImage);
    // The bits are tested separately: kind 3 gives music and effects the same new state.
    if (kind & 1) {
        if (on) {
            Audio::normalBgm();
        } else {
            Audio::muteBgm();
        }
    }
    if (kind & 2) {
        if (on) {
            Audio::normalEffect();
        } else {
            Audio::muteEffect();
        }
    }
}

}  // namespace xxx
