#pragma once
#include <string>

namespace desktop {

// What the desktop host itself writes on screen and in the window's title, in the game's four
// languages: "default" (English), "zh" (simplified Chinese), "zhT" (traditional Chinese), "ja".
struct HostTexts {
    std::string language;
    std::string title;
    std::string question;
    std::string stay;
    // Two lines.
    std::string holdToQuit;
    std::string paused;
    // The note in this window when a second copy was refused and raised it.
    std::string alreadyOpen;
    // A fontconfig pattern of a face that holds the language's script.
    std::string font;
};

// The language the game picks for a locale's language and country: zh with CN simplified, zh with
// any other country traditional, ja Japanese, anything else the default.
std::string hostLanguage(const std::string& language, const std::string& country);
const HostTexts& hostTexts(const std::string& hostLanguage);
// The texts of the locale the platform reports.
const HostTexts& currentHostTexts();

}  // namespace desktop
