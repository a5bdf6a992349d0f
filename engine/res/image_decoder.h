#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

// Reads an image file (PNG or JPEG, unscrambled when its name ends in "x") through FileUtils and
// decodes it to RGBA pixels. Safe on any thread. Null and one log line when the file cannot be
// read or decoded; the caller frees the surface. A JPEG cut short is decoded as far as it goes,
// with one log line naming it.
SDL_Surface* decodeImageFile(const std::string& path);

}  // namespace engine
