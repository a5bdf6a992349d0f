#include "app/desktop/host_pictures.h"

#include "engine/base/log.h"
#include "engine/node/sprite_frame.h"
#include "engine/res/dictionary.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"

namespace desktop {

engine::SpriteFrame* HostPictures::frame(const char* sheet, const char* name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    if (engine::SpriteFrame* found = cache->spriteFrameByName(name)) return found;
    cache->addSpriteFramesWithFile(sheet);
    engine::SpriteFrame* found = cache->spriteFrameByName(name);
    if (!found) {
        engine::log("Host: no picture \"%s\" in \"%s\"", name, sheet);
        return nullptr;
    }
    // The frames this added, by name and object: the game may load the sheet again meanwhile, and
    // its frames are then other objects that stay.
    // Held here until released, so no other object can take their addresses meanwhile.
    LoadedSheet loaded;
    loaded.texture = found->getTexture();
    if (loaded.texture) loaded.texture->retain();
    if (engine::Dictionary* dictionary = engine::Dictionary::createWithContentsOfFile(sheet)) {
        if (engine::Dictionary* frames = dictionary->dictionaryForKey("frames")) {
            for (const std::string& key : frames->allKeys())
                if (engine::SpriteFrame* added = cache->spriteFrameByName(key)) {
                    added->retain();
                    loaded.frames.emplace_back(key, added);
                }
        }
        dictionary->release();
    }
    loaded_.push_back(std::move(loaded));
    return found;
}

void HostPictures::releaseUnused() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    for (LoadedSheet& sheet : loaded_) {
        for (auto& [name, frame] : sheet.frames) {
            // Only the cache and this hold it: no sprite of the game draws with it.
            if (cache->spriteFrameByName(name) == frame && frame->retainCount() == 2)
                cache->removeSpriteFrameByName(name);
            frame->release();
        }
        if (sheet.texture) {
            if (sheet.texture->retainCount() == 2)
                engine::TextureCache::shared()->removeTexture(sheet.texture);
            sheet.texture->release();
        }
    }
    loaded_.clear();
}

}  // namespace desktop
