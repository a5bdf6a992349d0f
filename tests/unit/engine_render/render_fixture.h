/*
 * Shared ground for tests that draw offscreen and compare pixels. Helpers write pictures, text and
 * scrambled copies into a temporary asset root; the fixture then puts a scene on stage, steps
 * frames through a headless driver and reads the pixels back. The renderer is opened once and
 * reused, while the folder and the driver are new for each test and the caches are emptied after
 * it.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/node/node.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/animation_cache.h"
#include "engine/res/file_utils.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/testing/headless_driver.h"
#include "frame_stepping.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace render_test {

using engine::Color4B;

// GL read-back differs from exact blending by a step or two per channel.
constexpr int kTolerance = 3;

// Alpha is ignored. The channels are subtracted as int, so the difference can't wrap: with a
// tolerance of 3, 252 matches 255 and 251 does not.
inline bool near(const Color4B& a, const Color4B& b, int tolerance = kTolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// to_string writes the channels as numbers; streamed directly, bytes would come out as characters.
inline std::string describe(const Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The image expression is evaluated again for the message when the check fails, so it must give
// the same picture twice.
#define EXPECT_PIXEL(image, x, y, colour)                                                                    \
    EXPECT_TRUE(render_test::near((image).at(x, y), colour))                                                 \
        << "pixel (" << (x) << ", " << (y) << ") is " << render_test::describe((image).at(x, y)) << ", not " \
        << render_test::describe(colour)

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

// Writes a PNG whose pixel (x, y) (origin top left) is colour(x, y).
inline void writePng(const std::string& path, int w, int h, const std::function<Color4B(int, int)>& colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, since SDL may pad a row beyond 4 * w bytes.
        auto* row =
            reinterpret_cast<Color4B*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) row[x] = colour(x, y);
    }
    // An ASSERT in a helper leaves only the helper: the failure is recorded and the calling test
    // runs on.
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

inline void writeSolidPng(const std::string& path, int w, int h, const Color4B& colour) {
    writePng(path, w, h, [&](int, int) { return colour; });
}

inline void writeText(const std::string& path, const std::string& text) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

// The scrambled twin ("x" suffix) of a file.
inline void writeScrambledTwin(const std::string& path) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::FileUtils::shared()->getFileData(path, bytes));
    // Scrambling is an XOR with a fixed key, so unscrambling plain bytes scrambles them. The path
    // must name the plain file, as a scrambled one would be read back already plain.
    engine::FileUtils::unscramble(bytes);
    FILE* file = fopen((path + "x").c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// One offscreen renderer for the whole test program (800 × 480 unless a test changes it), a temp
// asset root per test, and clean caches.
class RenderTest : public ::testing::Test {
protected:
    static engine::SdlRenderer* renderer() {
        // Opened at the first call and kept for the rest of the program, so settings changed on it
        // carry over into later tests.
        static engine::SdlRenderer* shared = engine::SdlRenderer::open(800, 480, false);
        return shared;
    }

    void SetUp() override {
        ASSERT_NE(renderer(), nullptr);
        if (renderer()->pixelWidth() != 800 || renderer()->pixelHeight() != 480)
            renderer()->recreate(800, 480);
        folder_ = std::make_unique<TempFolder>();
        ASSERT_FALSE(folder_->path().empty());
        root_ = folder_->path();
        engine::FileUtils::shared()->setAssetRoot(root_);
        driver_ = std::make_unique<engine::HeadlessDriver>();
    }

    void TearDown() override {
        // The driver goes first, so that no frame runs while the caches empty. Sprite frames go
        // before textures because they hold them, and the folder goes once nothing needs its
        // files.
        driver_.reset();
        engine::AnimationCache::shared()->removeAllAnimations();
        engine::SpriteFrameCache::shared()->removeAllSpriteFrames();
        engine::TextureCache::shared()->removeAllTextures();
        folder_.reset();
    }

    // For writing files and for reading them with SDL directly; the engine's loaders take the bare
    // name and find it under the asset root.
    std::string path(const std::string& name) const { return root_ + "/" + name; }

    // Puts `scene` on stage and draws one frame.
    engine::PixelImage show(engine::Scene* scene) {
        engine::Director::shared()->runWithScene(scene);
        driver_->step();
        return renderer()->readPixels();
    }
    engine::PixelImage frame() { return renderer()->readPixels(); }
    // Steps frames until `condition` holds while a worker thread does real work (frame_stepping.h).
    bool stepUntilWorkerDone(const std::function<bool()>& condition) {
        // Steps no frame at all when the condition already holds.
        return condition() || stepFramesUntil(*driver_, condition);
    }
    void step(int frames = 1) { driver_->step(frames); }

    std::unique_ptr<TempFolder> folder_;
    std::string root_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace render_test
