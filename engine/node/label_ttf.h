#pragma once
#include <string>

#include "engine/node/node.h"
#include "engine/render/texture2d.h"

namespace engine {

// A text drawn with a TrueType face. The font name is a family such as "Arial", resolved to a face
// file by engine/node/font_lookup.h, or the path of a font file in the assets. The size is in design
// units; the text is rasterised at the director's content scale factor. Lines break at "\n" only
// and are centred. The node's colour tints the text; anchored in its middle.
class LabelTTF : public Node {
public:
    LabelTTF(const std::string& text, const std::string& fontName, float fontSize);
    ~LabelTTF() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    Texture2D* getTexture() const { return texture_; }

    void draw(Renderer* renderer) override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_;
    Texture2D* texture_ = nullptr;
};

}  // namespace engine
