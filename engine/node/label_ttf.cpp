/*
 * Rasterises a string into a texture and draws that texture tinted with the node's colour.
 * Changing the text runs render, which gets an opened face from a process-wide book, lets SDL_ttf
 * draw white glyphs and uploads the result. The book caches on two levels: file bytes by font
 * name, and faces by name and pixel size, so sizes of one font share one buffer. Drawing only uses
 * the finished texture.
 */
#include "engine/node/label_ttf.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/node/font_lookup.h"
#include "engine/render/renderer.h"
#include "engine/res/file_utils.h"

namespace engine {
namespace {

// Case-sensitive: a name ending in .TTF is not recognised here and is looked up as a family name.
bool hasFontExtension(const std::string& name) {
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    return ext == "ttf" || ext == "otf" || ext == "ttc" || ext == "ttfx" || ext == "otfx" || ext == "ttcx";
}

// A font file's bytes; SDL_ttf reads from them for as long as the face is open.
struct FontData {
    std::vector<unsigned char> bytes;
    int faceIndex = 0;
};

// Opened faces by name and pixel size, kept for the process.
class FontBook {
public:
    static FontBook& shared() {
        static FontBook* book = new FontBook;  // never destroyed: faces may be used during exit
        return *book;
    }

    TTF_Font* face(const std::string& name, int pixelSize) {
        // A failed start is not cached, so the next request tries again.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            log("LabelTTF: cannot start SDL_ttf: %s", TTF_GetError());
            return nullptr;
        }
        auto key = std::make_pair(name, pixelSize);
        auto found = faces_.find(key);
        if (found != faces_.end()) return found->second;
        FontData* data = dataFor(name);
        TTF_Font* font = nullptr;
        if (data) {
            // The stream reads straight from the buffer without copying, so the bytes must neither
            // move nor be freed while the face is open. The book keeps them in data_ for that
            // reason.
            SDL_RWops* stream = SDL_RWFromConstMem(data->bytes.data(), static_cast<int>(data->bytes.size()));
            // The argument 1 hands the stream to SDL_ttf, which closes it, also when opening
            // fails.
            font = TTF_OpenFontIndexRW(stream, 1, pixelSize, data->faceIndex);
            if (!font) log("LabelTTF: cannot open the font \"%s\": %s", name.c_str(), TTF_GetError());
        }
        if (font) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        // A null face is stored too, so a font that cannot be opened is tried and logged once per
        // size and not on each new text.
        faces_[key] = font;
        return font;
    }

private:
    FontData* dataFor(const std::string& name) {
        auto found = data_.find(name);
        if (found != data_.end()) return found->second.get();
        auto data = std::make_unique<FontData>();
        bool read = false;
        if (hasFontExtension(name) && FileUtils::shared()->isFileExist(name)) {
            read = FileUtils::shared()->getFileData(name, data->bytes);
        } else {
            std::string file = findFaceForFamily(name, data->faceIndex);
            if (!file.empty()) read = FileUtils::shared()->getFileData(file, data->bytes);
        }
        // A failed read is remembered as a null entry, which saves searching for the same name
        // again.
        if (!read) data.reset();
        FontData* result = data.get();
        data_[name] = std::move(data);
        return result;
    }

    std::map<std::pair<std::string, int>, TTF_Font*> faces_;
    std::map<std::string, std::unique_ptr<FontData>> data_;
};

}  // namespace

LabelTTF::LabelTTF(const std::string& text, const std::string& fontName, float fontSize)
    : fontName_(fontName), fontSize_(fontSize) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setString(text);
}

LabelTTF::~LabelTTF() {
    if (texture_) texture_->release();
}

void LabelTTF::setString(const std::string& text) {
    // Equal text is skipped only when a texture exists; after a failed or empty rendering, the
    // same string is tried again.
    if (texture_ && text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::render() {
    if (texture_) {
        texture_->release();
        texture_ = nullptr;
    }
    // Reset first, so each early return below leaves a label of zero size with nothing to draw.
    setContentSize(Size());
    if (text_.empty() || fontSize_ <= 0) return;
    float scale = Director::shared()->getContentScaleFactor();
    if (scale <= 0) scale = 1;
    // Size 20 at scale 1.5 gives 30 pixels. A tiny size that rounds to 0 is raised to 1.
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    TTF_Font* font = FontBook::shared().face(fontName_, pixelSize);
    if (!font) return;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        log("LabelTTF: cannot draw the text \"%s\": %s", text_.c_str(), TTF_GetError());
        return;
    }
    texture_ = new Texture2D();
    // The pixels are kept: a label draws again by itself after the surface is re-created.
    texture_->initWithSurface(surface, scale, true);
    SDL_FreeSurface(surface);
    setContentSize(texture_->getContentSize());
}

void LabelTTF::draw(Renderer* renderer) {
    if (!renderer || !texture_ || opacity_ == 0) return;
    Size size = texture_->getContentSize();
    // The source rectangle is in texture pixels and the target rectangle in content units, so the
    // scale used for rasterising does not change the size on screen.
    Rect pixels(0, 0, static_cast<float>(texture_->getPixelsWide()),
                static_cast<float>(texture_->getPixelsHigh()));
    renderer->drawTexture(texture_, nodeToWorldTransform(), pixels, false,
                          Rect(0, 0, size.width, size.height), false, false,
                          Color4B(color_.r, color_.g, color_.b, opacity_));
}

}  // namespace engine
