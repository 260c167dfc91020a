// Tile pictures of one layer kept as ready copies, drawn a sheet at a time:
// copies of whole texels while the node is upright, quads otherwise (see
// TileMap.h).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace qh {

class Texture;

class TileBatch {
public:
    /// Adds a copy in node space (y up), drawn after those added before; `turn` is applied
    /// about its own origin before the node's transform (an object's rotation).
    void add(Texture* texture, const TexelCopy& copy, const AffineTransform& turn = AffineTransform::identity());
    size_t size() const { return copies_.size(); }

    void draw(Renderer& renderer, const AffineTransform& transform, Color4B color);

private:
    /// Consecutive copies of one texture with no turn of their own, or one turned copy.
    struct Run {
        Texture* texture;
        size_t begin, end;
        bool turned;
        AffineTransform turn;
    };
    void drawQuads(Renderer& renderer, const Run& run, const AffineTransform& transform, Color4B color) const;

    std::vector<TexelCopy> copies_;
    std::vector<Run> runs_;
    std::vector<TexelCopy> placed_; // this frame's copies in design space
};

} // namespace qh
