/*
 * Finds the user's pictures folder and saves a picture there without replacing a file.
 * picturesFolder() asks the environment, then userDirsPictures(), then settles for the data
 * folder; an empty string stands for "not found" along that path. saveNewScreenshot() encodes the
 * pixels once, then offers numbered names of the same second to writeNewFile() until one is free.
 */
#include "app/desktop/screenshot_file.h"

#include <cstdlib>
#include <fstream>

#include "app/desktop/output_file.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"

namespace desktop {
namespace {

// More pictures in one second than a key held down makes.
constexpr int kMaxAttempts = 1000;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the desktop's user-dirs.dirs; empty when it names none.
std::string userDirsPictures() {
    const std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset; with HOME missing too there is no file to look
    // in.
    if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
    if (config.empty()) return "";
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::string line;
    while (std::getline(file, line)) {
        // The compare comes first: an empty line fails it, so back() is not reached on an empty
        // string.
        if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
        // Cuts out what stands between the quotes: a 33-character line less the 18 of `key` and
        // the closing quote leaves the 14 of $HOME/Pictures.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0) value = home.empty() ? "" : home + value.substr(5);
        // The home folder itself means the desktop keeps no pictures folder.
        if (value.empty() || value[0] != '/' || value == home || value == home + "/") return "";
        return value;
    }
    return "";
}

}  // namespace

std::string picturesFolder(const std::string& dataFolder) {
    std::string folder = environment("XDG_PICTURES_DIR");
    if (folder.empty() || folder[0] != '/') folder = userDirsPictures();
    return folder.empty() ? dataFolder : folder;
}

std::string screenshotName(std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    return std::string("picture-match-") + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "") +
           ".png";
}

bool saveNewScreenshot(const engine::PixelImage& image, const std::string& folder, std::time_t when,
                       std::string& path, std::string& error) {
    std::string png;
    path.clear();
    if (!encodePng(image, png, error)) return false;
    engine::Platform::makeDirectories(folder);
    const std::string prefix = folder + (folder.empty() || folder.back() == '/' ? "" : "/");
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        path = prefix + screenshotName(when, attempt);
        bool exists = false;
        if (writeNewFile(path, png, exists, error)) return true;
        // A failure for another reason than a taken name is not cured by a new number, so it ends
        // the tries with the error as it stands.
        if (!exists) return false;
    }
    error = "every name of this second is taken";
    return false;
}

}  // namespace desktop
