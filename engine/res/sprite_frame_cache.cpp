/*
 * Turns sprite sheet descriptions into named SpriteFrame objects and holds one reference to each
 * in frames_. Loading by file reads the property list, derives the image name, fetches the texture
 * from TextureCache and then adds the frames one by one through addSpriteFrame. mutex_ guards the
 * map only; frames taken out are released after the lock is dropped, so no destructor runs under
 * it.
 */
#include "engine/res/sprite_frame_cache.h"

#include "engine/base/log.h"
#include "engine/res/file_utils.h"
#include "engine/res/texture_cache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::shared() {
    static SpriteFrameCache* cache = new SpriteFrameCache;  // lives for the whole process
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* dictionary, Texture2D* texture) {
    Dictionary* frames = dictionary ? dictionary->dictionaryForKey("frames") : nullptr;
    if (!frames) {
        log("SpriteFrameCache: a sprite sheet without \"frames\"");
        return;
    }
    for (const std::string& name : frames->allKeys()) {
        Dictionary* entry = frames->dictionaryForKey(name);
        // An entry that is not a dictionary is skipped and the rest of the sheet still loads.
        if (!entry) continue;
        float w = entry->floatForKey("w");
        float h = entry->floatForKey("h");
        Rect rect(entry->floatForKey("x"), entry->floatForKey("y"), w, h);
        Point offset(entry->floatForKey("offsetX"), entry->floatForKey("offsetY"));
        // Without a source size the frame's own w and h are used, as for a picture that was not
        // trimmed.
        Size original(entry->floatForKey("sourceW", w), entry->floatForKey("sourceH", h));
        auto* frame = new SpriteFrame(texture, rect, entry->boolForKey("rotated"), offset, original);
        addSpriteFrame(frame, name);
        // The cache has retained the frame, so giving up the creating reference leaves the cache
        // as its only owner, which removeUnusedSpriteFrames relies on.
        frame->release();
    }
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    Dictionary* dictionary = Dictionary::createWithContentsOfFile(plistPath);
    if (!dictionary) return;
    std::string stem = plistPath.substr(0, plistPath.find_last_of('.'));
    // The image lies beside the list and is scrambled when the list is: "ui/hud.plistx" leads to
    // "ui/hud.pngx", "ui/hud.plist" to "ui/hud.png".
    std::string texturePath = stem + (FileUtils::isScrambledName(plistPath) ? ".pngx" : ".png");
    addSpriteFramesWithDictionary(dictionary, TextureCache::shared()->addImage(texturePath));
    // The frames were built from values read out of the dictionary, so it is no longer needed.
    dictionary->release();
}

void SpriteFrameCache::removeSpriteFramesFromDictionary(Dictionary* dictionary) {
    Dictionary* frames = dictionary ? dictionary->dictionaryForKey("frames") : nullptr;
    if (!frames) return;
    // Removal goes by name alone, so a frame that another sheet has since stored under the same
    // name goes too.
    for (const std::string& name : frames->allKeys()) removeSpriteFrameByName(name);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining first keeps a frame alive when it replaces itself.
    frame->retain();
    SpriteFrame* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& slot = frames_[name];
        old = slot;
        slot = frame;
    }
    if (old) old->release();
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    SpriteFrame* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = frames_.find(name);
        if (found == frames_.end()) return;
        old = found->second;
        frames_.erase(found);
    }
    old->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<SpriteFrame*> unused;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = frames_.begin(); it != frames_.end();) {
            // A count of 1 is the cache's own reference, so nobody else has retained the frame. A
            // user who holds a plain pointer without retaining it does not show up here.
            if (it->second->retainCount() == 1) {
                unused.push_back(it->second);
                // erase returns the next entry, which keeps the loop valid after the removal.
                it = frames_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (SpriteFrame* frame : unused) frame->release();
}

void SpriteFrameCache::removeAllSpriteFrames() {
    std::map<std::string, SpriteFrame*> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old.swap(frames_);
    }
    for (auto& entry : old) entry.second->release();
}

size_t SpriteFrameCache::frameCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.size();
}

}  // namespace engine
