// Gem skills in a busy game: the game controller on the busiest test gate (see
// bench/support/BusyGame.h) with a gem skill running, started through the game's
// own doJewelSkill with the random source seeded to pick the kind.
// Each case times one whole frame of 1/60 s of the headless host with drawing off
// (the game's tick, the particles, the actions), against the frame budget.
// - five_hanger_frame: while the five hooks fly, beside its bare twin: five
//   plain hooks stepped alone.
// - coin_rain_frame: while the coin rain falls (the game stands still but for
//   the rain), beside its bare twin: a particle system of the rain's file updated
//   alone, started again whenever the game starts a new rain, so that it is as
//   old and holds as many particles as the game's ("particles" and
//   "twin_particles" show both).
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/game/GameControl.h"
#include "Classes/game/Gate.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/JewelSkillSprite.h"
#include "bench/support/BusyGameRun.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr float kFrame = 1.0f / 60;

/// A seed whose first draw makes doJewelSkill pick the kind.
uint32_t seedForKind(int kind) {
    for (uint32_t seed = 1;; ++seed) {
        Random draw;
        draw.seed(seed);
        if (draw.next() % 4 == kind) return seed;
    }
}

/// Starts the skill through the game and waits, untimed, until its announcement has closed; false
/// when no skill of the kind runs then.
bool startSkill(HeadlessHost& host, GameControl& game, int kind) {
    Random::shared().seed(seedForKind(kind));
    game.doJewelSkill();
    for (int i = 0; i < 600 && game.isBackGround(); ++i) host.step(1);
    return !game.isBackGround() && game.getJewelSkillType() == kind;
}

struct Session {
    BusyGameRun run;
    /// Skills of the kind started so far.
    int skillsStarted = 0;

    explicit Session(int kind) {
        if (run.game() && startSkill(run.host(), *run.game(), kind)) ++skillsStarted;
    }
    /// The game with a skill of the kind running; null when none could be started.
    GameControl* game() const { return skillsStarted > 0 ? run.game() : nullptr; }
    /// Keeps a skill of the kind running on a game with targets left; false when it cannot.
    bool keepRunning(int kind) {
        if (run.game()->getJewelSkillType() == kind) return true;
        if (run.wornOut() && !run.restart()) return false;
        ++skillsStarted;
        return startSkill(run.host(), *run.game(), kind);
    }
};

/// Particles alive in the game's particle systems.
int gameRainParticles(const HeadlessHost& host) {
    int count = 0;
    for (Node* n : host.findAll([](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; }))
        count += static_cast<ParticleSystem*>(n)->getParticleCount();
    return count;
}

void fail(benchmark::State& state, const char* what) { state.SkipWithError(BusyGameRun::missing(what).c_str()); }

void fiveHangerFrame(benchmark::State& state) {
    Session session(JewelSkillSprite::kFiveHanger);
    if (!session.game()) return fail(state, "with the five-hook skill running");
    // The twin: five plain hooks thrown on the same game, rethrown when home.
    std::vector<RefPtr<Hanger>> bare;
    for (int i = 0; i < 5; ++i) bare.emplace_back(Hanger::create(32, 10, 0, 30, 0, 1));
    TwinTimer twin("five_plain_hooks");
    for (auto _ : state) {
        if (!session.keepRunning(JewelSkillSprite::kFiveHanger)) {
            fail(state, "lost its game");
            return;
        }
        for (int i = 0; i < 5; ++i) {
            if (bare[i]->getStatus() != Hanger::kSwinging) continue;
            bare[i]->setAngle(210 + 30 * i);
            bare[i]->setStatus(Hanger::kThrown);
        }
        twin.timeOurs(state, [&] { session.run.host().step(1); });
        twin.timeTwin([&] {
            for (const RefPtr<Hanger>& hook : bare) hook->doAction(kFrame, nullptr);
        });
        AutoreleasePool::current().drain();
    }
    bare.clear();
    reportFrameBudget(state, twin.oursSeconds());
    twin.report(state);
}

void coinRainFrame(benchmark::State& state) {
    Session session(JewelSkillSprite::kDrop);
    if (!session.game()) return fail(state, "with the coin rain running");
    RefPtr<ParticleSystem> rain = ParticleSystem::create("particle/tongqian/tongqian.plist");
    TwinTimer twin("rain_particles");
    double particles = 0, twinParticles = 0;
    for (auto _ : state) {
        const int started = session.skillsStarted;
        if (!session.keepRunning(JewelSkillSprite::kDrop)) {
            fail(state, "lost its game");
            return;
        }
        if (session.skillsStarted != started) rain->resetSystem();
        twin.timeOurs(state, [&] { session.run.host().step(1); });
        twin.timeTwin([&] { rain->update(kFrame); });
        AutoreleasePool::current().drain();
        particles += gameRainParticles(session.run.host());
        twinParticles += rain->getParticleCount();
    }
    reportFrameBudget(state, twin.oursSeconds());
    twin.report(state);
    state.counters["particles"] = particles / double(state.iterations());
    state.counters["twin_particles"] = twinParticles / double(state.iterations());
}

} // namespace

BENCHMARK(fiveHangerFrame)->Name("five_hanger_frame")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(coinRainFrame)->Name("coin_rain_frame")->UseManualTime()->Unit(benchmark::kMicrosecond);
