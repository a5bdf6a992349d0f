/*
 * Keeps loaded textures in a map by file path, holding one reference to each, and makes them from
 * decoded surfaces in insert(). addImage() decodes on the spot. addImageAsync() hands the path to
 * the loader, or queues a hit when it is cached already; a scheduler hook then runs
 * deliverCompleted(), which makes missing textures and calls the targets back. The map and the
 * hits have no lock, so all of this stays on the rendering thread.
 */
#include "engine/res/texture_cache.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/core/scheduler.h"
#include "engine/platform/freed_memory.h"
#include "engine/res/file_utils.h"
#include "engine/res/image_decoder.h"

namespace engine {
namespace {

// The pack's list of pictures in which every pixel is opaque: one path a line (docs/opaque-pictures.md).
const char* const kOpaqueList = "opaque.txt";

}  // namespace

TextureCache* TextureCache::shared() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() : loader_(TextureLoader::create()) {
    handLargeFreedBlocksBack();
}

TextureCache::~TextureCache() {
    loader_.reset();
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void TextureCache::stopLoader() {
    loader_->stop();
}

bool TextureCache::listedOpaque(const std::string& path) {
    FileUtils* files = FileUtils::shared();
    if (!opaqueListRead_ || opaqueListRoot_ != files->getAssetRoot()) {
        // Set before the file is looked for, so a pack without the list is not searched again
        // until the asset root changes.
        opaqueListRead_ = true;
        opaqueListRoot_ = files->getAssetRoot();
        opaque_.clear();
        std::vector<unsigned char> data;
        if (files->isFileExist(kOpaqueList) && files->getFileData(kOpaqueList, data)) {
            std::string line;
            for (unsigned char c : data) {
                if (c == '\n') {
                    if (!line.empty()) opaque_.insert(line);
                    line.clear();
                } else if (c != '\r') {
                    line += static_cast<char>(c);
                }
            }
            // A last line without a line feed counts too: "a.png\r\nb.png" gives two entries.
            if (!line.empty()) opaque_.insert(line);
        }
    }
    // A scrambled twin is the same picture.
    std::string plain = FileUtils::isScrambledName(path) ? path.substr(0, path.size() - 1) : path;
    return opaque_.count(plain) > 0;
}

// The new texture's first reference belongs to the map. Callers check that the path has no entry
// yet, since overwriting one would lose its reference, and they free the surface themselves.
Texture2D* TextureCache::insert(const std::string& path, SDL_Surface* surface) {
    auto* texture = new Texture2D();
    texture->initWithSurface(surface, Texture2D::packDensity());
    texture->setOpaque(listedOpaque(path));
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    SDL_Surface* surface = decodeImageFile(path);
    if (!surface) return nullptr;
    Texture2D* texture = insert(path, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, SelCallFuncO selector) {
    if (target) target->retain();
    ++pending_;
    if (!hookId_) hookId_ = Scheduler::shared()->addHook([this](float dt) { deliverCompleted(dt); });
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        // A hit waits for the hook too, so the call-back does not run inside this method. The
        // extra reference keeps the texture alive if the cache drops it meanwhile.
        found->second->retain();
        hits_.push_back({found->second, target, selector});
        return;
    }
    TextureLoad load;
    load.path = path;
    load.target = target;
    load.selector = selector;
    loader_->request(std::move(load));
}

void TextureCache::complete(Texture2D* texture, Ref* target, SelCallFuncO selector) {
    // Counted down before the call-back: with one request outstanding, its target already reads a
    // pending count of 0.
    --pending_;
    if (target && selector) (target->*selector)(texture);
    if (target) target->release();
}

void TextureCache::deliverCompleted(float) {
    std::vector<Hit> hits;
    // A call-back may call addImageAsync() and append to hits_. The swap keeps the vector of this
    // loop unchanged and leaves new hits for the next run.
    hits.swap(hits_);
    for (const Hit& hit : hits) {
        complete(hit.texture, hit.target, hit.selector);
        hit.texture->release();
    }
    for (TextureLoad& load : loader_->takeFinished()) {
        // Two requests for one path can both be decoded: the first makes the texture, the second
        // finds it here and its pixels are just freed.
        Texture2D* texture = textureForKey(load.path);
        if (!texture && load.surface) texture = insert(load.path, load.surface);
        if (load.surface) SDL_FreeSurface(load.surface);
        complete(texture, load.target, load.selector);
    }
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second;
}

size_t TextureCache::pixelBytes() const {
    // A picture of 512 by 256 pixels adds 524288 bytes.
    size_t bytes = 0;
    for (const auto& entry : textures_)
        bytes += static_cast<size_t>(entry.second->getPixelsWide()) *
                 static_cast<size_t>(entry.second->getPixelsHigh()) * 4;
    return bytes;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    removeTexture(textureForKey(path));
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> old;
    old.swap(textures_);
    for (auto& entry : old) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference; a texture in a waiting hit has a second one and
        // stays.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : textures_) {
        SDL_Surface* surface = decodeImageFile(entry.first);
        // A file that fails to decode leaves its texture as it was.
        if (!surface) continue;
        entry.second->initWithSurface(surface, entry.second->getDensity());
        SDL_FreeSurface(surface);
    }
}

}  // namespace engine
