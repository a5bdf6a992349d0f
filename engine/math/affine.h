#pragma once
#include "engine/math/geometry.h"

namespace engine {

// 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine identity() { return {}; }
    static Affine make(float a, float b, float c, float d, float tx, float ty) {
        Affine t;
        t.a = a, t.b = b, t.c = c, t.d = d, t.tx = tx, t.ty = ty;
        return t;
    }
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after other: (this ∘ other)(p) = this(other(p)).
    Affine concat(const Affine& other) const {
        return make(a * other.a + c * other.b, b * other.a + d * other.b, a * other.c + c * other.d,
                    b * other.c + d * other.d, a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty);
    }
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0) return identity();
        float inv = 1.0f / det;
        return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
    }
    // The axis-aligned box around the transformed rectangle.
    Rect applyRect(const Rect& r) const;
};

}  // namespace engine
