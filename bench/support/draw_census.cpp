/*
 * Counts what frames ask to draw by taking the current renderer's place and handing each drawing
 * call on to the one it replaced. The swap lasts as long as the object lives, so its scope decides
 * which frames are counted. Rectangles, quads and captures all end in one count over four corners,
 * which adds to running totals. The end of a frame raises the frame count and adds the share of
 * the surface drawn again. The averages divide those totals by the frame count, and the report
 * prints them.
 */
#include "draw_census.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sdl_renderer.h"
#include "figure.h"

namespace bench {
namespace {

constexpr float kDesignWidth = 800, kDesignHeight = 480;

}  // namespace

// Remembers the current renderer before replacing it. Censuses that overlap must end in reverse
// order, or the wrong renderer is put back. With no renderer to remember, counting still works but
// nothing is drawn.
DrawCensus::DrawCensus() : real_(engine::Renderer::current()) {
    engine::Renderer::setCurrent(this);
}

DrawCensus::~DrawCensus() {
    engine::Renderer::setCurrent(real_);
}

void DrawCensus::beginFrame() {
    if (real_) real_->beginFrame();
}

void DrawCensus::endFrame() {
    ++frames_;
    // The real renderer finishes first, so that the redraw figure read below belongs to this
    // frame. On a 1280 x 768 surface, 98304 redrawn pixels add 0.1.
    if (real_) real_->endFrame();
    if (engine::SdlRenderer* surface = engine::SdlRenderer::active()) {
        double screen = static_cast<double>(surface->pixelWidth()) * surface->pixelHeight();
        if (screen > 0) redrawn_ += static_cast<double>(surface->lastRedraw().pixels) / screen;
    }
}

void DrawCensus::fillRect(const engine::Affine& worldTransform, const engine::Size& size,
                          const engine::Color4B& color) {
    // The corners go round the outline in order, as the area sum in count needs. A crossed order
    // would make parts of the area cancel out.
    engine::Point corners[4] = {worldTransform.apply(engine::Point(0, 0)),
                                worldTransform.apply(engine::Point(size.width, 0)),
                                worldTransform.apply(engine::Point(size.width, size.height)),
                                worldTransform.apply(engine::Point(0, size.height))};
    count(corners);
    if (real_) real_->fillRect(worldTransform, size, color);
}

void DrawCensus::drawQuads(engine::Texture2D* texture, const engine::RenderVertex* vertices, size_t quadCount,
                           engine::BlendMode blend) {
    count(vertices, quadCount);
    if (real_) real_->drawQuads(texture, vertices, quadCount, blend);
}

bool DrawCensus::beginCapture() {
    return real_ && real_->beginCapture();
}

void DrawCensus::endCapture() {
    if (real_) real_->endCapture();
}

void DrawCensus::drawCapture(const engine::RenderVertex* vertices, size_t quadCount) {
    count(vertices, quadCount);
    if (real_) real_->drawCapture(vertices, quadCount);
}

void DrawCensus::count(const engine::RenderVertex* vertices, size_t quadCount) {
    for (size_t q = 0; q < quadCount; ++q) {
        engine::Point corners[4];
        // Each quad owns four vertices in a row: quad 2 reads vertices 8 to 11.
        for (int k = 0; k < 4; ++k) corners[k] = vertices[q * 4 + k].position;
        count(corners);
    }
}

// The quad's area times the share of its bounding box that lies on the screen.
void DrawCensus::count(const engine::Point corners[4]) {
    // Counted before any test of place or size, so a quad wholly off the screen still raises the
    // quad figure while adding no surface.
    quads_ += 1;
    double area = 0;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int k = 0; k < 4; ++k) {
        const engine::Point& a = corners[k];
        const engine::Point& b = corners[(k + 1) % 4];
        // One term of the shoelace formula; the index wraps so that the last corner joins the
        // first. A 100 by 50 rectangle sums to 10000, halved below to 5000. The sign depends on
        // the winding, hence the fabs.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        minX = std::min(minX, a.x), maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
    }
    area = std::fabs(area) / 2;
    double box = static_cast<double>(maxX - minX) * (maxY - minY);
    // A quad with no width or no height covers nothing, and would divide by zero below.
    if (box <= 0) return;
    double visibleW = std::max(0.0f, std::min(maxX, kDesignWidth) - std::max(minX, 0.0f));
    double visibleH = std::max(0.0f, std::min(maxY, kDesignHeight) - std::max(minY, 0.0f));
    // A 200 by 100 quad hanging half off the left edge has area 20000 and a visible share of 0.5,
    // so it adds 10000 / 384000, about 0.026 screens. For a rotated quad the share is an estimate.
    // Overlapping quads add up, so a frame can exceed 1.
    screens_ += area * (visibleW * visibleH / box) / (kDesignWidth * kDesignHeight);
}

double DrawCensus::quadsPerFrame() const {
    return frames_ ? quads_ / static_cast<double>(frames_) : 0;
}

double DrawCensus::screensPerFrame() const {
    return frames_ ? screens_ / static_cast<double>(frames_) : 0;
}

double DrawCensus::redrawnPerFrame() const {
    return frames_ ? redrawn_ / static_cast<double>(frames_) : 0;
}

}  // namespace bench

namespace bench {

void reportCensus(const std::string& screen, const DrawCensus& census) {
    report(screen + ": quads drawn per frame", census.quadsPerFrame(), "");
    report(screen + ": surface covered per frame", census.screensPerFrame(), "screens");
    report(screen + ": surface redrawn per frame", census.redrawnPerFrame(), "screens");
}

}  // namespace bench
