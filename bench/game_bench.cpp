// A busy game's frame tick: the game controller on the busiest test gate
// (tests/data/tmx/busy_gate.tmx, 60 static targets, played as gate 1), built from
// "guide1.lyti" with the game's assets, past its count-down, its hook always in
// flight, a strength glow and an hourglass running and explosions playing.
// busy_game_tick times one GameControl::doAction of 1/60 s against the frame
// budget, beside its bare twin: the hook's and the gate's own steps on the same
// game, which the controller wraps with its clock, HUD, effects and gems.
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Classes/game/CountDownEffect.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/Gate.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Role.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "engine/app/EngineState.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr const char* kBusyGate = "tmx/busy_gate.tmx";
constexpr int kTargets = 60;
constexpr float kFrame = 1.0f / 60;

/// The busy gate served as gate 1 from a folder of its own, searched before the game's assets.
class BusyLevel {
public:
    BusyLevel() : folder_(std::filesystem::temp_directory_path() / ("qh-game-bench-" + std::to_string(::getpid()))) {}
    ~BusyLevel() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    bool install() {
        const std::filesystem::path source = std::filesystem::path(QH_TEST_DATA_DIR) / kBusyGate;
        const std::string common = BenchAssets::root() + "/common";
        if (!std::filesystem::exists(source) || !std::filesystem::is_directory(common)) return false;
        std::error_code ec;
        std::filesystem::create_directories(folder_ / "tmx", ec);
        std::filesystem::copy_file(source, folder_ / "tmx/1.tmx", std::filesystem::copy_options::overwrite_existing, ec);
        std::filesystem::copy(source.parent_path() / "pictures", folder_ / "tmx/pictures",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              ec);
        FileUtils::shared().setSearchPaths({folder_.string(), common});
        return !ec;
    }

private:
    std::filesystem::path folder_;
};

/// A game on the busy gate in the running scene, started and past its count-down; null when it cannot be.
GameControl* startBusyGame(HeadlessHost& host) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Player* player = Player::getInstance();
    for (int prop : {3, 4}) player->appendPropNum(prop, 99 - player->getPropNum(prop));
    GameControl* game = QuarryhookScene::getInstance()->getGameLayer(1, Role::kTangseng, nullptr);
    if (!game || !game->getGate() || !game->getRole()) return nullptr;
    scene->addChild(game);
    for (int i = 0; i < 300 && (game->isBackGround() || i < 3); ++i) host.step(1);
    return game->isBackGround() ? nullptr : game;
}

/// Keeps the game busy: the hook thrown, a strength glow and an hourglass running, a few blasts.
void keepBusy(GameControl& game, int frame) {
    Hanger* hook = game.getRole()->getHanger();
    if (hook->getStatus() == Hanger::kSwinging && hook->getCanThrow()) {
        hook->setAngle(270);
        hook->setStatus(Hanger::kThrown);
    }
    if (!game.getStrengthActive()) game.onMenuItemProp2Clicked(nullptr);
    if (!game.getHourglassActive()) game.onMenuItemProp3Clicked(nullptr);
    if (frame % 10 == 0) game.addExplode(HookGame::kBarrelExplode, 200 + frame % 400, 240);
    if (game.getLeaveTime() < 30) game.setLeaveTime(60);
}

void tickBusyGame(benchmark::State& state) {
    Log::setEcho(false);
    HeadlessOptions options;
    options.draw = false;
    options.config.assetRoot = BenchAssets::root();
    auto host = std::make_unique<HeadlessHost>(options);
    BusyLevel level;
    GameControl* game = level.install() ? startBusyGame(*host) : nullptr;
    if (!game || game->getGate()->getTargetTotalNum() != kTargets) {
        host.reset();
        resetEngineState();
        ShellState::reset();
        Log::setEcho(true);
        state.SkipWithError(BenchAssets::missing(std::string("busy test gate ") + kBusyGate + " as a game").c_str());
        return;
    }
    RefPtr<GameControl> held(game);
    TwinTimer twin("gate_and_hook");
    int frame = 0;
    for (auto _ : state) {
        // A game that ran out of targets or ended is begun anew, untimed.
        if (game->getIsGameOver() || game->getGate()->getTargetTotalNum() < kTargets / 2) {
            game->removeFromParent();
            AutoreleasePool::current().drain();
            game = startBusyGame(*host);
            if (!game) break;
            held = game;
        }
        keepBusy(*game, ++frame);
        twin.timeOurs(state, [&] { game->doAction(kFrame); });
        twin.timeTwin([&] {
            game->getRole()->getHanger()->doAction(kFrame, game);
            game->getGate()->doAction(kFrame, game);
        });
        AutoreleasePool::current().drain();
    }
    held = nullptr;
    host.reset();
    resetEngineState();
    ShellState::reset();
    Log::setEcho(true);
    reportFrameBudget(state, twin.oursSeconds());
    twin.report(state);
}

} // namespace

BENCHMARK(tickBusyGame)->Name("busy_game_tick")->UseManualTime()->Unit(benchmark::kMicrosecond);
