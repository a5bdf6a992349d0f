/*
 * Writes files so that a failure at any stage reaches the caller with a reason. Both file writers
 * open in their own way and share writeAndClose for the rest. Pictures are first encoded into a
 * string through a small SDL stream, then go the same way as other bytes.
 */
#include "app/desktop/output_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/render/sdl_renderer.h"

namespace desktop {
namespace {

// An SDL stream that appends everything written to it to a string.
SDL_RWops* stringWriter(std::string& out) {
    // The stream only borrows the string, which must outlive it.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Moves nothing and reports the end, as writes can only append.
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL counts objects here, not bytes: size 1 and count 500 return 500.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

bool writeAndClose(FILE* file, const std::string& bytes, std::string& error) {
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Saved now because fclose may change errno. The file is closed even after a failed write, and
    // the first failure's reason is the one reported.
    int reason = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (!written) error = std::strerror(reason);
    return written;
}

}  // namespace

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    return writeAndClose(file, bytes, error);
}

bool writeNewFile(const std::string& path, const std::string& bytes, bool& exists, std::string& error) {
    exists = false;
    // O_EXCL makes the check and the creation one step, so two writers cannot both get the name.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        // errno is read before close can change it.
        exists = errno == EEXIST;
        error = std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    if (writeAndClose(file, bytes, error)) return true;
    // A picture cut short is worth nothing; the name goes back to being free.
    std::remove(path.c_str());
    return false;
}

bool encodePng(const engine::PixelImage& image, std::string& png, std::string& error) {
    png.clear();
    if (image.pixels.empty()) {
        error = "no frame to save";
        return false;
    }
    // SDL_image ignores a failing close, so the picture is made in memory and written here.
    std::vector<engine::Color4B> pixels = image.pixels;
    // The surface uses these pixels without copying them, so the vector has to live until
    // SDL_FreeSurface. Four bytes a pixel give the row length: 800 pixels make 3200 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_RWops* stream = stringWriter(png);
    // The last argument has SDL_image close the stream, which frees it through the close function
    // above.
    bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

bool savePng(const engine::PixelImage& image, const std::string& path, std::string& error) {
    std::string png;
    // Encoding comes first, so a picture that cannot be encoded leaves a file already at the path
    // untouched.
    return encodePng(image, png, error) && writeWholeFile(path, png, error);
}

}  // namespace desktop
