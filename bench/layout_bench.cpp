// Layout reading and timelines on the game's own layouts (every .lyti under the
// asset folder).
// - layout_load/<file> times one read of the layout's text into a bound tree
//   against its bare twin, a jsoncpp parse of the same text with the reader's
//   settings. Between reads the tree is freed and one frame runs, untimed, so
//   that what a read left to the frame loop (scheduler entries of the freed
//   nodes) is cleared as in the game and does not pile up over the iterations.
// - layout_timelines_frame times one frame of every layout at once, each playing
//   its first timeline over and over, with drawing off, against the frame budget.
#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qh;

namespace {

// Stands in for a screen class: binds every button, callback and member a layout names.
struct BenchScreen : Layer, LayoutOwner {
    static BenchScreen* create() { return makeAutoreleased<BenchScreen>(); }
    MenuItem::Callback resolveMenuSelector(const std::string&) override {
        return [this](Ref*) { ++presses; };
    }
    std::function<void()> resolveCallback(const std::string&) override {
        return [this] { ++callbacks; };
    }
    bool assignMember(const std::string& name, Ref* object) override {
        if (name == "mAnimationManager") return bindMember(object, manager, name);
        return name.rfind("m", 0) == 0;
    }
    RefPtr<AnimationManager> manager;
    int presses = 0;
    int callbacks = 0;
};

std::unique_ptr<Json::CharReader> jsonReader() {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

bool parseBare(Json::CharReader& reader, const std::string& text, Json::Value& doc) {
    std::string error;
    return reader.parse(text.data(), text.data() + text.size(), &doc, &error);
}

// One layout file ready to read: its text, and a registry that makes its root class.
struct LayoutFile {
    std::string path;
    std::string text;
    LoaderRegistry registry;
};

// The file's text and root class, or the reason it cannot be timed.
std::optional<LayoutFile> openLayout(const std::string& path, std::string& error) {
    LayoutFile file{path, {}, {}};
    auto text = BenchAssets::read(path);
    Json::Value doc;
    if (!text || !parseBare(*jsonReader(), *text, doc) || !doc.isObject() || !doc["class"].isString()) {
        error = "layout " + path + ": cannot be read, or names no root class";
        return std::nullopt;
    }
    file.text = std::move(*text);
    file.registry.addClass<BenchScreen>(doc["class"].asString());
    return file;
}

// The game's lookup: pictures and the catalogue through the language and common folders.
void setUpEngine() {
    Log::setEcho(false);
    FileUtils::shared().setAssetRoot(BenchAssets::root());
    FileUtils::shared().setSearchPaths({"EN", "common"});
    Director::getInstance().reset();
    Director::getInstance().setDrawing(false);
}

void tearDownEngine() {
    Director::getInstance().reset();
    AutoreleasePool::current().drain();
    Log::setEcho(true);
}

void layoutLoad(benchmark::State& state, const std::string& path) {
    setUpEngine();
    std::string error;
    std::optional<LayoutFile> file = openLayout(path, error);
    if (file && !LayoutReader::readText(file->text, path, file->registry))
        error = "layout " + path + ": the reader gives no tree";
    AutoreleasePool::current().drain();
    if (!error.empty()) {
        tearDownEngine();
        return state.SkipWithError(error.c_str());
    }
    std::unique_ptr<Json::CharReader> reader = jsonReader();
    TwinTimer twin("jsoncpp");
    for (auto _ : state) {
        LayoutReader::Result result;
        twin.timeOurs(state, [&] { result = LayoutReader::readText(file->text, path, file->registry); });
        result = {};
        Director::getInstance().mainLoop(1 / 60.f);
        Json::Value doc;
        twin.timeTwin([&] { benchmark::DoNotOptimize(parseBare(*reader, file->text, doc)); });
    }
    state.counters["bytes"] = double(file->text.size());
    twin.report(state);
    tearDownEngine();
}

void timelinesFrame(benchmark::State& state, const std::vector<std::string>& paths) {
    setUpEngine();
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    int playing = 0;
    for (const std::string& path : paths) {
        std::string error;
        std::optional<LayoutFile> file = openLayout(path, error);
        LayoutReader::Result result;
        if (file) result = LayoutReader::readText(file->text, path, file->registry);
        if (!result) {
            tearDownEngine();
            return state.SkipWithError(error.empty() ? ("layout " + path + ": the reader gives no tree").c_str()
                                                     : error.c_str());
        }
        scene->addChild(result.root.get());
        AnimationManager* manager = result.animationManager.get();
        const auto names = manager->getSequenceNames();
        if (names.empty()) continue;
        // Started again at each end, so that every frame timed has all of them playing.
        manager->setAnimationCompletedCallback(
            [manager, first = names.front()] { manager->runAnimationsForSequenceNamed(first); });
        manager->runAnimationsForSequenceNamed(names.front());
        ++playing;
    }
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Director::getInstance().mainLoop(1 / 60.f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["layouts"] = double(paths.size());
    state.counters["timelines_playing"] = playing;
    reportFrameBudget(state, seconds);
    tearDownEngine();
}

void noLayouts(benchmark::State& state) { state.SkipWithError(BenchAssets::missing(".lyti layouts").c_str()); }

// One case per layout file, so each file's figure and ratio stand on their own line.
[[maybe_unused]] const bool kRegistered = [] {
    const std::vector<std::string> paths = BenchAssets::find(".lyti");
    if (paths.empty()) {
        benchmark::RegisterBenchmark("layout_load", noLayouts);
        return true;
    }
    for (const std::string& path : paths) {
        std::string name = "layout_load/" + path.substr(0, path.size() - 5);
        benchmark::RegisterBenchmark(name.c_str(), layoutLoad, path)->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("layout_timelines_frame", timelinesFrame, paths)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
