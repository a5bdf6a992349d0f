/*
 * Turns pictures and sprite sheets into named frames in the engine's shared sprite-frame cache,
 * and removes and looks them up there. The name's extension picks the path: a sheet takes its
 * pixels from a ".png" beside its property list, anything else is its own picture. Synchronous
 * adds fetch the texture first and end in addImageWithTexture, which registers the frames. Sheet
 * frames are added and removed through the same prefixed property list, so both sides agree on the
 * keys. Preloading hands each picture to the texture cache with a ResAsync object as the receiver.
 */
#include "xxx/frame/res/texture.h"

#include "engine/base/log.h"
#include "engine/res/damaged_files.h"
#include "engine/res/dictionary.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/res/res_async.h"
#include "xxx/frame/scene/game_model.h"

namespace xxx {
namespace {

// The sheet's property list with every frame key prefixed by the sheet's name; null when it cannot
// be read (the reader logs) or has no frames (logged here).
engine::Dictionary* readRenamedSheet(const std::string& sheet) {
    // The caller owns the returned dictionary and must release it.
    engine::Dictionary* dictionary =
        engine::Dictionary::createWithContentsOfFile(Localize::getLocalImage(sheet));
    if (!dictionary) return nullptr;
    engine::Dictionary* frames = dictionary->dictionaryForKey("frames");
    if (!frames) {
        engine::log("Texture: sprite sheet \"%s\" has no \"frames\"", sheet.c_str());
        dictionary->release();
        return nullptr;
    }
    // The prefix keeps equal frame keys of different sheets apart in the one shared cache:
    // "lock.png" in "LevelScene/level.plist" becomes "LevelScene/level.plist/lock.png".
    auto* renamed = new engine::Dictionary();
    for (const std::string& key : frames->allKeys())
        renamed->setObject(frames->objectForKey(key), sheet + "/" + key);
    dictionary->setObject(renamed, "frames");
    // The outer dictionary holds its own reference by now, so the local one is given up.
    renamed->release();
    return dictionary;
}

// Whether `name` is a frame of a file found damaged (the picture, or the sheet's picture or
// property list): that file's one line has said why the frame is missing.
bool fromDamagedFile(const std::string& name) {
    // For "LevelScene/level.plist/lock.png" the match is at 16, and adding the 6 characters of
    // ".plist" cuts the sheet name "LevelScene/level.plist". A name without this part is a single
    // picture.
    size_t sheetEnd = name.find(".plist/");
    if (sheetEnd == std::string::npos) return engine::damaged_files::isUnusable(Texture::getImageFile(name));
    const std::string sheet = name.substr(0, sheetEnd + std::string(".plist").size());
    return engine::damaged_files::isUnusable(Localize::getLocalImage(sheet)) ||
           engine::damaged_files::isUnusable(Texture::getImageFile(sheet));
}

}  // namespace

bool Texture::isPlist(const std::string& name) {
    // Only the last dot counts, so a frame inside a sheet, ending in "lock.png", is not taken for
    // a sheet itself.
    size_t dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
    return extension == "plist" || extension == "plist" + Localize::EncodeSuffix;
}

std::string Texture::getName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Texture::sheetTextureName(const std::string& sheet) {
    // "LevelScene/level.plist" gives "LevelScene/level.png"; a suffix on the extension is cut off
    // with it.
    return sheet.substr(0, sheet.find_last_of('.')) + ".png";
}

std::string Texture::getImageFile(const std::string& name) {
    return Localize::getLocalImage(isPlist(name) ? sheetTextureName(name) : name);
}

void Texture::addImage(const std::string& name, const std::string&) {
    if (isPlist(name)) {
        addPlist(name);
        return;
    }
    addImageWithTexture(name, engine::TextureCache::shared()->addImage(getImageFile(name)));
}

void Texture::addPlist(const std::string& sheet) {
    addImageWithTexture(sheet, engine::TextureCache::shared()->addImage(getImageFile(sheet)));
}

void Texture::addImageWithTexture(const std::string& name, engine::Texture2D* texture) {
    if (!texture) return;
    if (!isPlist(name)) {
        auto* frame = new engine::SpriteFrame(texture);
        engine::SpriteFrameCache::shared()->addSpriteFrame(frame, name);
        // The cache keeps its own reference to the frame; this drops the one from new.
        frame->release();
        return;
    }
    engine::Dictionary* dictionary = readRenamedSheet(name);
    if (!dictionary) return;
    engine::SpriteFrameCache::shared()->addSpriteFramesWithDictionary(dictionary, texture);
    dictionary->release();
}

void Texture::removeImage(const std::string& name) {
    if (isPlist(name)) {
        removePlist(name);
        return;
    }
    engine::SpriteFrameCache::shared()->removeSpriteFrameByName(name);
}

void Texture::removePlist(const std::string& sheet) {
    // The property list is read again to learn which keys to remove, so if it can't be read now,
    // the sheet's frames stay registered.
    engine::Dictionary* dictionary = readRenamedSheet(sheet);
    if (!dictionary) return;
    engine::SpriteFrameCache::shared()->removeSpriteFramesFromDictionary(dictionary);
    dictionary->release();
}

void Texture::unloadAll() {
    engine::SpriteFrameCache::shared()->removeUnusedSpriteFrames();
}

engine::SpriteFrame* Texture::getFrame(const std::string& name) {
    if (name.empty()) {
        engine::log("Texture: no named \"\"");
        return nullptr;
    }
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared()->spriteFrameByName(name);
    // A frame missing because of a damaged file gets no second log line, but the result is still
    // null.
    if (!frame && !fromDamagedFile(name)) engine::log("Texture: no found image named \"%s\"", name.c_str());
    return frame;
}

void Texture::preload(const std::vector<std::string>& images, const std::string& manifest,
                      engine::Scene* scene) {
    auto* loader = new ResAsync(images, manifest, scene);
    // The registry takes over the creation reference, so there is no release here; it is
    // registered before any loading starts.
    GameModel::getInstance()->addObject(loader);
    // Without images no texture call-back would come to move the preload on, so the next stage is
    // started directly.
    if (images.empty()) {
        loader->addOther();
        return;
    }
    for (const std::string& image : images) {
        engine::TextureCache::shared()->addImageAsync(getImageFile(image), loader,
                                                      engine::sel(&ResAsync::addImage));
    }
}

}  // namespace xxx
