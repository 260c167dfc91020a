// The skeleton reader and skeletons at play:
// - skeleton_load_16_bones: the read of a generated file of 16 bones, against its
//   bare twin, a pugixml parse of the same text with the reader's settings;
// - skeleton_load_shipped: one read of every skeleton file the game ships, their
//   sprite sheets loaded before, against the same twin over the same files;
// - skeletons_50_frame: one frame of 50 playing skeletons of the generated file
//   with drawing off, against the 16.7 ms frame budget.
#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFileReader.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace qh;

namespace {

constexpr int kSkeletons = 50;
constexpr int kBones = 16;

// A tree of bones, each with two displays, and a looping walk that keys every bone ten times a second.
std::string skeletonText() {
    std::string xml = "<skeleton><armature name=\"walker\">\n";
    for (int b = 0; b < kBones; ++b) {
        xml += "<bone name=\"b" + std::to_string(b) + "\"";
        if (b > 0) xml += " parent=\"b" + std::to_string((b - 1) / 2) + "\"";
        xml += " x=\"6\" y=\"" + std::to_string(b % 5) + "\" z=\"" + std::to_string(b % 4) +
               "\"><display frame=\"bench_a.png\"/><display frame=\"bench_b.png\"/></bone>\n";
    }
    xml += "<movement name=\"walk\" duration=\"1\" loop=\"1\">\n";
    for (int b = 0; b < kBones; ++b) {
        xml += "<track bone=\"b" + std::to_string(b) + "\">";
        for (int k = 0; k <= 10; ++k) {
            xml += "<key time=\"" + std::to_string(k / 10.0) + "\" rotation=\"" + std::to_string((k * 37 + b) % 90) +
                   "\" scaleX=\"" + std::to_string(1 + (k % 3) * 0.1) + "\" display=\"" + std::to_string(k % 2) +
                   "\"/>";
        }
        xml += "<event time=\"0.5\" name=\"step\"/></track>\n";
    }
    return xml + "</movement></armature></skeleton>\n";
}

// The frames the skeleton's displays name, on a small texture of their own.
void setUpFrames() {
    Log::setEcho(false);
    Director::getInstance().reset();
    Director::getInstance().setDrawing(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    Texture* texture = Texture::createWithSurface(surface, "bench_skeleton");
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 8, 16)), "bench_a.png");
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(texture, Rect(8, 0, 8, 16)), "bench_b.png");
}

void tearDownFrames() {
    Director::getInstance().reset();
    SpriteFrameCache::shared().removeSpriteFrameByName("bench_a.png");
    SpriteFrameCache::shared().removeSpriteFrameByName("bench_b.png");
    Log::setEcho(true);
}

std::optional<std::vector<ArmatureData>> readSkeleton(const std::string& text, bool& clean) {
    ArmatureFileReader reader("bench.xml");
    auto armatures = reader.read(text, [](const std::string&) { return true; });
    clean = armatures && !armatures->empty() && reader.errors().empty();
    return armatures;
}

void skeletonLoad(benchmark::State& state) {
    setUpFrames();
    const std::string text = skeletonText();
    bool clean = false;
    readSkeleton(text, clean);
    if (!clean) {
        tearDownFrames();
        return state.SkipWithError("the bench skeleton did not load cleanly");
    }
    TwinTimer twin("pugixml");
    for (auto _ : state) {
        twin.timeOurs(state, [&] { benchmark::DoNotOptimize(readSkeleton(text, clean)); });
        // The reader's own parse settings, so that only what it adds to the parse differs.
        twin.timeTwin([&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(
                doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
        });
    }
    state.counters["bytes"] = double(text.size());
    twin.report(state);
    tearDownFrames();
}

struct SkeletonFile {
    std::string path; // relative to the common folder, as the game names it
    std::string text;
};

/// Every shipped skeleton file (an XML file whose root is <skeleton>).
std::vector<SkeletonFile> shippedSkeletons() {
    std::vector<SkeletonFile> files;
    for (const std::string& path : BenchAssets::find(".xml")) {
        auto text = BenchAssets::read(path);
        if (!text || text->find("<skeleton") == std::string::npos || path.rfind("common/", 0) != 0) continue;
        files.push_back({path.substr(7), std::move(*text)});
    }
    return files;
}

/// Reads a file as the game does, its sheet beside it; false when it gives nothing or an error.
bool readShipped(const SkeletonFile& file) {
    const std::string folder = file.path.substr(0, file.path.find_last_of('/') + 1);
    ArmatureFileReader reader(file.path);
    auto armatures = reader.read(file.text, [&folder](const std::string& sheet) {
        return SpriteFrameCache::shared().addSpriteFramesWithFile(folder + sheet);
    });
    return armatures && !armatures->empty() && reader.errors().empty();
}

void skeletonLoadShipped(benchmark::State& state) {
    Log::setEcho(false);
    std::vector<SkeletonFile> files = shippedSkeletons();
    FileUtils::shared().setAssetRoot(BenchAssets::root());
    FileUtils::shared().setSearchPaths({"common"});
    std::string error = files.empty() ? BenchAssets::missing("common/**/skeleton .xml files") : "";
    for (const SkeletonFile& file : files) {
        if (error.empty() && !readShipped(file)) error = "skeleton " + file.path + " did not load cleanly";
    }
    if (!error.empty()) {
        Log::setEcho(true);
        return state.SkipWithError(error.c_str());
    }
    TwinTimer twin("pugixml");
    size_t bytes = 0;
    for (auto _ : state) {
        twin.timeOurs(state, [&] {
            for (const SkeletonFile& file : files) benchmark::DoNotOptimize(readShipped(file));
        });
        twin.timeTwin([&] {
            for (const SkeletonFile& file : files) {
                pugi::xml_document doc;
                benchmark::DoNotOptimize(
                    doc.load_buffer(file.text.data(), file.text.size(), pugi::parse_default, pugi::encoding_utf8));
            }
        });
    }
    for (const SkeletonFile& file : files) bytes += file.text.size();
    state.counters["files"] = double(files.size());
    state.counters["bytes"] = double(bytes);
    twin.report(state);
    Director::getInstance().reset();
    Log::setEcho(true);
}

void skeletonFrame(benchmark::State& state) {
    setUpFrames();
    Director& director = Director::getInstance();
    bool clean = false;
    auto armatures = readSkeleton(skeletonText(), clean);
    if (!clean) {
        tearDownFrames();
        return state.SkipWithError("the bench skeleton did not load cleanly");
    }
    auto data = std::make_shared<const ArmatureData>(std::move(armatures->front()));
    Scene* scene = Scene::create();
    int events = 0;
    for (int i = 0; i < kSkeletons; ++i) {
        Armature* a = Armature::createWithData(data);
        a->setPosition(16.0f * i, 240);
        a->getAnimation()->setFrameEventCallback([&events](const std::string&, const std::string&) { ++events; });
        a->getAnimation()->play("walk");
        // Staggered, so that the skeletons do not all key in the same frame.
        a->update(static_cast<float>(i) / kSkeletons);
        scene->addChild(a);
    }
    director.runWithScene(scene);

    using clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        director.mainLoop(1 / 60.f);
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(events);
    reportFrameBudget(state, seconds);
    tearDownFrames();
}

} // namespace

BENCHMARK(skeletonLoad)->Name("skeleton_load_16_bones")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(skeletonLoadShipped)->Name("skeleton_load_shipped")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(skeletonFrame)->Name("skeletons_50_frame");
