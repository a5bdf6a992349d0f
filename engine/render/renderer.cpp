/*
 * Keeps the pointer to the renderer in use and turns one textured rectangle into a quad for
 * whichever renderer implements drawQuads. Pixel positions become texture coordinates, rotation
 * and flips only change which corner gets which coordinates, and the destination corners go
 * through the world transform before the quad is handed on.
 */
#include "engine/render/renderer.h"

#include <utility>

#include "engine/render/texture2d.h"

namespace engine {
namespace {
Renderer* currentRenderer = nullptr;
}

Renderer* Renderer::current() {
    return currentRenderer;
}
void Renderer::setCurrent(Renderer* renderer) {
    currentRenderer = renderer;
}
Renderer::~Renderer() {
    // A renderer that is not current leaves the pointer alone, so deleting an old one cannot unset
    // its successor.
    if (currentRenderer == this) currentRenderer = nullptr;
}

void Renderer::drawTexture(Texture2D* texture, const Affine& worldTransform, const Rect& pixelRect,
                           bool rotated, const Rect& dest, bool flipX, bool flipY, const Color4B& color,
                           BlendMode blend) {
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    float tw = static_cast<float>(texture->getPixelsWide());
    float th = static_cast<float>(texture->getPixelsHigh());
    // In a texture 200 pixels wide, a rectangle from x = 50 to 100 gives u from 0.25 to 0.5.
    float left = pixelRect.minX() / tw, right = pixelRect.maxX() / tw;
    float top = pixelRect.minY() / th, bottom = pixelRect.maxY() / th;

    // Texture coordinates of the upright picture's corners: bottom left, bottom right, top right,
    // top left.
    float u[4], v[4];
    if (!rotated) {
        u[0] = left, v[0] = bottom;
        u[1] = right, v[1] = bottom;
        u[2] = right, v[2] = top;
        u[3] = left, v[3] = top;
    } else {
        // Stored turned clockwise: the picture's top edge is the stored rectangle's right edge.
        u[0] = left, v[0] = top;
        u[1] = left, v[1] = bottom;
        u[2] = right, v[2] = bottom;
        u[3] = right, v[3] = top;
    }
    // The arrays are already in the upright picture's corner order, so a flip swaps the same pairs
    // whether or not the picture was stored turned.
    if (flipX) {
        std::swap(u[0], u[1]), std::swap(v[0], v[1]);
        std::swap(u[2], u[3]), std::swap(v[2], v[3]);
    }
    if (flipY) {
        std::swap(u[0], u[3]), std::swap(v[0], v[3]);
        std::swap(u[1], u[2]), std::swap(v[1], v[2]);
    }
    Point corners[4] = {{dest.minX(), dest.minY()},
                        {dest.maxX(), dest.minY()},
                        {dest.maxX(), dest.maxY()},
                        {dest.minX(), dest.maxY()}};
    RenderVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].position = worldTransform.apply(corners[i]);
        quad[i].color = color;
        quad[i].u = u[i];
        quad[i].v = v[i];
    }
    drawQuads(texture, quad, 1, blend);
}

}  // namespace engine
