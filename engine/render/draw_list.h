#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// A rectangle of surface pixels, origin top left, right and bottom edges excluded.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    long area() const { return empty() ? 0 : static_cast<long>(right - left) * (bottom - top); }
    bool intersects(const PixelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool contains(const PixelBox& o) const {
        return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom;
    }
    PixelBox unite(const PixelBox& o) const;
    PixelBox intersect(const PixelBox& o) const;
    bool operator==(const PixelBox& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// One draw call of a frame: triangles of one picture (or untextured) in one blend mode, in surface
// pixels. Two commands are the same when they would put the same pixels on the surface: the same
// picture content, blend and vertices.
struct DrawCommand {
    const void* texture = nullptr;    // the renderer's handle, null for a colour fill
    unsigned long textureSerial = 0;  // changes whenever a picture's pixels may have changed
    int blend = 0;                    // the renderer's blend mode as drawn (opaque pictures: none)
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    size_t firstIndex = 0;
    size_t indexCount = 0;
    PixelBox bounds;
    // Every pixel inside `cover` is overwritten by an opaque colour (no blending): what was drawn
    // there before does not show.
    PixelBox cover;
};

// The draw calls of one frame in drawing order, their vertices in surface pixels.
class DrawList {
public:
    void clear();
    bool empty() const { return commands_.empty(); }

    // Adds the quads (four corners each: bottom left, bottom right, top right, top left; uv may be
    // null) as one command. `softwareRasteriser` works round two faults of SDL 2.26's software
    // renderer: a large triangle is drawn wrong, so a quad is cut into cells of at most 128 pixels
    // a side; and two triangles of an upright rectangle are taken for a plain copy, losing a
    // quarter turn on the way, so a cell of a turned quad (its bottom edge not running left to
    // right on the surface) is drawn as four triangles around its centre. A call with a corner that is no
    // number or lies far off any surface (more than 2^24 pixels out) adds nothing; the first such call
    // of a run is logged.
    void addQuads(const void* texture, unsigned long textureSerial, int blend, bool opaque, const float* xy,
                  const Color4B* colors, const float* uv, size_t quadCount, bool softwareRasteriser);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const float* xy(const DrawCommand& c) const { return &xy_[c.firstVertex * 2]; }
    const float* uv(const DrawCommand& c) const { return &uv_[c.firstVertex * 2]; }
    const Color4B* colors(const DrawCommand& c) const { return &colors_[c.firstVertex]; }
    const int* indices(const DrawCommand& c) const { return &indices_[c.firstIndex]; }

    // Whether command `a` of this list and command `b` of `other` put the same pixels down.
    bool same(const DrawCommand& a, const DrawList& other, const DrawCommand& b) const;

private:
    // The quad as across x up cells of two triangles each, or of four around the cell's centre.
    void addCells(const float* xy, const float* uv, const Color4B* colors, int across, int up, bool fans);

    std::vector<DrawCommand> commands_;
    std::vector<float> xy_;
    std::vector<float> uv_;
    std::vector<Color4B> colors_;
    std::vector<int> indices_;
};

}  // namespace engine
