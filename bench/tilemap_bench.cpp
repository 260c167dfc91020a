// Tile maps on the gate-sized map of the tile-map tests (tests/data/tmx/bench_gate.tmx:
// 50 x 30 cells of 16 x 16 in two layers, tiles striped so that a texel off shows, 300 level
// objects with 1,800 properties) and on the shipped levels, each case beside a bare twin in
// the same run; the ratio is what counts:
// - tmx_load_gate reads the map file into a TileMap, against a bare pugixml parse of the
//   same file;
// - tmx_load_levels reads every shipped level (assets/common/tmx) the same way, against bare
//   pugixml parses of the same files: each level and the external tilesets it names;
// - tile_layer_frame draws its full-screen 800 x 480 layer "bg" through the node tree in
//   software, against bare SDL2 copies of the same tiles on the same renderer.
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchAssets.h"
#include "bench/support/TwinTimer.h"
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

// The game has no level map of its own yet: the tile-map tests' gate-sized map stands in.
std::string dataDir() {
    const char* env = std::getenv("QH_TEST_DATA");
    return env && *env ? env : QH_TEST_DATA_DIR;
}

std::string mapPath() { return dataDir() + "/tmx/bench_gate.tmx"; }

void failToLoad(benchmark::State& state) {
    // Appended piece by piece: GCC 12 warns falsely on "literal" + std::string + "literal".
    std::string error = "the benchmark map ";
    error += mapPath();
    error += " did not load";
    state.SkipWithError(error.c_str());
}

void loadGate(benchmark::State& state) {
    Log::setEcho(false);
    const std::string path = mapPath();
    std::unique_ptr<TileMap> first = TmxReader::read(path);
    Log::setEcho(true);
    if (!first || !first->objectGroup("logic")) return failToLoad(state);
    TwinTimer twin("pugixml");
    for (auto _ : state) {
        twin.timeOurs(state, [&] { benchmark::DoNotOptimize(TmxReader::read(path)); });
        twin.timeTwin([&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file(path.c_str()));
        });
    }
    state.counters["objects"] = double(first->objectGroup("logic")->objects().size());
    twin.report(state);
}

void loadLevels(benchmark::State& state) {
    // Found as the game finds them, through the search paths; the twin opens the same files.
    FileUtils::shared().setSearchPaths({BenchAssets::root()});
    const std::vector<std::string> levels = BenchAssets::find(".tmx");
    std::vector<std::string> paths;
    Log::setEcho(false);
    bool allRead = !levels.empty();
    for (const std::string& level : levels) {
        std::unique_ptr<TileMap> map = TmxReader::read(level);
        allRead = allRead && map && map->objectGroup("logic");
        const std::string path = BenchAssets::root() + "/" + level;
        paths.push_back(path);
        // The reader also reads each external tileset the level names, so the twin parses it too.
        pugi::xml_document doc;
        doc.load_file(path.c_str());
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        for (pugi::xml_node tileset : doc.child("map").children("tileset"))
            if (const char* source = tileset.attribute("source").as_string(nullptr)) paths.push_back(folder + source);
    }
    Log::setEcho(true);
    if (!allRead) return state.SkipWithError(BenchAssets::missing("the shipped levels").c_str());
    TwinTimer twin("pugixml");
    for (auto _ : state) {
        twin.timeOurs(state, [&] {
            for (const std::string& level : levels) benchmark::DoNotOptimize(TmxReader::read(level));
        });
        twin.timeTwin([&] {
            for (const std::string& path : paths) {
                pugi::xml_document doc;
                benchmark::DoNotOptimize(doc.load_file(path.c_str()));
            }
        });
    }
    state.counters["levels"] = double(levels.size());
    twin.report(state);
}

struct Copy {
    SDL_Rect from;
    SDL_FRect to;
};

/// The bare twin's copies: the cells of the layer, from the same sheet, straight onto the frame.
std::vector<Copy> copiesOf(const TileMap& map, const TileLayer& layer) {
    const Tileset& sheet = map.tilesets().at(0);
    std::vector<Copy> copies;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            uint32_t id = layer.gidAt(x, y);
            if (id == 0) continue;
            Rect r = sheet.picture(id - sheet.firstGid()).rect;
            copies.push_back({{int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)},
                              {x * r.size.width, y * r.size.height, r.size.width, r.size.height}});
        }
    }
    return copies;
}

std::vector<uint32_t> framePixels(const SdlRenderer& renderer) {
    SDL_Surface* frame = renderer.readFrame();
    std::vector<uint32_t> pixels;
    if (!frame) return pixels;
    const auto* p = static_cast<const uint32_t*>(frame->pixels);
    pixels.assign(p, p + size_t(frame->w) * size_t(frame->h));
    SDL_FreeSurface(frame);
    return pixels;
}

void drawLayer(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    auto renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
    director.setRenderer(renderer.get());
    FileUtils::shared().setSearchPaths({dataDir()});
    TileMapNode* map = TileMapNode::create("tmx/bench_gate.tmx");
    if (!map || !map->getLayer("bg") || !map->getLayer("fg") || !renderer->isValid()) {
        director.reset();
        return failToLoad(state);
    }
    map->getLayer("fg")->setVisible(false);
    Scene* scene = Scene::create();
    scene->addChild(map);
    director.runWithScene(scene);

    std::vector<Copy> copies = copiesOf(map->getMap(), map->getLayer("bg")->getLayer());
    SDL_Renderer* sdl = renderer->sdlRenderer();
    SDL_Texture* sheet = TextureCache::shared().addImage("tmx/pictures/gate_tiles.png")->textureFor(sdl);
    auto drawTwin = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Copy& c : copies) SDL_RenderCopyF(sdl, sheet, &c.from, &c.to);
        SDL_RenderFlush(sdl);
    };
    // Both must draw the same frame, or the ratio compares unlike things.
    director.drawScene();
    std::vector<uint32_t> ours = framePixels(*renderer);
    drawTwin();
    if (ours.empty() || ours != framePixels(*renderer)) {
        director.reset();
        return state.SkipWithError("the tile layer and its bare twin drew different frames");
    }
    TwinTimer twin("sdl");
    for (auto _ : state) {
        twin.timeOurs(state, [&] { director.drawScene(); });
        twin.timeTwin(drawTwin);
    }
    state.counters["tiles"] = double(copies.size());
    twin.report(state);
    director.reset();
    AutoreleasePool::current().drain();
    TextureCache::shared().removeAllTextures();
}

} // namespace

BENCHMARK(loadGate)->Name("tmx_load_gate")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(loadLevels)->Name("tmx_load_levels")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(drawLayer)->Name("tile_layer_frame")->UseManualTime()->Unit(benchmark::kMillisecond);
