/*
 * Keeps the window's size between launches in a one-line text file, which loadWindowSize reads and
 * saveWindowSize writes through the same path helper.
 */
#include "app/desktop/window_size.h"

#include <fstream>
#include <sstream>

#include "app/desktop/host_options.h"
#include "app/desktop/output_file.h"
#include "engine/base/log.h"

namespace desktop {
namespace {

std::string sizeFile(const std::string& dataFolder) {
    // "data" and "data/" both give "data/window-size"; an empty folder gives the relative path
    // "window-size", not one at the root.
    return dataFolder + (dataFolder.empty() || dataFolder.back() == '/' ? "" : "/") + "window-size";
}

}  // namespace

WindowSize loadWindowSize(const std::string& dataFolder) {
    std::ifstream file(sizeFile(dataFolder));
    std::string line;
    WindowSize size;
    if (!file || !std::getline(file, line)) return size;
    if (!parseSize(line, size.width, size.height)) {
        engine::log("Host: the stored window size \"%s\" does not read; the default size is used",
                    line.substr(0, 40).c_str());
        // A fresh value, so that nothing parseSize may have left in `size` reaches the caller.
        return WindowSize{};
    }
    return size;
}

void saveWindowSize(const std::string& dataFolder, const WindowSize& size) {
    // A width of 0 means "none" to the reader, so such a size leaves the stored one untouched.
    if (size.width <= 0 || size.height <= 0) return;
    std::string error;
    const std::string path = sizeFile(dataFolder);
    if (!writeWholeFile(path, std::to_string(size.width) + "x" + std::to_string(size.height) + "\n", error))
        engine::log("Host: cannot store the window size in \"%s\": %s", path.c_str(), error.c_str());
}

}  // namespace desktop
