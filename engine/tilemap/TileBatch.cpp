/*
 * Groups copies into runs as they are added and draws the runs in that same order. Under an
 * upright transform a run without a turn goes to the renderer as one copyTexels call; otherwise
 * each copy becomes a quad. The stored copies stay in node space, so draw() can place them afresh
 * for each transform.
 */
#include "engine/tilemap/TileBatch.h"

namespace qh {

namespace {
bool isIdentity(const AffineTransform& t) {
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}
} // namespace

void TileBatch::add(Texture* texture, const TexelCopy& copy, const AffineTransform& turn) {
    const bool turned = !isIdentity(turn);
    // Textures A, A, B, A give three runs: joining the last A to the first would change the
    // drawing order. A turned copy neither joins a run nor lets the next copy join its own.
    if (turned || runs_.empty() || runs_.back().texture != texture || runs_.back().turned)
        runs_.push_back({texture, copies_.size(), copies_.size(), turned, turn});
    copies_.push_back(copy);
    runs_.back().end = copies_.size();
}

void TileBatch::draw(Renderer& renderer, const AffineTransform& transform, Color4B color) {
    // Scaled and moved but neither turned nor mirrored: every tile stays an upright copy.
    const bool upright = transform.b == 0 && transform.c == 0 && transform.a > 0 && transform.d > 0;
    for (const Run& run : runs_) {
        if (!upright || run.turned) {
            drawQuads(renderer, run, transform, color);
            continue;
        }
        placed_.assign(copies_.begin() + ptrdiff_t(run.begin), copies_.begin() + ptrdiff_t(run.end));
        for (TexelCopy& c : placed_) {
            c.target.origin = transform.apply(c.target.origin);
            c.target.size = Size(c.target.size.width * transform.a, c.target.size.height * transform.d);
        }
        renderer.copyTexels(run.texture, placed_.data(), placed_.size(), color);
    }
}

void TileBatch::drawQuads(Renderer& renderer, const Run& run, const AffineTransform& transform, Color4B color) const {
    // The run's turn acts first, then the node's transform.
    const AffineTransform t = transform.after(run.turn);
    for (size_t i = run.begin; i < run.end; ++i) renderer.drawQuad(run.texture, Quad::fromCopy(t, copies_[i], color));
}

} // namespace qh
