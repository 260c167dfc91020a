// A quad that shows a rectangle of whole texels as a turned rectangle (a rotation
// and a scale along each texel axis, mirrored or not), as one copy for SDL: the
// texels `from` drawn into `to`, mirrored top to bottom when `flip` says so, then
// turned `angle` degrees clockwise about the middle of `to`. SDL's software
// renderer fills a quad's triangles pixel by pixel with two divisions each, and
// turns a copy several times faster.
#pragma once

#include <SDL.h>

#include "engine/base/Vec2.h"

namespace qh {

struct TurnedCopy {
    SDL_Rect from{};
    SDL_FRect to{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;

    /// The copy a quad of four corners in pixels (in a quad's order: the first and the last opposite)
    /// and their texels shows. False for any other quad, and for an upright one, which SDL copies as
    /// it is.
    static bool of(const SDL_Vertex corner[4], const Vec2 texel[4], TurnedCopy& out);
};

} // namespace qh
