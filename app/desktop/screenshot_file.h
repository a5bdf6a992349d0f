#pragma once
#include <ctime>
#include <string>

namespace engine {
struct PixelImage;
}

namespace desktop {

// Where F12 puts its pictures without --out: the user's pictures folder (XDG_PICTURES_DIR, from
// the environment or from the desktop's "user-dirs.dirs"), else the data folder.
std::string picturesFolder(const std::string& dataFolder);

// "picture-match-YYYY-MM-DD-HH-MM-SS.png" of the local time `when`, with "-2", "-3", ... before the
// suffix for the `attempt`-th try (from 1).
std::string screenshotName(std::time_t when, int attempt);

// Saves the pixels into `folder` (made if missing) under the first free name of `when`; never
// over a file that is there. The file's path in `path`; false and the reason in `error`.
bool saveNewScreenshot(const engine::PixelImage& image, const std::string& folder, std::time_t when,
                       std::string& path, std::string& error);

}  // namespace desktop
