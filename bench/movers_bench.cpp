// Moving targets on their real skeleton files (assets/common/flash/):
// - movers_gate_tick: one frame of a gate holding 40 moving targets of eight kinds
//   (walkers, the princess, the bull, fish, birds, bats, spiders), their skeletons
//   playing, as a fraction of the 16.7 ms frame budget, beside its bare twin: the
//   engine's update of the same 40 skeletons;
// - movers_register_all: the once-per-game registration and first build of every
//   kind the factory makes, beside a bare engine load of the same skeleton files.
// The level is written here; the skeletons are the game's. A case that cannot run
// fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/game/Gate.h"
#include "Classes/game/GateGame.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/movers/DynamicTargetControl.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/ShellState.h"
#include "bench/support/BenchAssets.h"
#include "bench/support/BenchGateGame.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "engine/app/EngineState.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/tilemap/TileMapNode.h"
#include "engine/tilemap/TmxReader.h"

using namespace qh;

namespace {

constexpr int kMovers = 40;
constexpr int kMixedKinds[] = {5002, 5004, 5005, 5006, 5007, 5008, 5013, 5014};
constexpr int kFirstId = 5001;
constexpr int kLastId = 5017;


/// A level of 800×480 whose "logic" group holds the 40 movers, five of each mixed kind, each
/// walking or flying a 150-point path.
std::string busyMoverLevel() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\"50\" height=\"30\" tilewidth=\"16\" tileheight=\"16\">\n"
           " <objectgroup id=\"1\" name=\"logic\">\n";
    for (int i = 0; i < kMovers; ++i) {
        const int kind = kMixedKinds[i % std::size(kMixedKinds)];
        const int x = 40 + (i % 8) * 80, y = 40 + (i / 8) * 70;
        out << "  <object id=\"" << i + 1 << "\" x=\"" << x << "\" y=\"" << 480 - y << "\"><properties>"
            << "<property name=\"typeid\" type=\"int\" value=\"" << kind << "\"/>"
            << "<property name=\"pointcount\" type=\"int\" value=\"2\"/>"
            << "<property name=\"pointx1\" type=\"int\" value=\"" << x + 150 << "\"/>"
            << "<property name=\"pointy1\" type=\"int\" value=\"" << 450 - y - 30 << "\"/>"
            << "</properties></object>\n";
    }
    out << " </objectgroup>\n</map>\n";
    return out.str();
}

/// The skeleton files of every kind the factory builds.
std::vector<std::string> kindFiles() {
    std::vector<std::string> files;
    for (int id = kFirstId; id <= kLastId; ++id) {
        const DynamicTargetControl::Kind* kind = DynamicTargetControl::kindOf(id);
        if (kind && kind->build && kind->skeleton &&
            std::find(files.begin(), files.end(), kind->skeleton) == files.end())
            files.push_back(kind->skeleton);
    }
    return files;
}

/// Points the search paths at the game's assets; false when a kind's skeleton file is not there.
bool findFiles(std::string& missing) {
    const std::string common = BenchAssets::root() + "/common";
    FileUtils::shared().setSearchPaths({common});
    Global::getInstance()->setTimeRatio(1);
    for (const std::string& file : kindFiles()) {
        if (!std::filesystem::is_directory(common) || !FileUtils::shared().isFileExist(file)) {
            missing = "skeleton " + file;
            return false;
        }
    }
    return true;
}

std::unique_ptr<BenchGateGame> loadMoverGate() {
    Global::getInstance()->initCurrGameLayerLoadDynamicTarget();
    auto game = std::make_unique<BenchGateGame>();
    TileMapNode* map = TileMapNode::create(TmxReader::parse(busyMoverLevel(), "tmx/movers_bench.tmx"));
    if (!map) return game;
    game->gate = std::make_unique<Gate>(1);
    game->gate->initSelf(game.get(), map);
    return game;
}

void cleanUp(std::unique_ptr<BenchGateGame>& game) {
    game.reset();
    resetEngineState();
    ShellState::reset();
    Log::setEcho(true);
}

/// The skeletons of the gate's movers, staggered so that they do not all key in the same frame.
std::vector<Armature*> playingSkeletons(const Gate& gate) {
    std::vector<Armature*> skeletons;
    for (const RefPtr<DynamicTarget>& mover : gate.getDynamicTargets()) {
        auto* skeleton = static_cast<Armature*>(mover->getArmature());
        skeleton->update(static_cast<float>(skeletons.size()) / kMovers);
        skeletons.push_back(skeleton);
    }
    return skeletons;
}

void moverGateTick(benchmark::State& state) {
    Log::setEcho(false);
    std::string missing;
    std::unique_ptr<BenchGateGame> game = findFiles(missing) ? loadMoverGate() : nullptr;
    if (!game || !game->gate || game->gate->getDynamicTargets().size() != kMovers) {
        cleanUp(game);
        return state.SkipWithError(BenchAssets::missing(missing.empty() ? "a gate of 40 movers" : missing).c_str());
    }
    // Every mover is an Armature: the factory builds none without a skeleton animation.
    const std::vector<Armature*> skeletons = playingSkeletons(*game->gate);
    constexpr float dt = 1.0f / 60;
    TwinTimer twin("skeleton_update");
    for (auto _ : state) {
        twin.timeOurs(state, [&] {
            game->gate->doAction(dt, game.get());
            for (Armature* skeleton : skeletons) skeleton->update(dt);
        });
        twin.timeTwin([&] {
            for (Armature* skeleton : skeletons) skeleton->update(dt);
        });
    }
    const double seconds = twin.oursSeconds();
    state.counters["movers_left"] = static_cast<double>(game->gate->getDynamicTargets().size());
    cleanUp(game);
    twin.report(state);
    reportFrameBudget(state, seconds);
}

void registerAllKinds(benchmark::State& state) {
    Log::setEcho(false);
    std::string missing;
    if (!findFiles(missing)) {
        std::unique_ptr<BenchGateGame> none;
        cleanUp(none);
        return state.SkipWithError(BenchAssets::missing(missing).c_str());
    }
    const std::vector<std::string> files = kindFiles();
    DynamicTargetControl control;
    ArmatureDataManager& store = ArmatureDataManager::shared();
    TwinTimer twin("skeleton_load");
    int built = 0;
    for (auto _ : state) {
        twin.timeOurs(state, [&] {
            Global::getInstance()->initCurrGameLayerLoadDynamicTarget();
            for (int id = kFirstId; id <= kLastId; ++id)
                built += control.getDynamicTargetById(id, 0, 100, 100) != nullptr;
        });
        twin.timeTwin([&] {
            for (const std::string& file : files) {
                store.removeArmatureFile(file);
                benchmark::DoNotOptimize(store.addArmatureFile(file));
            }
        });
        AutoreleasePool::current().drain();
    }
    state.counters["kinds"] = static_cast<double>(built) / static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    std::unique_ptr<BenchGateGame> none;
    cleanUp(none);
    twin.report(state);
}

} // namespace

BENCHMARK(moverGateTick)->Name("movers_gate_tick")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(registerAllKinds)->Name("movers_register_all")->UseManualTime()->Unit(benchmark::kMicrosecond);
