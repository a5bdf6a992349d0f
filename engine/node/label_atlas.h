#pragma once
#include <string>

#include "engine/node/node.h"
#include "engine/render/texture2d.h"

namespace engine {

// A text drawn from a character map: an image of equally sized glyphs in character-code order,
// left to right and then row by row, the first standing for `startChar`. Glyph sizes are texture
// pixels; on screen a glyph is itemWidth / density design units wide. Characters outside the map
// leave a gap. The node's colour tints the glyphs; anchored at its bottom-left corner.
class LabelAtlas : public Node {
public:
    LabelAtlas(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
               int startChar);
    ~LabelAtlas() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_; }

    void draw(Renderer* renderer) override;

private:
    std::string text_;
    Texture2D* texture_ = nullptr;
    int itemWidth_;
    int itemHeight_;
    int startChar_;
};

}  // namespace engine
