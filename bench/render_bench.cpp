// Software drawing of an 800×480 frame of 300 rotated, translucent 64×64 sprites
// through the node tree, against its bare twin: the same quads drawn by SDL2
// alone down the path our renderer takes (a software renderer over an RGBA32
// surface, blended RGBA32 textures made from a surface, opacity in the vertex
// colour, SDL_RenderGeometry). Both frames must come out alike, so that the
// ratio compares like with like. The game has no picture files yet (missing
// pictures draw as placeholders), so the sprite's picture is made here.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "bench/support/TwinTimer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace qh;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kSide = 64;
constexpr int kSprites = 300;
// Edges may round differently between the node transforms and the twin's maths.
constexpr double kMostDifferingPixels = 0.01;

struct Placement {
    float x, y, rotation;
    uint8_t alpha;
};

SDL_Surface* boxPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    return s;
}

std::vector<Placement> placements() {
    Random::shared().seed(3);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) {
        out.push_back({float(Random::shared().range(0, kWidth)), float(Random::shared().range(0, kHeight)),
                       float(Random::shared().range(0, 359)), uint8_t(Random::shared().range(64, 224))});
    }
    return out;
}

// The bare twin: its own surface, renderer and texture, set up as SdlRenderer and Texture set theirs.
class BareFrame {
public:
    BareFrame() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_Surface* picture = boxPicture();
        texture_ = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~BareFrame() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool isValid() const { return texture_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }

    void draw(const std::vector<Placement>& placements) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Placement& p : placements) drawBox(p);
        // Our frame ends by resetting the target, which flushes the queued draws.
        SDL_SetRenderTarget(renderer_, nullptr);
    }

private:
    // Corners in the renderer's order (bottom-left, bottom-right, top-left, top-right, y up),
    // turned clockwise on screen about the box's centre.
    void drawBox(const Placement& p) {
        static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
        static const float kCorner[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        static const float kTexel[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        float turn = -p.rotation * float(M_PI) / 180.0f;
        float c = std::cos(turn), s = std::sin(turn), half = kSide / 2.0f;
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            float dx = kCorner[i][0] * half, dy = kCorner[i][1] * half;
            v[i].position = {p.x + dx * c - dy * s, kHeight - (p.y + dx * s + dy * c)};
            v[i].color = {255, 255, 255, p.alpha};
            v[i].tex_coord = {kTexel[i][0], kTexel[i][1]};
        }
        SDL_RenderGeometry(renderer_, texture_, v, 4, kIndices, 6);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// Share of pixels whose colour differs by more than rounding between two frames of one size.
double differingPixels(SDL_Surface* a, SDL_Surface* b) {
    long differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const uint8_t* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < kWidth * 4; x += 4) {
            for (int k = 0; k < 4; ++k) {
                if (std::abs(ra[x + k] - rb[x + k]) > 2) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return double(differing) / (kWidth * kHeight);
}

Scene* spriteScene(Texture* texture, const std::vector<Placement>& placements) {
    Scene* scene = Scene::create();
    for (const Placement& p : placements) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setOpacity(p.alpha);
        scene->addChild(sprite);
    }
    return scene;
}

void renderScene(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight, {float(kWidth), float(kHeight)});
    BareFrame bare;
    if (!renderer->isValid() || !bare.isValid()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    director.setRenderer(renderer.get());
    Texture* texture = Texture::createWithSurface(boxPicture(), "box");
    texture->retain();
    const std::vector<Placement> boxes = placements();
    director.runWithScene(spriteScene(texture, boxes));

    TwinTimer twin("bare_sdl");
    for (auto _ : state) {
        twin.timeOurs(state, [&] { director.drawScene(); });
        twin.timeTwin([&] { bare.draw(boxes); });
    }
    SDL_Surface* ours = renderer->readFrame();
    double differing = ours ? differingPixels(ours, bare.surface()) : 1;
    SDL_FreeSurface(ours);
    if (differing > kMostDifferingPixels) {
        state.SkipWithError("the bare twin's frame differs from ours; the ratio would compare unlike frames");
    } else {
        state.counters["differing_pixels"] = differing;
        twin.report(state);
    }
    director.reset();
    texture->release();
    AutoreleasePool::current().drain();
}

} // namespace

BENCHMARK(renderScene)->Name("software_frame_300_rotated_sprites")->UseManualTime()->Unit(benchmark::kMillisecond);
