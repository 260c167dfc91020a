// Software drawing of an 800×480 frame of 300 rotated, translucent 64×64 sprites
// through the node tree, against the same quads drawn with bare SDL2 calls on the
// same renderer in the same run. The ratio is what counts.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace qh;

namespace {

struct Placement {
    float x, y, rotation;
    uint8_t alpha;
};

void renderScene(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    auto renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
    director.setRenderer(renderer.get());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    Texture* texture = Texture::createWithSurface(s, "box");
    texture->retain();

    Random::shared().seed(3);
    std::vector<Placement> placements;
    Scene* scene = Scene::create();
    for (int i = 0; i < 300; ++i) {
        Placement p{float(Random::shared().range(0, 800)), float(Random::shared().range(0, 480)),
                    float(Random::shared().range(0, 359)), uint8_t(Random::shared().range(64, 224))};
        placements.push_back(p);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setOpacity(p.alpha);
        scene->addChild(sprite);
    }
    director.runWithScene(scene);

    SDL_Renderer* sdl = renderer->sdlRenderer();
    SDL_Texture* bare = texture->textureFor(sdl);
    using clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        director.drawScene();
        auto t1 = clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Placement& p : placements) {
            SDL_FRect dst{p.x - 32, 480 - p.y - 32, 64, 64};
            SDL_SetTextureAlphaMod(bare, p.alpha);
            SDL_RenderCopyExF(sdl, bare, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl);
        auto t2 = clock::now();
        double ours = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += ours;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ours);
    }
    SDL_SetTextureAlphaMod(bare, 255);
    state.counters["ours_ms"] = 1000 * oursSeconds / state.iterations();
    state.counters["bare_sdl_ms"] = 1000 * bareSeconds / state.iterations();
    state.counters["ratio_to_bare"] = oursSeconds / bareSeconds;
    director.reset();
    texture->release();
    AutoreleasePool::current().drain();
}

} // namespace

BENCHMARK(renderScene)->Name("software_frame_300_rotated_sprites")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
