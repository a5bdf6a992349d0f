#pragma once
#include <optional>

#include "engine/math/geometry.h"
#include "engine/render/renderer.h"

namespace engine {
class LabelTTF;
class LayerColor;
}  // namespace engine

namespace desktop {

class HostNotice;
class HostOverlay;

// What a scene asked for in addAd: the ad setting, then its placement record field by field.
struct AdRequest {
    int setting = 0;
    int flag = 0;
    // Alignment code of the ad view: horizontal bits 1 centre, 3 left, 5 right (none: left);
    // vertical bits 16 centre, 48 top, 80 bottom (none: top).
    int placement = 0;
    // Left, top, right, bottom, in device pixels.
    int margin0 = 0;
    int margin1 = 0;
    int margin2 = 0;
    int margin3 = 0;
};

// Where a banner goes on a surface: pixels, origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The banner's size on a surface: 320 × 50 units of a phone's density, the density being the
// surface height over the design height.
PixelRect bannerRect(const AdRequest& request, int surfaceWidth, int surfaceHeight);

// The ad slot the desktop keeps in place of an ad view. It draws nothing unless asked to: then a
// labelled placeholder over the scene shows where a phone's banner would be.
class AdBanner {
public:
    AdBanner();
    ~AdBanner();
    AdBanner(const AdBanner&) = delete;
    AdBanner& operator=(const AdBanner&) = delete;

    void show(const AdRequest& request);
    void remove();
    const std::optional<AdRequest>& request() const { return request_; }
    void setPlaceholderDrawn(bool drawn) { placeholderDrawn_ = drawn; }
    // Draws the placeholder, if one is shown and placeholders are drawn, onto the surface of the
    // director's frame size.
    void draw(engine::Renderer* renderer);

private:
    std::optional<AdRequest> request_;
    bool placeholderDrawn_ = false;
    engine::LayerColor* panel_;
    engine::LabelTTF* label_;
};

// The renderer every frame goes through on the desktop: the surface's own, with the ad banner and
// the host's overlay (if any) drawn over the scene before the frame is shown, so screenshots hold
// them too.
class OverlayRenderer : public engine::Renderer {
public:
    OverlayRenderer(engine::Renderer* surface, AdBanner& banner, HostOverlay* overlay = nullptr)
        : surface_(surface), banner_(banner), overlay_(overlay) {}

    // A line drawn over everything for a while (the window's host only).
    void setNotice(HostNotice* notice) { notice_ = notice; }

    void beginFrame() override { surface_->beginFrame(); }
    void endFrame() override;
    void fillRect(const engine::Affine& worldTransform, const engine::Size& size,
                  const engine::Color4B& color) override {
        surface_->fillRect(worldTransform, size, color);
    }
    void drawQuads(engine::Texture2D* texture, const engine::RenderVertex* vertices, size_t quadCount,
                   engine::BlendMode blend) override {
        surface_->drawQuads(texture, vertices, quadCount, blend);
    }
    bool beginCapture() override { return surface_->beginCapture(); }
    void endCapture() override { surface_->endCapture(); }
    void drawCapture(const engine::RenderVertex* vertices, size_t quadCount) override {
        surface_->drawCapture(vertices, quadCount);
    }

private:
    engine::Renderer* surface_;
    AdBanner& banner_;
    HostOverlay* overlay_;
    HostNotice* notice_ = nullptr;
};

}  // namespace desktop
