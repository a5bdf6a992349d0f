/*
 * Maps logical asset names to file paths by language and build mode, and reads whole files.
 * initNation picks the folder and variant that the lookups use, so it has to run before them;
 * initOther takes its sizes from Value, whose own files are located through getLocalValue. The
 * image and sound lookups test for the language's file and fall back to the default folder.
 */
#include "xxx/frame/config/localize.h"

#include <cstring>
#include <vector>

#include "app/bridge/java_calls.h"
#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"
#include "xxx/frame/config/value.h"

namespace xxx {

std::string Localize::Platform = "android";
std::string Localize::SoundSuffix = "ogg";
std::string Localize::LOAD_FOLDER = "aInfo";
std::string Localize::DEFAULT = "default";
std::string Localize::EncodeSuffix = "x";
bool Localize::DebugMode = false;
std::string Localize::Nation = "default";
std::string Localize::Country = "default";
std::string Localize::Lang = "en";
int Localize::Width = 0;
int Localize::Height = 0;
int Localize::BaseWidth = 0;
int Localize::BaseHeight = 0;

void Localize::setDebugMode(bool debug) {
    DebugMode = debug;
}

void Localize::initNation() {
    std::string language = engine::Platform::currentLanguage();
    // Other languages keep the initial Nation "default" and Lang "en".
    if (language == "zh") {
        Nation = "zh";
        Lang = "zh";
    } else if (language == "ja") {
        Nation = "ja";
        Lang = "ja";
    }
    if (const char* country = getCountryJNI()) Country = country;
    // Nation stays zh, so Traditional Chinese still falls back to the zh folder. Country TW gives
    // zhT, and so does an unknown country, which is left at "default".
    if (Nation == "zh" && Country != "CN") Lang = "zhT";
}

void Localize::initOther() {
    if (auto* width = static_cast<int*>(Value::get("BaseWidth"))) BaseWidth = *width;
    if (auto* height = static_cast<int*>(Value::get("BaseHeight"))) BaseHeight = *height;
}

std::string Localize::withSuffix(const std::string& path) {
    return DebugMode ? path : path + EncodeSuffix;
}

bool Localize::exists(const std::string& path) {
    return engine::FileUtils::shared()->isFileExist(path);
}

std::string Localize::getLocalImage(const std::string& name) {
    std::string file = withSuffix(name);
    // With Lang zhT in release mode, "a.png" is tried as zhT/a.pngx, then zh/a.pngx;
    // default/a.pngx is returned without a check.
    if (Lang == "zhT") {
        std::string candidate = "zhT/" + file;
        if (exists(candidate)) return candidate;
    }
    std::string candidate = Nation + "/" + file;
    if (exists(candidate)) return candidate;
    return DEFAULT + "/" + file;
}

std::string Localize::getLocalSound(const std::string& name) {
    std::string file = name + "." + SoundSuffix;
    std::string candidate = Nation + "/" + file;
    if (exists(candidate)) return candidate;
    return DEFAULT + "/" + file;
}

std::string Localize::getLocalAudio(const std::string& name) {
    // In release mode "theme" becomes theme.oggx.
    std::string file = withSuffix(name + ".ogg");
    std::string candidate = Nation + "/" + file;
    if (exists(candidate)) return candidate;
    return DEFAULT + "/" + file;
}

std::string Localize::getLocalValue(const std::string& name) {
    return LOAD_FOLDER + "/" + withSuffix(name);
}

std::string Localize::getLoader(const std::string& name) {
    return getLocalValue(name);
}

std::string Localize::getAnim(const std::string& name) {
    return getLocalValue(name);
}

unsigned char* Localize::getFileData(const std::string& path, unsigned long* size) {
    if (size) *size = 0;
    if (path.empty()) return nullptr;
    std::vector<unsigned char> bytes;
    if (!engine::FileUtils::shared()->getFileData(path, bytes)) return nullptr;
    // The extra byte also makes an empty file yield a non-null buffer, so null means only an empty
    // path or a failed read.
    auto* buffer = new unsigned char[bytes.size() + 1];
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    if (size) *size = bytes.size();
    return buffer;
}

}  // namespace xxx
