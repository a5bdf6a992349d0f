#include "engine/res/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/res/damaged_files.h"
#include "engine/res/file_utils.h"

namespace engine {
namespace {

// A JPEG cut short still decodes (the missing rows come out grey); its end-of-image marker is
// what is missing. Zero bytes after the marker are padding some writers add.
bool isCutOffJpeg(const std::vector<unsigned char>& data) {
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return false;
    size_t end = data.size();
    while (end > 0 && data[end - 1] == 0) --end;
    return end < 4 || data[end - 2] != 0xFF || data[end - 1] != 0xD9;
}

}  // namespace

SDL_Surface* decodeImageFile(const std::string& path) {
    if (damaged_files::isUnusable(path)) return nullptr;  // said at its first use
    std::vector<unsigned char> data;
    if (!FileUtils::shared()->getFileData(path, data)) return nullptr;  // already logged
    SDL_Surface* decoded = nullptr;
    if (!data.empty())
        decoded = IMG_Load_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
    if (!decoded) {
        if (damaged_files::markUnusable(path)) log("TextureCache: cannot decode \"%s\"", path.c_str());
        return nullptr;
    }
    if (isCutOffJpeg(data)) log("TextureCache: cut-off JPEG file \"%s\"", path.c_str());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba && damaged_files::markUnusable(path)) log("TextureCache: cannot decode \"%s\"", path.c_str());
    return rgba;
}

}  // namespace engine
