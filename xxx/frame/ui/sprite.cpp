/*
 * Looks pictures up by name through Texture, both at construction and on a later change, and runs
 * the two hooks inside the engine's own enter and exit.
 */
#include "xxx/frame/ui/sprite.h"

#include "xxx/frame/res/texture.h"

namespace xxx {

Sprite::Sprite(const std::string& frameName, const engine::Point& position)
    : engine::Sprite(Texture::getFrame(frameName)) {
    setPosition(position);
    autorelease();
}

void Sprite::onEnter() {
    engine::Sprite::onEnter();
    onRegister();
}

void Sprite::onExit() {
    onRemove();
    engine::Sprite::onExit();
}

void Sprite::setImage(const std::string& frameName) {
    setDisplayFrame(Texture::getFrame(frameName));
}

}  // namespace xxx
