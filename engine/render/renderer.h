#pragma once
#include <cstddef>

#include "engine/math/affine.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace engine {

class Texture2D;

enum class BlendMode {
    Alpha,     // straight alpha: colour · a + destination · (1 − a)
    Additive,  // colour · a + destination
};

// One corner of a textured quad: a world point in design units, its colour (tint and opacity)
// and its texture coordinates (0 to 1, origin top left of the texture).
struct RenderVertex {
    Point position;
    Color4B color;
    float u = 0, v = 0;
};

// What nodes draw with. The director draws each frame through the current renderer; with none set
// (logic-only tests) nothing is drawn. Coordinates are design units, origin bottom left; the
// renderer maps the design space onto its surface.
class Renderer {
public:
    static Renderer* current();
    static void setCurrent(Renderer* renderer);
    virtual ~Renderer();

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // A rectangle of `size` in the node space given by `worldTransform`, filled with `color`.
    virtual void fillRect(const Affine& worldTransform, const Size& size, const Color4B& color) = 0;
    // Quads of `texture`, four corners each in the order bottom left, bottom right, top right,
    // top left. A texture without a surface handle draws nothing.
    virtual void drawQuads(Texture2D* texture, const RenderVertex* vertices, size_t quadCount,
                           BlendMode blend) = 0;

    // Capture: while on, drawing goes to an off-frame picture of the whole surface instead of the
    // frame; drawCapture then draws quads textured with that picture (texture coordinates over the
    // whole surface). Renderers without it return false and draw normally.
    virtual bool beginCapture() { return false; }
    virtual void endCapture() {}
    virtual void drawCapture(const RenderVertex*, size_t) {}

    // The texture sub-rectangle `pixelRect` (texture pixels, origin top left; stored turned 90°
    // clockwise when `rotated`) drawn onto the rectangle `dest` of the node space given by
    // `worldTransform`.
    void drawTexture(Texture2D* texture, const Affine& worldTransform, const Rect& pixelRect, bool rotated,
                     const Rect& dest, bool flipX, bool flipY, const Color4B& color,
                     BlendMode blend = BlendMode::Alpha);
};

}  // namespace engine
