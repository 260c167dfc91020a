// Gates on the busiest test gate (tests/data/tmx/busy_gate.tmx: 60 static targets
// of every kind over a full-screen "bg" layer), its pictures from the game's assets:
// - gate_load_busy reads the level into a game layer (map, targets, settings, depth
//   order), against a bare pugixml parse of the same file;
// - busy_gate_tick is one frame of that gate with a hook in flight, as a fraction of
//   the 1/60 s frame budget;
// - gate_load_busy_pictures reads the same gate and then decodes every picture it
//   loaded, afresh from the drawn art (as its first drawn frames would), against the
//   same where no picture file is found and each one is the catalogue's labelled
//   placeholder (a copy of the assets without their PNGs);
// - gate_load_shipped reads every shipped level (gates 0, 1..90 and 994..999 from
//   assets/common/tmx) into a fresh game, one pass over all of them per iteration,
//   against a bare pugixml parse of the same files.
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/game/Gate.h"
#include "Classes/game/GateGame.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/shell/Global.h"
#include "bench/support/BenchAssets.h"
#include "bench/support/BenchGateGame.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "Classes/shell/ShellState.h"
#include "engine/app/EngineState.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TileMapNode.h"

using namespace qh;

namespace {

constexpr const char* kLevel = "tmx/busy_gate.tmx";
constexpr int kTargets = 60;


/// The game's assets behind the test data, or false when either is missing.
bool findFiles() {
    const std::string common = BenchAssets::root() + "/common";
    if (!std::filesystem::is_directory(common) ||
        !std::filesystem::exists(std::string(QH_TEST_DATA_DIR) + "/" + kLevel))
        return false;
    FileUtils::shared().setSearchPaths({QH_TEST_DATA_DIR, common});
    Global::getInstance()->setTimeRatio(1);
    return true;
}

/// The busy gate loaded into a fresh game, or a game without a gate when it does not load.
std::unique_ptr<BenchGateGame> loadBusyGate() {
    auto game = std::make_unique<BenchGateGame>();
    TileMapNode* map = TileMapNode::create(kLevel);
    if (!map) return game;
    game->gate = std::make_unique<Gate>(1);
    game->gate->initSelf(game.get(), map);
    return game;
}

/// Frees what a case made (the pool, the caches, the shell's singletons) so that nothing outlives it.
void cleanUp(std::unique_ptr<BenchGateGame>& game) {
    game.reset();
    resetEngineState();
    ShellState::reset();
    Log::setEcho(true);
}

void failToLoad(benchmark::State& state) {
    std::string what = "busy test gate ";
    what += kLevel;
    state.SkipWithError(BenchAssets::missing(what).c_str());
}

void loadBusy(benchmark::State& state) {
    Log::setEcho(false);
    const bool found = findFiles();
    std::unique_ptr<BenchGateGame> first = found ? loadBusyGate() : nullptr;
    if (!first || !first->gate || first->gate->getTargetTotalNum() != kTargets) {
        cleanUp(first);
        return failToLoad(state);
    }
    const std::string path = FileUtils::shared().fullPathForFilename(kLevel);
    TwinTimer twin("pugixml");
    for (auto _ : state) {
        twin.timeOurs(state, [&] { benchmark::DoNotOptimize(loadBusyGate()); });
        twin.timeTwin([&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file(path.c_str()));
        });
        AutoreleasePool::current().drain();
    }
    cleanUp(first);
    twin.report(state);
}

/// A copy of the common assets without a single picture, so that every one is a placeholder; empty on failure.
std::string placeholderAssets() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path from = BenchAssets::root() + "/common";
    const fs::path to = fs::temp_directory_path(error) / "qh_bench_placeholders";
    fs::remove_all(to, error);
    for (auto it = fs::recursive_directory_iterator(from, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path target = to / fs::relative(it->path(), from, error);
        if (it->is_directory()) fs::create_directories(target, error);
        else if (it->path().extension() != ".png") fs::copy_file(it->path(), target, error);
    }
    return error ? std::string() : to.string();
}

/// The busy gate loaded with no picture in the texture cache, from these search paths, and its
/// pictures decoded.
void loadBusyGateCold(const std::vector<std::string>& paths) {
    FileUtils::shared().setSearchPaths(paths);
    TextureCache::shared().removeAllTextures();
    benchmark::DoNotOptimize(loadBusyGate());
    while (TextureCache::shared().decodeNextPending()) {}
    AutoreleasePool::current().drain();
}

void loadBusyPictures(benchmark::State& state) {
    Log::setEcho(false);
    const bool found = findFiles();
    const std::string bare = found ? placeholderAssets() : std::string();
    std::unique_ptr<BenchGateGame> first = found && !bare.empty() ? loadBusyGate() : nullptr;
    if (!first || !first->gate || first->gate->getTargetTotalNum() != kTargets) {
        cleanUp(first);
        return failToLoad(state);
    }
    first.reset();
    const std::vector<std::string> drawn = {QH_TEST_DATA_DIR, BenchAssets::root() + "/common"};
    const std::vector<std::string> placeholders = {QH_TEST_DATA_DIR, bare};
    size_t pictures = 0;
    TwinTimer twin("placeholders");
    for (auto _ : state) {
        twin.timeOurs(state, [&] { loadBusyGateCold(drawn); });
        pictures = TextureCache::shared().size();
        twin.timeTwin([&] { loadBusyGateCold(placeholders); });
    }
    cleanUp(first);
    std::error_code error;
    std::filesystem::remove_all(bare, error);
    state.counters["pictures"] = static_cast<double>(pictures);
    twin.report(state);
}

/// The shipped gate ids: gate 0, the 90 gates of the maps and the tutorial gates.
std::vector<int> shippedGates() {
    std::vector<int> ids{0};
    for (int id = 1; id <= 90; ++id) ids.push_back(id);
    for (int id = 994; id <= 999; ++id) ids.push_back(id);
    return ids;
}

/// A shipped gate loaded into a fresh game, or a game without a gate when it does not load.
std::unique_ptr<BenchGateGame> loadShippedGate(int id) {
    auto game = std::make_unique<BenchGateGame>();
    TileMapNode* map = TileMapNode::create(Gate::fileOf(id));
    if (!map) return game;
    game->gate = std::make_unique<Gate>(id);
    game->gate->initSelf(game.get(), map);
    return game;
}

void loadShipped(benchmark::State& state) {
    Log::setEcho(false);
    const std::string common = BenchAssets::root() + "/common";
    std::vector<std::string> paths;
    FileUtils::shared().setSearchPaths({common});
    Global::getInstance()->setTimeRatio(1);
    for (int id : shippedGates()) {
        const std::string path = FileUtils::shared().fullPathForFilename(Gate::fileOf(id));
        std::unique_ptr<BenchGateGame> game = path.empty() ? nullptr : loadShippedGate(id);
        if (!game || !game->gate || game->gate->getTargetTotalNum() == 0) {
            cleanUp(game);
            state.SkipWithError(BenchAssets::missing("shipped level " + Gate::fileOf(id)).c_str());
            return;
        }
        paths.push_back(path);
        cleanUp(game);
        FileUtils::shared().setSearchPaths({common});
        Log::setEcho(false);
    }
    TwinTimer twin("pugixml");
    for (auto _ : state) {
        twin.timeOurs(state, [&] {
            for (int id : shippedGates()) benchmark::DoNotOptimize(loadShippedGate(id));
        });
        twin.timeTwin([&] {
            for (const std::string& path : paths) {
                pugi::xml_document doc;
                benchmark::DoNotOptimize(doc.load_file(path.c_str()));
            }
        });
        AutoreleasePool::current().drain();
    }
    std::unique_ptr<BenchGateGame> none;
    cleanUp(none);
    state.counters["levels"] = static_cast<double>(paths.size());
    twin.report(state);
}

/// A hook thrown straight down from the top middle, on the game's layer.
Hanger* throwHook(BenchGateGame& game) {
    Global::getInstance()->setcentreX(400);
    Global::getInstance()->setcentreY(440);
    Hanger* hook = Hanger::create(32, 10, 2, 9, 10, 0);
    game.layer->addChild(hook);
    game.layer->addChild(hook->getRope());
    hook->setAngle(270);
    hook->setStatus(Hanger::kThrown);
    return hook;
}

void tickBusy(benchmark::State& state) {
    Log::setEcho(false);
    std::unique_ptr<BenchGateGame> game = findFiles() ? loadBusyGate() : nullptr;
    if (!game || !game->gate) {
        cleanUp(game);
        return failToLoad(state);
    }
    Hanger* hook = throwHook(*game);
    double seconds = 0;
    for (auto _ : state) {
        // A catch reeled in leaves fewer targets: the gate is laid anew, untimed, to keep it busy.
        if (game->gate->getTargetTotalNum() < kTargets || hook->getStatus() == Hanger::kSwinging) {
            game = loadBusyGate();
            hook = throwHook(*game);
            AutoreleasePool::current().drain();
        }
        const auto start = std::chrono::steady_clock::now();
        hook->doAction(1.0f / 60, game.get());
        game->gate->doAction(1.0f / 60, game.get());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    cleanUp(game);
    reportFrameBudget(state, seconds);
}

} // namespace

BENCHMARK(loadBusy)->Name("gate_load_busy")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(loadBusyPictures)->Name("gate_load_busy_pictures")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(tickBusy)->Name("busy_gate_tick")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(loadShipped)->Name("gate_load_shipped")->UseManualTime()->Unit(benchmark::kMillisecond);
