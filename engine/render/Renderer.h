// What the node tree draws through. Coordinates are design points (y up);
// the renderer maps them to its output.
#pragma once

#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class Texture;

/// A textured quad: corners in design space, texture corners in pixels.
struct Quad {
    Vec2 corner[4];   ///< bottom-left, bottom-right, top-left, top-right
    Vec2 texel[4];    ///< matching pixel positions in the texture (y down)
    Color4B color;    ///< tint and alpha (opacity)

    /// The upright quad of a node-space rectangle showing a texture rectangle (pixels, y down).
    static Quad fromRects(const AffineTransform& transform, const Rect& local, const Rect& texels, Color4B color);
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
};

} // namespace qh
