#pragma once
#include <map>
#include <mutex>
#include <string>

#include "engine/node/sprite_frame.h"
#include "engine/res/dictionary.h"

namespace engine {

// Sprite frames by name. Frames are added from a sheet's property list (docs/sprite-sheet.md) and
// its texture, or one by one. Look-ups may come from a worker thread; the table is guarded.
class SpriteFrameCache {
public:
    static SpriteFrameCache* shared();

    // One frame per entry of the dictionary's "frames", named by its key; an earlier frame of the
    // same name is replaced. A dictionary without "frames" adds nothing (one log line).
    void addSpriteFramesWithDictionary(Dictionary* dictionary, Texture2D* texture);
    // Reads the sheet and its texture (the property list's stem + ".png"; "x" twins read alike).
    void addSpriteFramesWithFile(const std::string& plistPath);
    // Removes the frames named by the keys of the dictionary's "frames".
    void removeSpriteFramesFromDictionary(Dictionary* dictionary);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent (no log: callers report it in their own words).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();
    size_t frameCount() const;

private:
    SpriteFrameCache() = default;
    mutable std::mutex mutex_;
    std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
