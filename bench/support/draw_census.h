#pragma once
#include <cstddef>
#include <string>

#include "engine/render/renderer.h"

namespace bench {

// Stands between the director and the real renderer while it lives and counts what a frame asks to
// draw: quads and the surface they cover (clipped to the screen), in full screens; and the surface
// the renderer drew again. It explains a
// frame cost that the rasteriser, not the game's own code, spends.
class DrawCensus : public engine::Renderer {
public:
    DrawCensus();
    ~DrawCensus() override;
    DrawCensus(const DrawCensus&) = delete;
    DrawCensus& operator=(const DrawCensus&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void fillRect(const engine::Affine& worldTransform, const engine::Size& size,
                  const engine::Color4B& color) override;
    void drawQuads(engine::Texture2D* texture, const engine::RenderVertex* vertices, size_t quadCount,
                   engine::BlendMode blend) override;
    bool beginCapture() override;
    void endCapture() override;
    void drawCapture(const engine::RenderVertex* vertices, size_t quadCount) override;

    size_t frames() const { return frames_; }
    // Per frame, averaged over the frames so far.
    double quadsPerFrame() const;
    double screensPerFrame() const;
    // The share of the surface the renderer drew again (the boxes around what changed).
    double redrawnPerFrame() const;

private:
    void count(const engine::RenderVertex* vertices, size_t quadCount);
    void count(const engine::Point corners[4]);

    engine::Renderer* real_;
    size_t frames_ = 0;
    double quads_ = 0;
    double screens_ = 0;
    double redrawn_ = 0;
};

}  // namespace bench

namespace bench {

// Two figures without goals: quads and covered screens per frame.
void reportCensus(const std::string& screen, const DrawCensus& census);

}  // namespace bench
