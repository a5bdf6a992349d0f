#include "engine/res/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"

namespace engine {

SDL_Surface* decodeImageFile(const std::string& path) {
    std::vector<unsigned char> data;
    if (!FileUtils::shared()->getFileData(path, data)) return nullptr;  // already logged
    SDL_Surface* decoded = nullptr;
    if (!data.empty())
        decoded = IMG_Load_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
    if (!decoded) {
        log("TextureCache: cannot decode \"%s\"", path.c_str());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) log("TextureCache: cannot decode \"%s\"", path.c_str());
    return rgba;
}

}  // namespace engine
