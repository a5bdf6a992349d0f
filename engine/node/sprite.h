#pragma once
#include <string>

#include "engine/node/node.h"
#include "engine/node/sprite_frame.h"
#include "engine/render/renderer.h"

namespace engine {

// A node that draws a sprite frame: its content size is the frame's original size in design units
// (texture pixels / density), anchored in its middle by default, drawn with the node's colour as
// tint and its opacity, optionally mirrored.
class Sprite : public Node {
public:
    Sprite();
    // A null frame gives an empty sprite that draws nothing.
    explicit Sprite(SpriteFrame* frame);
    // The whole image file, through the texture cache (an unreadable file gives an empty sprite).
    explicit Sprite(const std::string& imagePath);
    explicit Sprite(Texture2D* texture);
    ~Sprite() override;

    // Shows another frame; the content size follows it, everything else stays.
    void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const { return frame_; }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame_ == frame; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    void draw(Renderer* renderer) override;

private:
    SpriteFrame* frame_ = nullptr;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
