/*
 * Shows one sprite frame, holding a reference to it for as long as it is displayed. The
 * constructors end in setDisplayFrame or leave the sprite empty, and draw works out the picture's
 * place from the current frame each time.
 */
#include "engine/node/sprite.h"

#include "engine/res/texture_cache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

Sprite::Sprite(SpriteFrame* frame) : Sprite() {
    setDisplayFrame(frame);
}

Sprite::Sprite(Texture2D* texture) : Sprite() {
    if (!texture) return;
    auto* frame = new SpriteFrame(texture);
    setDisplayFrame(frame);
    // setDisplayFrame took its own reference; giving up the one from new leaves the sprite as the
    // owner.
    frame->release();
}

Sprite::Sprite(const std::string& imagePath) : Sprite(TextureCache::shared()->addImage(imagePath)) {}

Sprite::~Sprite() {
    if (frame_) frame_->release();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame == frame_) return;
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setContentSize(frame_ ? frame_->contentSize() : Size());
}

void Sprite::draw(Renderer* renderer) {
    if (!renderer || !frame_ || !frame_->getTexture() || opacity_ == 0) return;
    float density = frame_->density();
    const Rect& rect = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    // The trimmed picture sits centred in the original plus its offset (pixels, y up).
    float x = ((original.width - rect.size.width) / 2 + frame_->getOffset().x) / density;
    float y = ((original.height - rect.size.height) / 2 + frame_->getOffset().y) / density;
    float w = rect.size.width / density, h = rect.size.height / density;
    // Mirroring is about the sprite's content box.
    Size content = getContentSize();
    // Along x, original width 100, trimmed width 60, offset 5 and density 2 give x = (20 + 5) / 2
    // = 12.5 and w = 30; in a content width of 50 the mirrored x is 7.5.
    if (flipX_) x = content.width - x - w;
    if (flipY_) y = content.height - y - h;
    renderer->drawTexture(frame_->getTexture(), nodeToWorldTransform(), frame_->storedRect(),
                          frame_->isRotated(), Rect(x, y, w, h), flipX_, flipY_,
                          Color4B(color_.r, color_.g, color_.b, opacity_), blend_);
}

}  // namespace engine
