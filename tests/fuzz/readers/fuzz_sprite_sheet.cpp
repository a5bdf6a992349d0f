// Sprite sheets (a property list of frames over a texture): frames added to the frame cache, shown
// by a sprite, then removed again.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/node/sprite.h"
#include "engine/res/dictionary.h"
#include "engine/res/sprite_frame_cache.h"

namespace {
// Made once in LLVMFuzzerInitialize and then shared by all inputs, so no input may release it.
engine::Texture2D* sheetTexture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    sheetTexture = new engine::Texture2D();
    sheetTexture->initWithSurface(surface, engine::Texture2D::packDensity());
    SDL_FreeSurface(surface);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The harness owns this dictionary and releases it at the end. A null result means there is no
    // tree to read, so the input ends here.
    engine::Dictionary* sheet =
        engine::Dictionary::createWithXml(reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (!sheet) return 0;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    cache->addSpriteFramesWithDictionary(sheet, sheetTexture);
    if (engine::Dictionary* frames = sheet->dictionaryForKey("frames")) {
        for (const std::string& name : frames->allKeys()) {
            engine::SpriteFrame* frame = cache->spriteFrameByName(name);
            // The names come from the sheet and not from the cache, so a listed name may have no
            // frame behind it.
            if (!frame) continue;
            frame->storedRect();
            auto* sprite = new engine::Sprite(frame);
            sprite->getContentSize();
            sprite->release();
        }
    }
    // Removal reads the names from the sheet, so it must come before the release. Without it,
    // frames of one input would still be in the shared cache for the next.
    cache->removeSpriteFramesFromDictionary(sheet);
    sheet->release();
    // Frees what was autoreleased during this input, so that memory doesn't pile up over many
    // runs.
    engine::AutoreleasePool::shared()->drain();
    return 0;
}
