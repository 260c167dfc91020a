#include "engine/render/Renderer.h"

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

} // namespace qh
