/*
 * Turns XML animation files into cached engine animations in two stages. read parses a file into
 * plain entries and touches neither the animation cache nor the sprite frames; apply then resolves
 * frame names to sprite frames and fills the cache. load runs both in a row, while a background
 * load calls read on its own and leaves apply for the end. unload also goes through read, to learn
 * which names to remove.
 */
#include "xxx/frame/res/animate.h"

#include <tinyxml2.h>

#include <memory>

#include "engine/action/animate.h"
#include "engine/base/log.h"
#include "engine/res/animation_cache.h"
#include "engine/res/damaged_files.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/res/texture.h"

namespace xxx {

// Appends to `entries` without clearing it, so a background load can gather several files in one
// vector. Nothing is added when the result is false.
bool Animate::read(const std::string& file, std::vector<Entry>& entries) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> text(Localize::getFileData(Localize::getAnim(file), &size));
    if (!text) return false;
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(text.get()), size) != tinyxml2::XML_SUCCESS ||
        !document.RootElement()) {
        if (engine::damaged_files::markUnusable(Localize::getAnim(file)))
            engine::log("Animate: \"%s\" is not an animation file: %s", file.c_str(), document.ErrorStr());
        return false;
    }
    // Parse has made its own copy of the text, so the file's buffer can be freed before the
    // entries are built.
    text.reset();
    for (const tinyxml2::XMLElement* anim = document.RootElement()->FirstChildElement("anim"); anim;
         anim = anim->NextSiblingElement()) {
        const char* name = anim->Attribute("name");
        if (!name) {
            engine::log("Animate: an animation without a name in \"%s\" (line %d), skipped", file.c_str(),
                        anim->GetLineNum());
            continue;
        }
        Entry entry;
        entry.name = name;
        // An entry without frames registers nothing, but its name is still dropped by unload.
        const tinyxml2::XMLElement* frames = anim->FirstChildElement("frames");
        if (!frames) {
            entries.push_back(std::move(entry));
            continue;
        }
        double delay = 0;
        // A failed query leaves `delay` at 0, whether the attribute is missing or not a number.
        if (frames->QueryDoubleAttribute("delay", &delay) != tinyxml2::XML_SUCCESS) {
            engine::log("Animate: animation \"%s\" in \"%s\" has no delay, 0 used", name, file.c_str());
        }
        entry.delay = static_cast<float>(delay);
        for (const tinyxml2::XMLElement* frame = frames->FirstChildElement("frame"); frame;
             frame = frame->NextSiblingElement()) {
            const char* frameName = frame->GetText();
            // A frame without text is kept as "", so the later frames keep their positions: three
            // frames with an empty second one still take three time slots.
            entry.frames.push_back(frameName ? frameName : "");
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

void Animate::apply(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        // Without this check an entry that has no frames would put an empty animation in the cache
        // under its name.
        if (entry.frames.empty()) continue;
        std::vector<engine::SpriteFrame*> frames;
        // A frame that is not registered is logged by getFrame and keeps its time slot empty.
        for (const std::string& name : entry.frames) frames.push_back(Texture::getFrame(name));
        auto* animation = new engine::Animation(frames, entry.delay);
        engine::AnimationCache::shared()->addAnimation(animation, entry.name);
        // Gives up the reference that came with `new`; from here the animation is left to the
        // cache.
        animation->release();
    }
}

void Animate::load(const std::string& file) {
    std::vector<Entry> entries;
    if (read(file, entries)) apply(entries);
}

void Animate::unload(const std::string& file) {
    std::vector<Entry> entries;
    // The names come from the file as it reads now. If it cannot be read, its animations stay in
    // the cache.
    if (!read(file, entries)) return;
    for (const Entry& entry : entries) engine::AnimationCache::shared()->removeAnimationByName(entry.name);
}

engine::Animate* Animate::getAnimate(const std::string& name, bool) {
    engine::Animation* animation = engine::AnimationCache::shared()->animationByName(name);
    if (!animation) {
        engine::log("Animate: no found animation named \"%s\"", name.c_str());
        return nullptr;
    }
    return engine::make<engine::Animate>(animation);
}

}  // namespace xxx
