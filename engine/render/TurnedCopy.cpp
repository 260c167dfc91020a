/*
 * Recovers the source rectangle, target rectangle, angle and mirroring from a quad's corners and
 * texels. It first checks the texels, then derives how far one texel step moves on screen and
 * rejects shapes a single turned copy cannot show. The result is written only after the last
 * check, so a false return leaves out untouched.
 */
#include "engine/render/TurnedCopy.h"

#include <algorithm>
#include <cmath>

namespace qh {

bool TurnedCopy::of(const SDL_Vertex v[4], const Vec2 texel[4], TurnedCopy& out) {
    const Vec2 du = texel[1] - texel[0], dv = texel[2] - texel[0];
    const auto alongAnAxis = [](Vec2 d) { return (d.x == 0) != (d.y == 0); };
    const Vec2 last = texel[1] + dv;
    // The two texel edges must run along different axes, which also keeps det below from being
    // zero.
    if (!alongAnAxis(du) || !alongAnAxis(dv) || (du.x == 0) == (dv.x == 0) || last.x != texel[3].x ||
        last.y != texel[3].y)
        return false;
    const auto at = [&](int i) { return Vec2{v[i].position.x, v[i].position.y}; };
    const Vec2 e1 = at(1) - at(0), e2 = at(2) - at(0), off = at(1) + e2 - at(3);
    // The pixel steps of one texel along x and along y: the edges over the texel steps they span.
    const float det = du.x * dv.y - du.y * dv.x;
    // For texels (0,0), (10,0), (0,20) at pixels (100,100), (100,120), (60,100), det is 200, stepX
    // is (0,2) and stepY is (-2,0). That gives a 20 x 40 target around (80,110), turned 90
    // degrees, with no flip.
    const Vec2 stepX = (e1 * dv.y - e2 * du.y) / det, stepY = (e2 * du.x - e1 * dv.x) / det;
    const float lengthX = std::hypot(stepX.x, stepX.y), lengthY = std::hypot(stepY.x, stepY.y);
    const float size = std::max(std::hypot(e1.x, e1.y), std::hypot(e2.x, e2.y));
    // Rejects collapsed, non-parallelogram and skewed quads; the last test also turns away
    // half-turned ones, whose x step runs level too.
    if (!(lengthX > 0 && lengthY > 0) || std::hypot(off.x, off.y) > 1e-3f * size ||
        std::fabs(stepX.x * stepY.x + stepX.y * stepY.y) > 1e-3f * lengthX * lengthY ||
        std::fabs(stepX.y) <= 1e-4f * lengthX)
        return false;
    const float minX = std::min({texel[0].x, texel[1].x, texel[2].x}),
                maxX = std::max({texel[0].x, texel[1].x, texel[2].x});
    const float minY = std::min({texel[0].y, texel[1].y, texel[2].y}),
                maxY = std::max({texel[0].y, texel[1].y, texel[2].y});
    for (float edge : {minX, maxX, minY, maxY}) {
        if (edge != std::floor(edge) || edge < 0 || edge > 65535) return false;
    }
    SDL_Rect& from = out.from;
    from = {int(minX), int(minY), int(maxX - minX), int(maxY - minY)};
    const Vec2 middle = at(0) + stepX * ((minX + maxX) / 2 - texel[0].x) + stepY * ((minY + maxY) / 2 - texel[0].y);
    // Whole pixels: SDL cuts the rectangle's edges to whole ones, rounding towards zero.
    const float w = std::round(lengthX * from.w), h = std::round(lengthY * from.h);
    out.to = {std::round(middle.x - w / 2), std::round(middle.y - h / 2), w, h};
    out.angle = std::atan2(stepX.y, stepX.x) * 180.0 / M_PI;
    out.flip = stepX.x * stepY.y - stepX.y * stepY.x < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    return true;
}

} // namespace qh
