#pragma once
#include <string>

namespace engine {
struct PixelImage;
}

namespace desktop {

// Writes `bytes` to `path` as a whole; false and the system's reason in `error` (a full disk, a
// folder that cannot be written) when any part of the write, the flush or the close fails.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error);

// The same, but never over a file that is there: false with `exists` set when `path` is taken.
bool writeNewFile(const std::string& path, const std::string& bytes, bool& exists, std::string& error);

// The pixels as a PNG file's bytes; false and the reason in `error` when they cannot be encoded.
bool encodePng(const engine::PixelImage& image, std::string& png, std::string& error);
// Saves the pixels as a PNG file; false and the reason in `error` when it could not be written.
bool savePng(const engine::PixelImage& image, const std::string& path, std::string& error);

}  // namespace desktop
