// Frame cost of 100 blended, tinted 128 × 128 sprites on a 1280 × 768 offscreen surface, as a
// share of the 16.7-ms frame budget. Each frame is timed until the GPU has finished it. Every frame
// is drawn whole: this is the cost of the pixels, not of what the region redraw saves.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/node/sprite.h"
#include "engine/platform/random.h"
#include "engine/render/sdl_renderer.h"
#include "engine/res/texture_cache.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;

// A 128 × 128 disc whose edge fades out, so every sprite needs blending.
engine::Texture2D* makeBlendedTexture() {
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the writes to
    // p[0] to p[3] below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
            // Opacity falls with the squared distance from the centre. At corner (0, 0) the term
            // is 8064.5 / 4096, about 1.97, so the result would be -0.97. The clamp keeps it in 0
            // to 1, because a negative float has no defined conversion to a byte.
            float alpha = std::clamp(1.0f - (dx * dx + dy * dy) / (64.0f * 64.0f), 0.0f, 1.0f);
            // Rows are stepped by pitch, as a surface may pad them beyond 128 * 4 bytes.
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 2), p[1] = static_cast<Uint8>(y * 2), p[2] = 200;
            p[3] = static_cast<Uint8>(alpha * 255);
        }
    }
    auto* texture = new engine::Texture2D();
    texture->initWithSurface(surface, engine::Texture2D::packDensity());
    SDL_FreeSurface(surface);
    return texture;
}

void BM_HundredBlendedTintedSprites(benchmark::State& state) {
    // The last argument 0 keeps a video driver already set in the environment. This has to come
    // before the renderer is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlRenderer* renderer = engine::SdlRenderer::open(1280, 768, false);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Texture2D* texture = makeBlendedTexture();
    // A fixed seed gives the same positions, angles and tints in each run, so that results can be
    // compared.
    engine::Random::seed(5);
    auto* scene = new engine::Scene();
    for (int i = 0; i < 100; ++i) {
        auto* sprite = new engine::Sprite(texture);
        // Positions are in the 800 × 480 design space, which the 1280 × 768 surface shows at 1.6
        // times the size.
        sprite->setPosition(engine::Random::range(0, 800), engine::Random::range(0, 480));
        sprite->setRotation(engine::Random::range(0, 360));
        sprite->setColor(engine::Color3B(static_cast<uint8_t>(engine::Random::range(100, 255)), 180,
                                         static_cast<uint8_t>(engine::Random::range(100, 255))));
        sprite->setOpacity(static_cast<uint8_t>(engine::Random::range(120, 255)));
        scene->addChild(sprite);
        sprite->release();
    }
    // The sprites stand still, so a renderer that redraws only what changed would leave out the
    // very work to be timed.
    renderer->setRegionRedraw(false);
    engine::Director* director = engine::Director::shared();
    director->runWithScene(scene);
    scene->release();
    for (int i = 0; i < 10; ++i) director->mainLoop(1.0f / 60);  // warm-up
    // Waits out the warm-up's drawing, or its remainder would fall into the first timed frame.
    renderer->finish();

    std::vector<double> frameMs;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60);
        // Has to stay inside the timed span: mainLoop may return while the GPU still has drawing
        // queued.
        renderer->finish();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frameMs.push_back(ms);
        // The library expects seconds here, and uses this value because the benchmark is
        // registered with UseManualTime.
        state.SetIterationTime(ms / 1000);
    }
    if (!frameMs.empty()) {
        // Only the middle element needs its sorted place, so a partial sort is enough. With an
        // even count this is the upper of the two middle values: for 10 frames, index 5, the sixth
        // smallest.
        std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<long>(frameMs.size() / 2),
                         frameMs.end());
        double median = frameMs[frameMs.size() / 2];
        state.counters["median_ms"] = median;
        state.counters["budget_share"] = median / kFrameBudgetMs;
    }
    state.SetLabel(renderer->driverName());
    // The director lets go of the scene first, then the texture goes, and the renderer closes
    // last, while nothing drawn through it is still in use.
    director->reset();
    texture->release();
    renderer->close();
}

}  // namespace

BENCHMARK(BM_HundredBlendedTintedSprites)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
