#pragma once
#include <string>

namespace desktop {

// The window's size between launches: "WxH" in "window-size" in the data folder.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// The stored size, or none (width 0) when there is none or it does not read.
WindowSize loadWindowSize(const std::string& dataFolder);
// Stores the size; one log line when it cannot be written.
void saveWindowSize(const std::string& dataFolder, const WindowSize& size);

}  // namespace desktop
