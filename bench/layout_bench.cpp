// Layout reading and timelines, as fractions of the 16.7 ms frame budget:
// layout_load_200 reads a generated layout of 200 nodes and 10 timelines (text to
// bound tree, freed after each read); layout_timelines_10_frame runs one frame of
// ten such layouts, each playing one of its timelines, with drawing off.
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace qh;

namespace {

constexpr int kGroups = 20;  // menus or nodes under the root
constexpr int kPerGroup = 9; // children of each group: 1 + 20 * (1 + 9) = 201 nodes with the root
constexpr int kTimelines = 10;
constexpr int kTracksPerTimeline = 20;
constexpr double kFrameBudget = 1.0 / 60.0;

struct BenchScreen : Layer, LayoutOwner {
    static BenchScreen* create() { return makeAutoreleased<BenchScreen>(); }
    MenuItem::Callback resolveMenuSelector(const std::string&) override {
        return [this](Ref*) { ++presses; };
    }
    std::function<void()> resolveCallback(const std::string&) override {
        return [this] { ++callbacks; };
    }
    bool assignMember(const std::string& name, Ref* object) override {
        if (name == "mAnimationManager")
            return bindMember(object, manager, name);
        return name.rfind("m", 0) == 0;
    }
    RefPtr<AnimationManager> manager;
    int presses = 0;
    int callbacks = 0;
};

std::string num(double v) {
    return std::to_string(v);
}

// Appended piece by piece: GCC 12 warns falsely on "literal" + std::to_string(...).
std::string name(const char* prefix, int a, int b = -1) {
    std::string out = prefix;
    out += std::to_string(a);
    if (b >= 0) {
        out += '_';
        out += std::to_string(b);
    }
    return out;
}

std::string layoutText() {
    std::string json = R"({"class": "lytBench", "size": [800, 480], "children": [)";
    for (int g = 0; g < kGroups; ++g) {
        bool menu = g % 2 == 0;
        json += g ? "," : "";
        json += std::string(R"({"class": ")") + (menu ? "Menu" : "Node") + R"(", "id": ")" + name("g", g) +
                R"(", "position": [)" + num(g * 40) + R"(, 240], "children": [)";
        for (int c = 0; c < kPerGroup; ++c) {
            json += c ? "," : "";
            std::string id = "\"id\": \"" + name("n", g, c) + "\", ";
            if (menu)
                json +=
                    "{\"class\": \"MenuItemImage\", " + id +
                    R"("normal": "bench/b.png", "selected": "bench/b2.png", "selector": "OnPress", "position": [0, )" +
                    num(c * 30) + "]}";
            else
                json += "{\"class\": \"Sprite\", " + id +
                        R"("frame": "bench_a.png", "member": "mSprite", "position": [)" + num(c * 5) + ", " +
                        num(c * 30) + R"(], "scale": 0.5, "opacity": 200})";
        }
        json += "]}";
    }
    json += R"(], "timelines": [)";
    for (int t = 0; t < kTimelines; ++t) {
        json += t ? "," : "";
        const std::string sequence = name("seq", t);
        json +=
            R"({"name": ")" + sequence + R"(", "duration": 2, "chainTo": ")" + sequence + R"(", "tracks": [)";
        for (int k = 0; k < kTracksPerTimeline; ++k) {
            std::string node = name("n", (t + k) % kGroups, k % kPerGroup);
            json += k ? "," : "";
            json += R"({"node": ")" + node + R"(", "property": ")" + (k % 2 ? "position" : "opacity") +
                    R"(", "keyframes": [)";
            if (k % 2)
                json +=
                    R"({"time": 0, "value": [0, 0], "easing": "sineInOut"}, {"time": 1, "value": [50, 20]},
                           {"time": 2, "value": [0, 0]}]})";
            else
                json += R"({"time": 0, "value": 0, "easing": "out"}, {"time": 1, "value": 255},
                           {"time": 2, "value": 0}]})";
        }
        json += R"(], "callbacks": [{"time": 0.5, "name": "calA"}, {"time": 1.5, "name": "calB"}]})";
    }
    return json + "]}";
}

LoaderRegistry benchRegistry() {
    LoaderRegistry registry;
    registry.addClass<BenchScreen>("lytBench");
    return registry;
}

void setUpFrames() {
    Log::setEcho(false);
    Director::getInstance().reset();
    Director::getInstance().setDrawing(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    Texture* texture = Texture::createWithSurface(surface, "bench_layout");
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 16, 16)),
                                              "bench_a.png");
}

void tearDownFrames() {
    Director::getInstance().reset();
    SpriteFrameCache::shared().removeSpriteFrameByName("bench_a.png");
}

void layoutLoad(benchmark::State& state) {
    setUpFrames();
    const std::string text = layoutText();
    const LoaderRegistry registry = benchRegistry();
    {
        LayoutReader::Result probe = LayoutReader::readText(text, "bench.lyti", registry);
        if (!probe || !probe.errors.empty() ||
            probe.animationManager->getSequenceNames().size() != kTimelines) {
            state.SkipWithError("the bench layout did not load cleanly");
            return;
        }
    }
    using clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        LayoutReader::Result result = LayoutReader::readText(text, "bench.lyti", registry);
        benchmark::DoNotOptimize(result.root.get());
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
        result = {};
        AutoreleasePool::current().drain();
    }
    state.counters["load_ms"] = 1000 * seconds / state.iterations();
    state.counters["budget_fraction"] = seconds / state.iterations() / kFrameBudget;
    tearDownFrames();
}

void timelinesFrame(benchmark::State& state) {
    setUpFrames();
    const std::string text = layoutText();
    const LoaderRegistry registry = benchRegistry();
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    for (int i = 0; i < kTimelines; ++i) {
        LayoutReader::Result result = LayoutReader::readText(text, "bench.lyti", registry);
        if (!result) {
            state.SkipWithError("the bench layout did not load");
            return;
        }
        scene->addChild(result.root.get());
        result.animationManager->runAnimationsForSequenceNamed(name("seq", i));
    }
    using clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        Director::getInstance().mainLoop(1 / 60.f);
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    state.counters["frame_ms"] = 1000 * seconds / state.iterations();
    state.counters["budget_fraction"] = seconds / state.iterations() / kFrameBudget;
    tearDownFrames();
}

} // namespace

BENCHMARK(layoutLoad)->Name("layout_load_200");
BENCHMARK(timelinesFrame)->Name("layout_timelines_10_frame");
BENCHMARK_MAIN();
