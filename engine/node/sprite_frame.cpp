/*
 * Describes one picture inside a texture and turns its pixel sizes into design units. The shorter
 * constructors delegate to the full one, so the texture is retained once there and released once
 * in the destructor. Sizes stay in pixels until contentSize divides them by the density.
 */
#include "engine/node/sprite_frame.h"

namespace engine {

namespace {
Rect wholeTexture(Texture2D* texture) {
    if (!texture) return Rect();
    return Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                static_cast<float>(texture->getPixelsHigh()));
}
}  // namespace

SpriteFrame::SpriteFrame(Texture2D* texture) : SpriteFrame(texture, wholeTexture(texture)) {}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect)
    : SpriteFrame(texture, rect, false, Point(), rect.size) {}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {
    if (texture_) texture_->retain();
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

Rect SpriteFrame::storedRect() const {
    if (!rotated_) return rect_;
    // The corner stays and only the size is exchanged: an upright 100 x 40 picture occupies 40 x
    // 100.
    return Rect(rect_.minX(), rect_.minY(), rect_.size.height, rect_.size.width);
}

float SpriteFrame::density() const {
    return texture_ ? texture_->getDensity() : Texture2D::packDensity();
}

Size SpriteFrame::contentSize() const {
    float d = density();
    return Size(originalSize_.width / d, originalSize_.height / d);
}

}  // namespace engine
