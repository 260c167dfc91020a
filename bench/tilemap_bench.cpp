// Tile maps on the gate-sized map of the tile-map tests (tests/data/tmx/bench_gate.tmx:
// 50 x 30 cells of 16 x 16 in two layers, 300 level objects), each case beside a bare
// twin in the same run; the ratio is what counts:
// - tmx_load_gate reads the map file into a TileMap, against a bare pugixml parse of the
//   same file;
// - tile_layer_frame draws its full-screen 800 x 480 layer "bg" through the node tree in
//   software, against bare SDL2 copies of the same tiles on the same renderer.
// Exits with an error when the map is not there.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TileGid.h"
#include "engine/tilemap/TileLayerNode.h"
#include "engine/tilemap/TileMapNode.h"
#include "engine/tilemap/TmxReader.h"

using namespace qh;

namespace {

using Clock = std::chrono::steady_clock;

std::string dataDir() {
    const char* env = std::getenv("QH_TEST_DATA");
    return env && *env ? env : QH_TEST_DATA_DIR;
}

const std::string& mapPath() {
    static const std::string path = dataDir() + "/tmx/bench_gate.tmx";
    return path;
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void report(benchmark::State& state, double ours, double bare, const char* bareName) {
    state.counters["ours_ms"] = 1000 * ours / double(state.iterations());
    state.counters[bareName] = 1000 * bare / double(state.iterations());
    state.counters["ratio_to_bare"] = ours / bare;
}

void loadGate(benchmark::State& state) {
    double ours = 0, bare = 0;
    size_t objects = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::unique_ptr<TileMap> map = TmxReader::read(mapPath());
        auto t1 = Clock::now();
        pugi::xml_document doc;
        bool parsed = doc.load_file(mapPath().c_str());
        auto t2 = Clock::now();
        if (!map || !parsed) {
            state.SkipWithError("the benchmark map did not load");
            return;
        }
        objects = map->objectGroup("logic")->objects().size();
        benchmark::DoNotOptimize(doc);
        ours += seconds(t0, t1);
        bare += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["objects"] = double(objects);
    report(state, ours, bare, "bare_pugixml_ms");
}

struct Copy {
    SDL_Rect from;
    SDL_FRect to;
};

void drawLayer(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    auto renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
    director.setRenderer(renderer.get());
    FileUtils::shared().setSearchPaths({dataDir()});
    TileMapNode* map = TileMapNode::create("tmx/bench_gate.tmx");
    if (!map || !map->getLayer("bg")) {
        state.SkipWithError("the benchmark map did not load");
        return;
    }
    map->getLayer("fg")->setVisible(false);
    Scene* scene = Scene::create();
    scene->addChild(map);
    director.runWithScene(scene);

    // The bare twin copies the same cells from the same sheet.
    const TileLayer& bg = map->getLayer("bg")->getLayer();
    const Tileset& sheet = map->getMap().tilesets().at(0);
    std::vector<Copy> copies;
    for (int y = 0; y < bg.height(); ++y) {
        for (int x = 0; x < bg.width(); ++x) {
            uint32_t id = bg.gidAt(x, y);
            if (id == 0)
                continue;
            Rect r = sheet.picture(id - sheet.firstGid()).rect;
            copies.push_back(
                {{int(r.origin.x), int(r.origin.y), 16, 16}, {float(x * 16), float(y * 16), 16, 16}});
        }
    }
    Texture* texture = TextureCache::shared().addImage("tmx/pictures/gate_tiles.png");
    SDL_Renderer* sdl = renderer->sdlRenderer();
    SDL_Texture* bare = texture->textureFor(sdl);

    double ours = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        director.drawScene();
        auto t1 = Clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Copy& c : copies)
            SDL_RenderCopyF(sdl, bare, &c.from, &c.to);
        SDL_RenderFlush(sdl);
        auto t2 = Clock::now();
        ours += seconds(t0, t1);
        bareSeconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["tiles"] = double(copies.size());
    report(state, ours, bareSeconds, "bare_sdl_ms");
    director.reset();
    AutoreleasePool::current().drain();
    TextureCache::shared().removeAllTextures();
}

} // namespace

BENCHMARK(loadGate)->Name("tmx_load_gate")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(drawLayer)->Name("tile_layer_frame")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!std::filesystem::is_regular_file(mapPath())) {
        std::fprintf(stderr, "tilemap_bench: no benchmark map at %s (set QH_TEST_DATA)\n", mapPath().c_str());
        return 1;
    }
    Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
