/*
 * Reads a resource manifest into plain lists of names, one list per section, and loads none of the
 * resources named. The result's status tells a caller whether the lists mean anything: it stays
 * Unreadable without file data, becomes Malformed when parsing fails, and is Read otherwise.
 */
#include "xxx/frame/res/manifest.h"

#include <tinyxml2.h>

#include <memory>

#include "engine/base/log.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/res/res_loader.h"

namespace xxx {
namespace {

using tinyxml2::XMLElement;

// Entries from the first `tag` child on: every following sibling element, or only those named
// `tag` when `sameTagOnly`.
std::vector<std::string> entries(const XMLElement* root, const std::string& section, const std::string& tag,
                                 bool sameTagOnly, const std::string& manifest) {
    std::vector<std::string> result;
    // A missing section is no error; it gives an empty list.
    const XMLElement* parent = root->FirstChildElement(section.c_str());
    if (!parent) return result;
    for (const XMLElement* entry = parent->FirstChildElement(tag.c_str()); entry;
         entry = sameTagOnly ? entry->NextSiblingElement(tag.c_str()) : entry->NextSiblingElement()) {
        const char* text = entry->GetText();
        if (!text || !*text) {
            engine::log("ResLoader: an empty <%s> entry in \"%s\" (line %d), skipped", entry->Name(),
                        manifest.c_str(), entry->GetLineNum());
            continue;
        }
        result.push_back(text);
    }
    return result;
}

}  // namespace

Manifest Manifest::read(const std::string& name) {
    Manifest manifest;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> text(Localize::getFileData(Localize::getLoader(name), &size));
    if (!text) return manifest;
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(text.get()), size) != tinyxml2::XML_SUCCESS ||
        !document.RootElement()) {
        manifest.status = Status::Malformed;
        manifest.error = document.ErrorStr() ? document.ErrorStr() : "no root element";
        return manifest;
    }
    // The document holds its own copy of the text, so the file's bytes are no longer needed.
    text.reset();
    manifest.status = Status::Read;
    const XMLElement* root = document.RootElement();
    if (const XMLElement* values = root->FirstChildElement(ResLoader::NODE_VALUES.c_str())) {
        manifest.hasValuesSection = true;
        // GetText gives null when the section does not begin with text, as when it holds child
        // elements; that becomes an empty string.
        const char* own = values->GetText();
        manifest.valuesText = own ? own : "";
    }
    manifest.values = entries(root, ResLoader::NODE_VALUES, ResLoader::NODE_VALUE, false, name);
    // Effects are matched by tag throughout, since other kinds may stand between them: Effect a,
    // Sound b, Effect c gives a and c. In the other sections whatever follows the first match is
    // taken too.
    manifest.effects = entries(root, ResLoader::NODE_SOUNDS, ResLoader::NODE_SOUND_EFFECT, true, name);
    manifest.images = entries(root, ResLoader::NODE_IMAGES, ResLoader::NODE_IMAGE, false, name);
    manifest.animations = entries(root, ResLoader::NODE_ANIMATIONS, ResLoader::NODE_ANIMATION, false, name);
    return manifest;
}

}  // namespace xxx
