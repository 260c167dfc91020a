// A busy game's frame tick: the game controller on the busiest test gate
// (tests/data/tmx/busy_gate.tmx, 60 static targets, played as gate 1), built from
// "guide1.lyti" with the game's assets, past its count-down, its hook always in
// flight, a strength glow and an hourglass running and explosions playing.
// busy_game_tick times one GameControl::doAction of 1/60 s against the frame
// budget, beside its bare twin: the hook's and the gate's own steps on the same
// game, which the controller wraps with its clock, HUD, effects and gems.
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include "Classes/game/GameControl.h"
#include "Classes/game/Gate.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Role.h"
#include "bench/support/BusyGameRun.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "engine/base/AutoreleasePool.h"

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
    BusyGameRun run;
    if (!run.game()) return state.SkipWithError(BusyGameRun::missing("as a game").c_str());
    TwinTimer twin("gate_and_hook");
    int frame = 0;
    for (auto _ : state) {
        // A game that ran out of targets or ended is begun anew, untimed.
        if (run.wornOut() && !run.restart()) break;
        GameControl* game = run.game();
        keepBusy(*game, ++frame);
        twin.timeOurs(state, [&] { game->doAction(kFrame); });
        twin.timeTwin([&] {
            game->getRole()->getHanger()->doAction(kFrame, game);
            game->getGate()->doAction(kFrame, game);
        });
        AutoreleasePool::current().drain();
    }
    reportFrameBudget(state, twin.oursSeconds());
    twin.report(state);
}

} // namespace

BENCHMARK(tickBusyGame)->Name("busy_game_tick")->UseManualTime()->Unit(benchmark::kMicrosecond);
