/*
 * Walks the resource pack and gathers the names its own files ask for, for the pack check test.
 * The manifests are read first, because they name the value files and animation files, which in
 * turn give the level records, animation names and frames. All results go into one PackRequests,
 * where sets merge repeated names and unreadable files are noted as problems while the walk goes
 * on. Paths are resolved through the process-wide asset root and language, so both must be set
 * before gatherRequests is called.
 */
#include "tests/integration/assets/pack_walk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <tinyxml2.h>

#include <memory>

#include "engine/res/file_utils.h"
#include "xxx/frame/config/localize.h"

namespace {

using tinyxml2::XMLElement;

// Returns null after noting the problem, so callers just skip the file. A returned document has a
// root element, which they use without a check.
std::unique_ptr<tinyxml2::XMLDocument> readXml(const std::string& path, PackRequests& out) {
    unsigned long size = 0;
    unsigned char* data = xxx::Localize::getFileData(path, &size);
    if (!data) {
        out.problems.push_back("unreadable: " + path);
        return nullptr;
    }
    auto doc = std::make_unique<tinyxml2::XMLDocument>();
    bool ok =
        doc->Parse(reinterpret_cast<const char*>(data), size) == tinyxml2::XML_SUCCESS && doc->RootElement();
    // The buffer is ours to free, and tinyxml2 parses its own copy, so the document stays valid
    // without it.
    delete[] data;
    if (!ok) {
        out.problems.push_back("not XML: " + path);
        return nullptr;
    }
    return doc;
}

// GetText is null for an element that doesn't start with text; that and a null element both give
// an empty string.
std::string textOf(const XMLElement* element) {
    return element && element->GetText() ? element->GetText() : "";
}

// The tag only finds the first entry; the siblings after it are taken whatever their tag. A
// missing section adds nothing, and empty entries are dropped.
void collectEntries(const XMLElement* section, const char* entryTag, std::set<std::string>& into) {
    if (!section) return;
    for (const XMLElement* e = section->FirstChildElement(entryTag); e; e = e->NextSiblingElement())
        if (!textOf(e).empty()) into.insert(textOf(e));
}

void readManifest(const XMLElement* root, bool isDefault, PackRequests& out) {
    // The default manifest holds one file name directly as the text of "Values", while other
    // manifests list "Value" entries inside it.
    if (isDefault) {
        if (const XMLElement* values = root->FirstChildElement("Values"))
            out.valueFiles.insert(textOf(values));
    } else {
        collectEntries(root->FirstChildElement("Values"), "Value", out.valueFiles);
    }
    if (const XMLElement* sounds = root->FirstChildElement("Sounds"))
        for (const XMLElement* e = sounds->FirstChildElement("Effect"); e;
             e = e->NextSiblingElement("Effect"))
            out.effects.insert(textOf(e));
    collectEntries(root->FirstChildElement("Images"), "Image", out.images);
    collectEntries(root->FirstChildElement("Animations"), "Animation", out.animationFiles);
}

// Looks for "LevelArray" at any depth. Its children are the records themselves, so the search
// doesn't go down into them.
void readLevelArrays(const XMLElement* element, PackRequests& out) {
    for (const XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == "LevelArray")
            for (const XMLElement* item = e->FirstChildElement(); item; item = item->NextSiblingElement())
                out.levelRecords.push_back(textOf(item));
        else
            readLevelArrays(e, out);
    }
}

// Adds paths relative to root, going into subfolders: "a" holding "b.png" gives "a/b.png". A
// folder that can't be opened adds nothing.
void listInto(const std::string& root, const std::string& relative, std::vector<std::string>& out) {
    std::string folder = relative.empty() ? root : root + "/" + relative;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string rel = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        if (stat((root + "/" + rel).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode))
            listInto(root, rel, out);
        else if (name.back() != 'x')
            out.push_back(rel);
    }
    closedir(dir);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size is compared first, because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<std::string> listPackFiles(const std::string& root) {
    std::vector<std::string> files;
    listInto(root, "", files);
    return files;
}

PackRequests gatherRequests() {
    PackRequests out;
    // Manifests: every aInfo file whose root holds a manifest section (value files hold "Value").
    std::vector<std::string> aInfo;
    listInto(engine::FileUtils::shared()->getAssetRoot(), xxx::Localize::LOAD_FOLDER, aInfo);
    for (const std::string& rel : aInfo) {
        if (!endsWith(rel, ".xml")) continue;
        // The extra 1 drops the slash after the folder, leaving the bare name that getLoader
        // expects.
        std::string name = rel.substr(xxx::Localize::LOAD_FOLDER.size() + 1);
        auto doc = readXml(xxx::Localize::getLoader(name), out);
        if (!doc) continue;
        const XMLElement* root = doc->RootElement();
        bool isManifest = root->FirstChildElement("Values") || root->FirstChildElement("Images") ||
                          root->FirstChildElement("Sounds") || root->FirstChildElement("Animations");
        if (isManifest) readManifest(root, name == "DefaultLoad.xml", out);
    }
    // Must follow the manifest loop, which fills valueFiles and animationFiles.
    for (const std::string& file : out.valueFiles) {
        auto doc = readXml(xxx::Localize::getLocalValue(file), out);
        if (doc) readLevelArrays(doc->RootElement(), out);
    }
    for (const std::string& file : out.animationFiles) {
        auto doc = readXml(xxx::Localize::getAnim(file), out);
        if (!doc) continue;
        for (const XMLElement* anim = doc->RootElement()->FirstChildElement(); anim;
             anim = anim->NextSiblingElement()) {
            // An animation without a name still has its frames collected, so their pictures are
            // checked too.
            if (anim->Attribute("name")) out.animationNames.insert(anim->Attribute("name"));
            const XMLElement* frames = anim->FirstChildElement("frames");
            if (!frames) continue;
            for (const XMLElement* frame = frames->FirstChildElement(); frame;
                 frame = frame->NextSiblingElement())
                out.frames.insert(textOf(frame));
        }
    }
    return out;
}
