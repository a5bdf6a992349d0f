/*
 * Draws text as a row of equal cells cut from one texture. Setting the string only stores it and
 * updates the content size; the quads are rebuilt on each draw from the current text, colour and
 * world transform, then sent in a single call.
 */
#include "engine/node/label_atlas.h"

#include <vector>

#include "engine/render/renderer.h"
#include "engine/res/texture_cache.h"

namespace engine {

LabelAtlas::LabelAtlas(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                       int startChar)
    : itemWidth_(itemWidth), itemHeight_(itemHeight), startChar_(startChar) {
    texture_ = TextureCache::shared()->addImage(charMapFile);
    if (texture_) texture_->retain();
    setString(text);
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Without a texture the pack's density is used, so the label still gets a size. Three
    // characters of 16 pixels at density 2 are 24 units wide.
    float density = texture_ ? texture_->getDensity() : Texture2D::packDensity();
    setContentSize(Size(static_cast<float>(text_.size()) * static_cast<float>(itemWidth_) / density,
                        static_cast<float>(itemHeight_) / density));
}

void LabelAtlas::draw(Renderer* renderer) {
    if (!renderer || !texture_ || opacity_ == 0 || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    // Whole cells only: a strip at the right or bottom edge narrower than a cell is ignored.
    int columns = texture_->getPixelsWide() / itemWidth_;
    int rows = texture_->getPixelsHigh() / itemHeight_;
    if (columns <= 0 || rows <= 0) return;
    float density = texture_->getDensity();
    float tw = static_cast<float>(texture_->getPixelsWide()),
          th = static_cast<float>(texture_->getPixelsHigh());
    float w = static_cast<float>(itemWidth_) / density, h = static_cast<float>(itemHeight_) / density;
    Affine world = nodeToWorldTransform();
    Color4B color(color_.r, color_.g, color_.b, opacity_);
    std::vector<RenderVertex> quads;
    quads.reserve(text_.size() * 4);
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed. With
        // startChar 48 and 4 columns, the character 5 (code 53) is glyph 5, in column 1 of row 1.
        int glyph = static_cast<unsigned char>(text_[i]) - startChar_;
        if (glyph < 0 || glyph >= columns * rows) continue;
        float left = static_cast<float>((glyph % columns) * itemWidth_) / tw;
        float top = static_cast<float>((glyph / columns) * itemHeight_) / th;
        float right = left + static_cast<float>(itemWidth_) / tw,
              bottom = top + static_cast<float>(itemHeight_) / th;
        // Taken from the index in the text, not from the number of quads, so a skipped character
        // still uses up its width.
        float x = static_cast<float>(i) * w;
        Point corners[4] = {{x, 0}, {x + w, 0}, {x + w, h}, {x, h}};
        // The corners start at the bottom left with y upwards, while image rows run downwards, so
        // the two lower corners take the bottom v.
        float us[4] = {left, right, right, left}, vs[4] = {bottom, bottom, top, top};
        for (int c = 0; c < 4; ++c) {
            RenderVertex vertex;
            vertex.position = world.apply(corners[c]);
            vertex.color = color;
            vertex.u = us[c];
            vertex.v = vs[c];
            quads.push_back(vertex);
        }
    }
    renderer->drawQuads(texture_, quads.data(), quads.size() / 4, BlendMode::Alpha);
}

}  // namespace engine
