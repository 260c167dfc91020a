// The software renderer draws a turned picture as one turned copy, not as the two
// triangles of its quad. What it shows must be what SDL's triangles show, up to
// the pixels along the edges that either may round the other way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "support/EngineTest.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace qh {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};

// Four quarters of four colours, so that a turn, a mirror or a swapped side shows.
SDL_Surface* quarters(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 colours[4] = {SDL_MapRGBA(s->format, 230, 30, 30, 255), SDL_MapRGBA(s->format, 30, 220, 40, 255),
                               SDL_MapRGBA(s->format, 40, 60, 240, 255), SDL_MapRGBA(s->format, 250, 240, 60, 160)};
    for (int i = 0; i < 4; ++i) {
        SDL_Rect quarter{(i % 2) * w / 2, (i / 2) * h / 2, w / 2, h / 2};
        SDL_FillRect(s, &quarter, colours[i]);
    }
    return s;
}

struct Turn {
    const char* name;
    float degrees;
    float scaleX = 1, scaleY = 1;
    bool flipX = false, flipY = false;
    bool storedTurned = false; ///< the picture lies turned a quarter in its sheet
    Color4B color{255, 255, 255, 255};
    SDL_Rect texels{0, 0, 120, 80};
};

// The quad a sprite of these texels makes, turned about (400, 240) (design space, y up).
Quad quadOf(const Turn& t) {
    const float w = float(t.storedTurned ? t.texels.h : t.texels.w) * t.scaleX;
    const float h = float(t.storedTurned ? t.texels.w : t.texels.h) * t.scaleY;
    const Rect texels(float(t.texels.x), float(t.texels.y), float(t.texels.w), float(t.texels.h));
    Quad q = Quad::fromCopy(AffineTransform::identity(), {texels, Rect(-w / 2, -h / 2, w, h), t.flipX, t.flipY},
                            t.color);
    if (t.storedTurned) {
        // Its sheet holds it a quarter turned: the quad's rows run down the sheet's columns.
        const float x = texels.minX(), y = texels.minY();
        q.texel[0] = {x, y};
        q.texel[1] = {x, y + texels.size.height};
        q.texel[2] = {x + texels.size.width, y};
        q.texel[3] = {x + texels.size.width, y + texels.size.height};
    }
    const float a = -t.degrees * float(M_PI) / 180, c = std::cos(a), s = std::sin(a);
    for (Vec2& p : q.corner) p = {400 + p.x * c - p.y * s, 240 + p.x * s + p.y * c};
    return q;
}

std::vector<uint8_t> pixelsOf(SDL_Surface* frame) {
    std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(out.data() + y * kWidth * 4, static_cast<uint8_t*>(frame->pixels) + y * frame->pitch, kWidth * 4);
    SDL_FreeSurface(frame);
    return out;
}

// The quad's two triangles drawn by SDL itself.
std::vector<uint8_t> drawnAsTriangles(SDL_Surface* picture, const Quad& q) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {q.corner[i].x, kHeight - q.corner[i].y};
        v[i].color = {q.color.r, q.color.g, q.color.b, q.color.a};
        v[i].tex_coord = {q.texel[i].x / picture->w, q.texel[i].y / picture->h};
    }
    SDL_RenderGeometry(sdl, texture, v, 4, kIndices, 6);
    SDL_RenderPresent(sdl);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    return pixelsOf(out);
}

// Pixels whose colour is plainly another (a quarter's colours are far apart).
size_t plainlyDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int most = 0;
        for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a[i + k]) - int(b[i + k])));
        count += most > 48;
    }
    return count;
}

using TurnedCopyTest = EngineTest;

TEST_F(TurnedCopyTest, ATurnedPictureShowsWhatItsTrianglesShow) {
    const Turn turns[] = {
        {"turned", 30},
        {"turned past a quarter, grown unevenly", 105, 1.5f, 0.7f},
        {"mirrored across", 20, 1, 1, true},
        {"mirrored upright and turned back", 200, 1, 1, false, true},
        {"mirrored both ways", 310, 1.2f, 1.2f, true, true},
        {"turned a quarter exactly", 90},
        {"stored turned in its sheet", 12, 1, 1, false, false, true},
        {"tinted and half seen", 45, 1, 1, false, false, false, {200, 120, 255, 128}},
        {"a part of its sheet", 60, 1, 1, false, false, false, {255, 255, 255, 255}, {20, 10, 60, 40}},
        {"upright", 0, 2, 2},
    };
    SDL_Surface* picture = quarters(120, 80);
    Texture* texture = Texture::createWithSurface(SDL_DuplicateSurface(picture), "quarters");
    auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight, {kWidth, kHeight});
    ASSERT_TRUE(renderer->isValid());
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        const Quad q = quadOf(t);
        renderer->beginFrame({0, 0, 0, 255});
        renderer->drawQuad(texture, q);
        renderer->endFrame();
        const size_t off = plainlyDiffering(pixelsOf(renderer->readFrame()), drawnAsTriangles(picture, q));
        // Edge pixels rounded the other way, along the outline and the quarters' borders; shifted by
        // two pixels, the picture differs in more than these.
        const float outline = 2 * (t.texels.w * t.scaleX + t.texels.h * t.scaleY);
        EXPECT_LE(off, size_t(outline * 1.25f)) << "of " << t.texels.w * t.texels.h * t.scaleX * t.scaleY;
    }
    SDL_FreeSurface(picture);
}

} // namespace
} // namespace qh
