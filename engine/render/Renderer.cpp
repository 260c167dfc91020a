/*
 * Builds textured quads from rectangles and gives renderers without a copy of their own a fallback
 * that draws each copy as a quad.
 */
#include "engine/render/Renderer.h"

#include <utility>

namespace qh {

Quad Quad::fromRects(const AffineTransform& t, const Rect& local, const Rect& texels, Color4B color) {
    Quad q;
    q.corner[0] = t.apply({local.minX(), local.minY()});
    q.corner[1] = t.apply({local.maxX(), local.minY()});
    q.corner[2] = t.apply({local.minX(), local.maxY()});
    q.corner[3] = t.apply({local.maxX(), local.maxY()});
    // Texture rows run downwards: the quad's bottom edge is the rectangle's last row.
    q.texel[0] = {texels.minX(), texels.maxY()};
    q.texel[1] = {texels.maxX(), texels.maxY()};
    q.texel[2] = {texels.minX(), texels.minY()};
    q.texel[3] = {texels.maxX(), texels.minY()};
    q.color = color;
    return q;
}

Quad Quad::fromCopy(const AffineTransform& t, const TexelCopy& c, Color4B color) {
    Quad q = fromRects(t, c.target, c.texels, color);
    // Corners stay put and only texture points trade places: left with right here, bottom with top
    // below. Both together show the picture turned by 180 degrees.
    if (c.flipX) {
        std::swap(q.texel[0], q.texel[1]);
        std::swap(q.texel[2], q.texel[3]);
    }
    if (c.flipY) {
        std::swap(q.texel[0], q.texel[2]);
        std::swap(q.texel[1], q.texel[3]);
    }
    return q;
}

void Renderer::copyTexels(Texture* texture, const TexelCopy* copies, size_t count, Color4B color) {
    // Targets are already in design space, so the transform changes nothing.
    for (size_t i = 0; i < count; ++i) drawQuad(texture, Quad::fromCopy(AffineTransform::identity(), copies[i], color));
}

} // namespace qh
