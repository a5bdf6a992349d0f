#pragma once
#include <string>

namespace engine {
struct PixelImage;
}

namespace desktop {

// Writes `bytes` to `path` as a whole; false and the system's reason in `error` (a full disk, a
// folder that cannot be written) when any part of the write, the flush or the close fails.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error);

// Saves the pixels as a PNG file; false and the reason in `error` when it could not be written.
bool savePng(const engine::PixelImage& image, const std::string& path, std::string& error);

}  // namespace desktop
