#include "engine/render/transition_draw.h"

#include <algorithm>
#include <vector>

#include "engine/node/node.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// The tile grid of the tile fades, over the whole design space.
constexpr int kTileColumns = 12;
constexpr int kTileRows = 8;
// Share of the transition over which one tile shrinks away; tiles start one after the other by
// their distance from the starting corner.
constexpr float kTileSpread = 0.35f;

void drawFadeThroughColor(Renderer* renderer, Node* outgoing, Node* incoming, float progress,
                          const Color3B& color) {
    Node* shown = progress < 0.5f ? outgoing : incoming;
    if (shown) shown->visit(renderer);
    float cover = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255 + 0.5f);
    renderer->fillRect(Affine::identity(), designSize(), Color4B(color.r, color.g, color.b, alpha));
}

// How much of a tile is left (1 whole, 0 gone) at `progress`; `distance` 0 at the starting corner,
// 1 at the opposite one.
float tileCover(float distance, float progress) {
    float shrink = (progress * (1 + kTileSpread) - distance) / kTileSpread;
    return 1 - std::clamp(shrink, 0.0f, 1.0f);
}

void drawTiles(Renderer* renderer, bool fromBottomLeft, Node* outgoing, Node* incoming, float progress) {
    if (incoming) incoming->visit(renderer);
    if (!outgoing || progress >= 1) return;
    if (!renderer->beginCapture()) {
        // No off-frame picture: the outgoing scene is shown until the middle, as a plain cut.
        if (progress < 0.5f) outgoing->visit(renderer);
        return;
    }
    outgoing->visit(renderer);
    renderer->endCapture();

    Size design = designSize();
    float tileW = design.width / kTileColumns, tileH = design.height / kTileRows;
    std::vector<RenderVertex> quads;
    quads.reserve(kTileColumns * kTileRows * 4);
    for (int row = 0; row < kTileRows; ++row) {
        for (int column = 0; column < kTileColumns; ++column) {
            int steps = fromBottomLeft ? column + row : (kTileColumns - 1 - column) + (kTileRows - 1 - row);
            float distance = static_cast<float>(steps) / static_cast<float>(kTileColumns + kTileRows - 2);
            float cover = tileCover(distance, progress);
            if (cover <= 0) continue;
            // The tile shrinks towards its centre, still showing its own part of the picture.
            float cx = (static_cast<float>(column) + 0.5f) * tileW,
                  cy = (static_cast<float>(row) + 0.5f) * tileH;
            float hw = tileW / 2 * cover, hh = tileH / 2 * cover;
            Point corners[4] = {
                {cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}};
            for (const Point& corner : corners) {
                RenderVertex vertex;
                vertex.position = corner;
                vertex.color = Color4B(255, 255, 255, 255);
                vertex.u = corner.x / design.width;
                vertex.v = 1 - corner.y / design.height;
                quads.push_back(vertex);
            }
        }
    }
    renderer->drawCapture(quads.data(), quads.size() / 4);
}

}  // namespace

void drawTransition(Renderer* renderer, TransitionStyle style, Node* outgoing, Node* incoming, float progress,
                    const Color3B& color) {
    if (!renderer) return;
    progress = std::clamp(progress, 0.0f, 1.0f);
    switch (style) {
        case TransitionStyle::FadeThroughColor:
            drawFadeThroughColor(renderer, outgoing, incoming, progress, color);
            break;
        case TransitionStyle::TilesFromBottomLeft:
            drawTiles(renderer, true, outgoing, incoming, progress);
            break;
        case TransitionStyle::TilesFromTopRight:
            drawTiles(renderer, false, outgoing, incoming, progress);
            break;
    }
}

}  // namespace engine
