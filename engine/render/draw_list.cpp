#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"

namespace engine {
namespace {

// Corners beyond this many pixels from the origin lie far outside any surface; within it every
// pixel box below fits an int.
constexpr float kFarthestCorner = 16777216.0f;

// False for a corner that is no number or lies beyond kFarthestCorner (said once a run): its
// pixel box would convert out of the int range.
bool cornersInRange(const float* xy, size_t vertexCount) {
    for (size_t i = 0; i < vertexCount * 2; ++i) {
        if (std::fabs(xy[i]) <= kFarthestCorner) continue;  // false for NaN too
        static bool said = false;
        if (!said) {
            log("DrawList: a draw call with a corner at %g (no number, or far off the surface) is skipped; "
                "such calls are not reported again",
                static_cast<double>(xy[i]));
            said = true;
        }
        return false;
    }
    return true;
}

// The longest side of a triangle SDL 2.26's software renderer draws right: its fixed-point
// arithmetic overflows on larger ones (a whole-screen picture is drawn shifted along its diagonal).
constexpr float kSoftwareCell = 128;

// From a to b; exactly a and b at the ends.
float lerp(float a, float b, float s) {
    return s <= 0 ? a : s >= 1 ? b : a + (b - a) * s;
}

// Pixels a triangle may touch: those whose centres are inside it, plus one for rounding in the
// rasteriser and the linear filter at its edges.
PixelBox boundsOf(const float* xy, size_t vertexCount) {
    float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (size_t i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, xy[i * 2]), maxX = std::max(maxX, xy[i * 2]);
        minY = std::min(minY, xy[i * 2 + 1]), maxY = std::max(maxY, xy[i * 2 + 1]);
    }
    PixelBox box;
    // Widened outwards so that a changed pixel is not missed: x from 10.2 to 20.5 gives left 9 and
    // right 22.
    box.left = static_cast<int>(std::floor(minX)) - 1;
    box.top = static_cast<int>(std::floor(minY)) - 1;
    box.right = static_cast<int>(std::ceil(maxX)) + 1;
    box.bottom = static_cast<int>(std::ceil(maxY)) + 1;
    return box;
}

// The pixels whose centres an upright rectangular quad surely covers; empty for any other shape.
PixelBox coveredBy(const float* xy) {
    float minX = std::min({xy[0], xy[2], xy[4], xy[6]}), maxX = std::max({xy[0], xy[2], xy[4], xy[6]});
    float minY = std::min({xy[1], xy[3], xy[5], xy[7]}), maxY = std::max({xy[1], xy[3], xy[5], xy[7]});
    for (int k = 0; k < 4; ++k) {
        bool onX = xy[k * 2] == minX || xy[k * 2] == maxX;
        bool onY = xy[k * 2 + 1] == minY || xy[k * 2 + 1] == maxY;
        if (!onX || !onY) return PixelBox();
    }
    // Opposite corners on opposite sides: an upright rectangle.
    if (xy[0] == xy[4] || xy[1] == xy[5]) return PixelBox();
    PixelBox box;
    // Rounded inwards, the opposite of boundsOf, since claiming too much would hide what still
    // shows. Edges at 10 and 20 give left 11 and right 19, leaving out the border pixels.
    box.left = static_cast<int>(std::ceil(minX + 0.01f));
    box.top = static_cast<int>(std::ceil(minY + 0.01f));
    box.right = static_cast<int>(std::floor(maxX - 0.01f));
    box.bottom = static_cast<int>(std::floor(maxY - 0.01f));
    return box.empty() ? PixelBox() : box;
}

}  // namespace

PixelBox PixelBox::unite(const PixelBox& o) const {
    // An empty box must not take part: a default one at 0, 0 would stretch the union to the
    // surface's corner.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

PixelBox PixelBox::intersect(const PixelBox& o) const {
    PixelBox box{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                 std::min(bottom, o.bottom)};
    // Boxes that do not meet give the all-zero box, so such results compare equal.
    return box.empty() ? PixelBox() : box;
}

void DrawList::clear() {
    // The vectors keep their capacity, so the next frame can refill them without allocating;
    // pointers obtained from xy() and the like are no longer valid.
    commands_.clear();
    xy_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
}

void DrawList::addQuads(const void* texture, unsigned long textureSerial, int blend, bool opaque,
                        const float* xy, const Color4B* colors, const float* uv, size_t quadCount,
                        bool softwareRasteriser) {
    if (quadCount == 0 || !cornersInRange(xy, quadCount * 4)) return;
    DrawCommand command;
    command.texture = texture;
    command.textureSerial = textureSerial;
    command.blend = blend;
    command.firstVertex = colors_.size();
    command.firstIndex = indices_.size();
    for (size_t q = 0; q < quadCount; ++q) {
        const float* p = &xy[q * 8];
        const float* t = uv ? &uv[q * 8] : nullptr;
        const Color4B* c = &colors[q * 4];
        bool turned = std::fabs(p[3] - p[1]) > 0.01f || p[2] < p[0];
        // Cells along the bottom edge (0 to 1) and the left one (0 to 3).
        int across = 1, up = 1;
        if (softwareRasteriser) {
            across = std::max(
                1, static_cast<int>(std::ceil(std::hypot(p[2] - p[0], p[3] - p[1]) / kSoftwareCell)));
            up = std::max(1,
                          static_cast<int>(std::ceil(std::hypot(p[6] - p[0], p[7] - p[1]) / kSoftwareCell)));
        }
        addCells(p, t, c, across, up, softwareRasteriser && turned);
    }
    command.vertexCount = colors_.size() - command.firstVertex;
    command.indexCount = indices_.size() - command.firstIndex;
    // Indices are kept relative to the command's first vertex, so equal commands compare equal.
    for (size_t i = command.firstIndex; i < indices_.size(); ++i)
        indices_[i] -= static_cast<int>(command.firstVertex);
    command.bounds = boundsOf(&xy_[command.firstVertex * 2], command.vertexCount);
    if (opaque && quadCount == 1) command.cover = coveredBy(xy);
    commands_.push_back(command);
}

void DrawList::addCells(const float* xy, const float* uv, const Color4B* colors, int across, int up,
                        bool fans) {
    // A point of the quad at (s, t): s along its bottom edge, t along its left edge, both 0 to 1.
    auto addVertex = [&](float s, float t) {
        auto mix = [&](const float* v, int k) {
            float bottom = lerp(v[k], v[2 + k], s);
            float top = lerp(v[6 + k], v[4 + k], s);
            return lerp(bottom, top, t);
        };
        xy_.push_back(mix(xy, 0)), xy_.push_back(mix(xy, 1));
        uv_.push_back(uv ? mix(uv, 0) : 0), uv_.push_back(uv ? mix(uv, 1) : 0);
        auto channel = [&](uint8_t Color4B::*part) {
            float bottom = lerp(colors[0].*part, colors[1].*part, s);
            float top = lerp(colors[3].*part, colors[2].*part, s);
            return static_cast<uint8_t>(std::lround(lerp(bottom, top, t)));
        };
        colors_.push_back(
            Color4B(channel(&Color4B::r), channel(&Color4B::g), channel(&Color4B::b), channel(&Color4B::a)));
        return static_cast<int>(colors_.size()) - 1;
    };
    int first = static_cast<int>(colors_.size());
    for (int j = 0; j <= up; ++j)
        for (int i = 0; i <= across; ++i)
            addVertex(static_cast<float>(i) / static_cast<float>(across),
                      static_cast<float>(j) / static_cast<float>(up));
    auto at = [&](int i, int j) { return first + j * (across + 1) + i; };
    for (int j = 0; j < up; ++j) {
        for (int i = 0; i < across; ++i) {
            // Bottom left, bottom right, top right, top left.
            const int corner[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            if (!fans) {
                for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(corner[k]);
                continue;
            }
            int centre = addVertex((static_cast<float>(i) + 0.5f) / static_cast<float>(across),
                                   (static_cast<float>(j) + 0.5f) / static_cast<float>(up));
            for (int k = 0; k < 4; ++k) {
                indices_.push_back(corner[k]);
                indices_.push_back(corner[(k + 1) % 4]);
                indices_.push_back(centre);
            }
        }
    }
}

bool DrawList::same(const DrawCommand& a, const DrawList& other, const DrawCommand& b) const {
    // Equal counts have to be established first, because the memcmp lengths below come from a
    // alone.
    if (a.texture != b.texture || a.textureSerial != b.textureSerial || a.blend != b.blend ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || !(a.bounds == b.bounds))
        return false;
    return std::memcmp(xy(a), other.xy(b), a.vertexCount * 2 * sizeof(float)) == 0 &&
           std::memcmp(uv(a), other.uv(b), a.vertexCount * 2 * sizeof(float)) == 0 &&
           std::memcmp(colors(a), other.colors(b), a.vertexCount * sizeof(Color4B)) == 0 &&
           std::memcmp(indices(a), other.indices(b), a.indexCount * sizeof(int)) == 0;
}

}  // namespace engine
