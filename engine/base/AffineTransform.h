// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// This transform applied after `first`: result(p) = this(first(p)).
    constexpr AffineTransform after(const AffineTransform& first) const {
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }

    /// The inverse; a degenerate transform (zero scale) inverts to identity.
    AffineTransform inverted() const {
        float det = a * d - b * c;
        if (det == 0) return identity();
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    /// Bounding box of a rectangle after the transform.
    Rect applyToRect(const Rect& r) const;
};

} // namespace qh
