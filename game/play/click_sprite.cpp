/*
 * Takes touches while registered, and answers a hit on the picture with a click sound and a pulse.
 */
#include "game/play/click_sprite.h"

#include "engine/action/actions.h"
#include "xxx/frame/audio/audio.h"

ClickSprite::ClickSprite(const std::string& image, const engine::Point& position)
    : xxx::Sprite(image, position) {}

void ClickSprite::onRegister() {
    setOneTouched(true, 0, true);
}

void ClickSprite::onRemove() {
    setOneTouched(false, 0, true);
}

bool ClickSprite::touchBegan(const engine::Point& point) {
    // A miss returns false, so the touch is not claimed.
    if (!isTouched(this, point)) return false;
    xxx::Audio::playEffect("Sounds/click");
    // Grows to 1.25 times and back to normal size, one second in all.
    runAction(engine::Sequence::make(
        {engine::make<engine::ScaleTo>(0.5f, 1.25f), engine::make<engine::ScaleTo>(0.5f, 1.0f)}));
    return true;
}
