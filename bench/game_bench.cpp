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
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ShellState.h"
#include "bench/support/BenchAssets.h"
#include "bench/support/BusyGame.h"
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

constexpr int kTargets = BusyGame::kTargets;
constexpr float kFrame = 1.0f / 60;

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
    BusyGame level;
    GameControl* game = level.install() ? BusyGame::start(*host) : nullptr;
    if (!game || game->getGate()->getTargetTotalNum() != kTargets) {
        host.reset();
        resetEngineState();
        ShellState::reset();
        Log::setEcho(true);
        state.SkipWithError(
            BenchAssets::missing(std::string("busy test gate ") + BusyGame::kGate + " as a game").c_str());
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
            game = BusyGame::start(*host);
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
