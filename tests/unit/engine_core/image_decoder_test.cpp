// Pictures cut short (a broken copy): a JPEG decodes up to the cut and the rest shows grey, so the
// decoder names the file in one log line and still hands back the picture.
#include "engine/res/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/res/file_utils.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace {

// A 96 x 96 JPEG of a colour ramp.
void writeJpeg(const std::string& path) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    auto* pixels = static_cast<unsigned char*>(picture->pixels);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            unsigned char* p = pixels + y * picture->pitch + 4 * x;
            p[0] = static_cast<unsigned char>(x * 2);
            p[1] = static_cast<unsigned char>(y * 2);
            p[2] = static_cast<unsigned char>((x + y) % 256);
            p[3] = 255;
        }
    }
    ASSERT_EQ(IMG_SaveJPG(picture, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(picture);
}

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ImageDecoder, ACutOffJpegIsNamedInOneLineAndStillShown) {
    TempFolder folder;
    engine::FileUtils::shared()->setAssetRoot(folder.path());
    writeJpeg(folder.path() + "/whole.jpg");
    std::vector<char> bytes = bytesOf(folder.path() + "/whole.jpg");
    struct Case {
        const char* name;
        size_t size;
        size_t lines;
    };
    for (const Case& c : {Case{"whole.jpg", bytes.size(), 0}, Case{"half.jpg", bytes.size() / 2, 1}}) {
        SCOPED_TRACE(c.name);
        folder.write(c.name, std::string(bytes.data(), c.size));
        LogCapture log;
        SDL_Surface* decoded = engine::decodeImageFile(c.name);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->w, 96);
        SDL_FreeSurface(decoded);
        EXPECT_EQ(log.lines().size(), c.lines);
        EXPECT_EQ(log.count("TextureCache: cut-off JPEG file \"" + std::string(c.name) + "\""), c.lines);
    }
    engine::FileUtils::shared()->setAssetRoot("");
}
