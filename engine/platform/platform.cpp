/*
 * Answers questions about locale and writable folder from overrides, falling back to environment
 * variables. Overrides live in one shared state behind a mutex, and an empty override means the
 * fallback applies. Language and country are split afresh from the locale string on each call, so
 * a new override shows at once. The default folder also depends on the package name, which should
 * be set before the folder is first used.
 */
#include "engine/platform/platform.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "engine/base/log.h"
#include "engine/platform/package_name.h"

namespace engine {
namespace {

struct PlatformState {
    std::mutex mutex;
    std::string locale;
    bool localeSet = false;
    std::string writable;
};

PlatformState& state() {
    static PlatformState s;
    return s;
}

// "ll_CC.encoding@modifier": the language and country parts, each letters only.
void splitLocale(const std::string& text, std::string& language, std::string& country) {
    // "zh_TW.UTF-8" is cut at 5 to "zh_TW", then split at 2 into "zh" and "TW". With no "." or "@"
    // the position is npos and substr keeps the whole text.
    size_t end = text.find_first_of(".@");
    std::string name = text.substr(0, end);
    size_t sep = name.find_first_of("_-");
    language = name.substr(0, sep);
    country = sep == std::string::npos ? "" : name.substr(sep + 1);
    auto lettersOnly = [](const std::string& part, size_t minLength, size_t maxLength) {
        if (part.size() < minLength || part.size() > maxLength) return false;
        for (char c : part)
            if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        return true;
    };
    // "C" is too short and "POSIX" too long, so both give "en" without a country.
    if (!lettersOnly(language, 2, 3)) {
        language = "en";
        country.clear();
        return;
    }
    if (!lettersOnly(country, 2, 3)) country.clear();
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string withSlash(std::string path) {
    // An empty path stays empty, because that is how setWritablePath marks the override as unset.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string defaultWritablePath() {
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask; HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        base = std::string(home) + "/.local/share";
    } else {
        base = "/tmp";
    }
    return withSlash(base) + packageName() + "/";
}

}  // namespace

std::string Platform::localeString() {
    PlatformState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.localeSet) return s.locale;
    }
    const char* lang = std::getenv("LANG");
    return lang ? lang : "";
}

void Platform::setLocaleString(const std::string& lang) {
    PlatformState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.locale = lang;
    s.localeSet = !lang.empty();
}

std::string Platform::currentLanguage() {
    std::string language, country;
    splitLocale(localeString(), language, country);
    return language;
}

std::string Platform::currentCountry() {
    std::string language, country;
    splitLocale(localeString(), language, country);
    return country;
}

bool Platform::makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Starts at 1 so that a leading "/" does not produce an empty first part. "/a/b" makes "/a",
    // then "/a/b"; parents must come first, since mkdir creates one level only.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    // EEXIST is also reported for a plain file of that name, so only this check proves a folder is
    // there.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Platform::writablePath() {
    std::string path;
    {
        PlatformState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        path = s.writable;
    }
    // Worked out after the state's lock is released, so that lock is never held while the package
    // name's is taken.
    if (path.empty()) path = defaultWritablePath();
    // A failure is only logged; the caller still gets the path and meets the error when writing.
    if (!makeDirectories(path)) log("Platform: cannot create writable folder \"%s\"", path.c_str());
    return path;
}

void Platform::setWritablePath(const std::string& path) {
    PlatformState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.writable = withSlash(path);
}

bool Platform::isWritablePathSet() {
    PlatformState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return !s.writable.empty();
}

}  // namespace engine
