// The pet park on the headless host with drawing off and the real layout and
// skeleton files:
// - park_frame: one frame of the park with its four pets young, their skeletons
//   playing, one pet growing (the grow flip-book) and the hearts rising over
//   another, as a fraction of the 16.7 ms frame budget; park_frame_drawn is the
//   same frame drawn by the off-screen software renderer;
// - park_enter: the park built from its layout and entering the running scene
//   (the four pets with their skeleton files registered, the panel and the
//   counters), beside a bare engine/skeleton load of the same four files. Each
//   iteration starts from empty skeleton and picture caches, as leaving the
//   park leaves them.
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "Classes/pets/Pet.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr int kLaunchFrames = 120;
const std::vector<std::string> kSkeletonFiles = {
    "animation/jingxigui/skeleton.xml", "animation/linggandawang/skeleton.xml", "animation/yumiangongzhu/skeleton.xml",
    "animation/niumowang/skeleton.xml"};

/// A launched game on the headless host, drawing off, its four pets owned and young.
struct ParkHost {
    std::unique_ptr<HeadlessHost> host;

    // Quiet while it lives: the game logs each screen it builds and frees.
    ParkHost() { Log::setEcho(false); }
    ~ParkHost() {
        host.reset();
        ShellState::reset();
        Log::setEcho(true);
    }
    /// False, with the reason, when the game does not launch or a skeleton file is missing.
    bool start(std::string& missing, bool draw = false) {
        ShellState::reset();
        HeadlessOptions options;
        options.config.assetRoot = BenchAssets::root();
        options.draw = draw;
        host = std::make_unique<HeadlessHost>(options);
        if (!host->launch(std::make_unique<QuarryhookApplication>())) {
            missing = "a game that launches";
            return false;
        }
        host->step(kLaunchFrames);
        for (const std::string& file : kSkeletonFiles) {
            if (FileUtils::shared().isFileExist(file)) continue;
            missing = "skeleton " + file;
            return false;
        }
        Player& player = *Player::getInstance();
        for (int element : PetParkLayer::kPetElements) {
            player.setPetHaving(element, true);
            player.appendPetHeart(element, 10 - player.getPetHeart(element));
        }
        return true;
    }
    /// The park as the only screen of the running scene, or null when its layout cannot be read.
    PetParkLayer* showPark() {
        PetParkLayer* park = QuarryhookScene::getInstance()->getPetParkLayer(nullptr);
        if (!park) return nullptr;
        QuarryhookScene::getInstance()->replaceScene(park);
        host->step(1);
        park->startSelf();
        host->step(30);
        return park;
    }
};

void emptyCaches() {
    ArmatureDataManager::shared().removeAll();
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
}

void parkFrame(benchmark::State& state, bool draw) {
    ParkHost park;
    std::string missing;
    PetParkLayer* layer = park.start(missing, draw) ? park.showPark() : nullptr;
    if (!layer || layer->getPets().size() != 4) {
        return state.SkipWithError(BenchAssets::missing(missing.empty() ? "the pet park" : missing).c_str());
    }
    Pet* growing = layer->getPets()[0].get();
    Pet* fed = layer->getPets()[2].get();
    double seconds = 0;
    int frame = 0;
    for (auto _ : state) {
        // Keeps a flip-book and the hearts going: each lasts about half a second.
        if (!growing->getGrowEffect()) growing->doGrow();
        if (frame++ % 30 == 0) fed->addHeart(0, 1);
        const auto start = std::chrono::steady_clock::now();
        park.host->step(1);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    reportFrameBudget(state, seconds);
}

void parkEnter(benchmark::State& state) {
    ParkHost park;
    std::string missing;
    if (!park.start(missing)) return state.SkipWithError(BenchAssets::missing(missing).c_str());
    QuarryhookScene& holder = *QuarryhookScene::getInstance();
    Layer* stage = Layer::create();
    holder.replaceScene(stage);
    park.host->step(1);
    ArmatureDataManager& skeletons = ArmatureDataManager::shared();
    TwinTimer twin("skeleton_load");
    for (auto _ : state) {
        emptyCaches();
        PetParkLayer* layer = nullptr;
        twin.timeOurs(state, [&] {
            layer = holder.getPetParkLayer(nullptr);
            if (layer) holder.addLayerToRunningScene(layer);
        });
        if (layer) holder.removeLayerToRunningScene(layer);
        AutoreleasePool::current().drain();
        emptyCaches();
        twin.timeTwin([&] {
            for (const std::string& file : kSkeletonFiles) benchmark::DoNotOptimize(skeletons.addArmatureFile(file));
        });
    }
    twin.report(state);
}

} // namespace

BENCHMARK_CAPTURE(parkFrame, park_frame, false)->Name("park_frame")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(parkFrame, park_frame_drawn, true)
    ->Name("park_frame_drawn")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(parkEnter)->Name("park_enter")->UseManualTime()->Unit(benchmark::kMicrosecond);
