#pragma once
#include <string>

namespace engine {

// What the engine knows of the device it runs on.
class Platform {
public:
    // Lower-case language code from the locale string ("zh_TW.UTF-8" → "zh"); "en" when the string
    // names none ("C", "POSIX", empty).
    static std::string currentLanguage();
    // Upper-case country code ("zh_TW.UTF-8" → "TW"); "" when unknown.
    static std::string currentCountry();
    // The locale string: the one set by setLocaleString, else the LANG environment variable.
    static std::string localeString();
    // Overrides LANG (hosts and tests); "" goes back to LANG.
    static void setLocaleString(const std::string& lang);

    // The folder the game may write to, with a trailing "/": the one set by setWritablePath, else
    // the XDG data folder ($XDG_DATA_HOME or ~/.local/share) with a folder of the package's name.
    // Created when missing.
    static std::string writablePath();
    // "" goes back to the default.
    static void setWritablePath(const std::string& path);
    static bool isWritablePathSet();

    // Creates a folder and its missing parents; true if it exists afterwards.
    static bool makeDirectories(const std::string& path);
};

}  // namespace engine
