// The tutorial game on its shipped levels, with the game's assets.
// guide_aim_step_tick times one GuideLayer::doAction of 1/60 s on gate 997
// (stage 4) while its aim step waits for the step target to come into the
// hook's aim, against the frame budget, beside its bare twin: the normal
// game's tick on the same game, which the tutorial's steps come before.
// guide_stage_change times a stage's end, from the call that leaves stage 6 to
// the end of stage 7's first frame, against the frame budget, beside its bare
// twin: the running scene replaced by an empty one and a frame run.
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/game/Gate.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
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

constexpr float kFrame = 1.0f / 60;
constexpr int kAimStage = 4;
constexpr int kLeftStage = 6;

std::unique_ptr<HeadlessHost> makeHost() {
    Log::setEcho(getenv("QH_BENCH_LOG") != nullptr);
    HeadlessOptions options;
    options.draw = false;
    options.config.assetRoot = BenchAssets::root();
    auto host = std::make_unique<HeadlessHost>(options);
    FileUtils::shared().setSearchPaths({BenchAssets::root() + "/EN", BenchAssets::root() + "/common"});
    return host;
}

void dropHost(std::unique_ptr<HeadlessHost>& host) {
    host.reset();
    resetEngineState();
    ShellState::reset();
    Log::setEcho(true);
}

// The stage playing on its own scene. Stage 4 with its lesson read goes straight to its aim step;
// stage 6 starts on its aim step by itself.
GuideLayer* startStage(HeadlessHost& host, int stage) {
    Director::getInstance().runWithScene(Scene::create());
    GuideLayer* guide = QuarryhookScene::getInstance()->getGuideLayer(stage, nullptr);
    if (!guide || !guide->getGate() || guide->getStepTargetCount() == 0) return nullptr;
    if (stage == kAimStage) guide->setStepExplained(true);
    QuarryhookScene::getInstance()->replaceScene(guide);
    host.step(2);
    return guide->isBackGround() ? nullptr : guide;
}

GuideLayer* runningGuide() {
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        if (auto* guide = dynamic_cast<GuideLayer*>(child)) return guide;
    }
    return nullptr;
}

void tickAimStep(benchmark::State& state) {
    auto host = makeHost();
    GuideLayer* guide = startStage(*host, kAimStage);
    if (!guide) {
        dropHost(host);
        state.SkipWithError(BenchAssets::missing("tutorial gate 997 with step targets, as stage 4").c_str());
        return;
    }
    RefPtr<GuideLayer> held(guide);
    TwinTimer twin("normal_game_tick");
    for (auto _ : state) {
        // Once the step has fired (the finger is up) or the game has ended, the stage begins anew, untimed.
        if (guide->getFingerState() != GuideLayer::kNoFinger || guide->isBackGround() || guide->getIsGameOver()) {
            guide = startStage(*host, kAimStage);
            if (!guide) break;
            held = guide;
            AutoreleasePool::current().drain();
        }
        twin.timeOurs(state, [&] { guide->doAction(kFrame); });
        twin.timeTwin([&] { guide->GameControl::doAction(kFrame); });
        AutoreleasePool::current().drain();
    }
    held = nullptr;
    dropHost(host);
    reportFrameBudget(state, twin.oursSeconds());
    twin.report(state);
}

// Stage 6 at its end, its award taken before: its won prompt closed, the next gameOver leaves it.
GuideLayer* stageAtItsEnd(HeadlessHost& host) {
    Player::getInstance()->setIsGetAwardByGuideId(kLeftStage, true);
    GuideLayer* guide = startStage(host, kLeftStage);
    if (!guide) return nullptr;
    guide->gameOver();
    host.step(1);
    Scene* scene = Director::getInstance().getRunningScene();
    for (Node* child : scene->getChildren()) {
        if (dynamic_cast<PromptLayer*>(child)) child->removeFromParent();
    }
    guide->setBackGround(false);
    return guide;
}

void changeStage(benchmark::State& state) {
    auto host = makeHost();
    bool reached = true;
    TwinTimer twin("scene_swap");
    for (auto _ : state) {
        GuideLayer* left = stageAtItsEnd(*host);
        if (!left) {
            reached = false;
            break;
        }
        RefPtr<GuideLayer> held(left);
        twin.timeOurs(state, [&] {
            left->gameOver();
            host->step(1);
        });
        GuideLayer* next = runningGuide();
        if (!next || next == left || next->getGuideStage() != kLeftStage + 1) {
            reached = false;
            break;
        }
        held = nullptr;
        twin.timeTwin([&] {
            Director::getInstance().replaceScene(Scene::create());
            host->step(1);
        });
        AutoreleasePool::current().drain();
    }
    dropHost(host);
    if (!reached) {
        state.SkipWithError(
            BenchAssets::missing("tutorial gates 998 and 999 with step targets, as stages 6 and 7").c_str());
        return;
    }
    reportFrameBudget(state, twin.oursSeconds());
    twin.report(state);
}

} // namespace

BENCHMARK(tickAimStep)->Name("guide_aim_step_tick")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(changeStage)->Name("guide_stage_change")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);
