#pragma once
#include "engine/base/ref.h"
#include "engine/math/geometry.h"
#include "engine/render/texture2d.h"

namespace engine {

// A picture inside a texture: its rectangle in texture pixels (origin top left; when `rotated` the
// picture is stored turned 90° clockwise and the rectangle's size is still the upright size), the
// offset of the trimmed picture's centre from the original's centre (pixels, y up) and the
// original, untrimmed size in pixels. The texture is retained and may be null (nothing to draw).
class SpriteFrame : public Ref {
public:
    // The whole texture.
    explicit SpriteFrame(Texture2D* texture);
    SpriteFrame(Texture2D* texture, const Rect& rect);
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // The rectangle as stored in the texture (width and height exchanged when rotated).
    Rect storedRect() const;
    // Pixels per design unit: the texture's density (the pack's when there is no texture).
    float density() const;
    // The original size in design units.
    Size contentSize() const;

private:
    Texture2D* texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
