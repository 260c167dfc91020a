// What the node tree draws through. Coordinates are design points (y up);
// the renderer maps them to its output.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class Texture;

/// One upright copy of whole texture pixels onto a rectangle, mirrored as asked.
struct TexelCopy {
    Rect texels; ///< whole pixels of the texture (y down)
    /// Design space (y up), or a node's space before its transform; stretched to its size.
    Rect target;
    bool flipX = false;
    bool flipY = false;
};

/// A textured quad: corners in design space, texture corners in pixels.
struct Quad {
    Vec2 corner[4]; ///< bottom-left, bottom-right, top-left, top-right
    Vec2 texel[4];  ///< matching pixel positions in the texture (y down)
    Color4B color;  ///< tint and alpha (opacity)

    /// The upright quad of a node-space rectangle showing a texture rectangle (pixels, y down).
    static Quad fromRects(const AffineTransform& transform, const Rect& local, const Rect& texels, Color4B color);
    /// The quad of a copy whose target is in the transform's space, its mirroring applied.
    static Quad fromCopy(const AffineTransform& transform, const TexelCopy& copy, Color4B color);
};

/// A tint with an opacity in [0, 1] as drawing colour.
inline Color4B tinted(Color3B tint, float opacity) {
    return {tint.r, tint.g, tint.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
}

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;

    virtual void drawQuad(Texture* texture, const Quad& quad) = 0;
    /// Copies of one texture, tinted alike: each shows exactly its own texels, where a quad's
    /// sampling could fall on a neighbouring one. Drawn as quads unless a renderer copies.
    virtual void copyTexels(Texture* texture, const TexelCopy* copies, size_t count, Color4B color);
    /// A solid quad (colour layers); corners as for Quad.
    virtual void fillQuad(const Vec2 corner[4], Color4B color) = 0;

    /// Clipping: content drawn between beginClipContent and beginClipStencil is kept
    /// only where the stencil drawn between beginClipStencil and endClip has alpha above
    /// the threshold (or only where it has not, when inverted). Nests.
    virtual void beginClipContent() = 0;
    virtual void beginClipStencil() = 0;
    virtual void endClip(float alphaThreshold, bool inverted) = 0;

    /// Design size the output stretches.
    virtual Size designSize() const = 0;
    /// Readies a picture ahead of its first draw (an upload), so that the draw costs no more.
    virtual void prepare(Texture*) {}
};

} // namespace qh
