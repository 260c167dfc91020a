// Frame cost of the action manager in a busy scene: 2000 sprites, each moving
// and turning forever, one Director frame per iteration with drawing off,
// against the 16.7 ms frame budget ("budget_fraction" of the median frame).
#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSprites = 2000;
constexpr double kFrameBudgetNs = 1e9 / 60; // 16.7 ms

void actions_busy_scene_tick(benchmark::State& state) {
    qh::Director& director = qh::Director::getInstance();
    director.reset();
    director.setDrawing(false);
    qh::Scene* scene = qh::Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kSprites; ++i) {
        qh::Sprite* sprite = qh::Sprite::create();
        sprite->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        scene->addChild(sprite);
        // Rounds of different lengths, so that sprites do not all restart on the same frame.
        float move = 0.5f + 0.1f * (i % 7);
        sprite->runAction(qh::RepeatForever::create(
            qh::Sequence::create(qh::MoveBy::create(move, {20, 10}), qh::RotateBy::create(0.3f, 90))));
    }
    director.mainLoop(1 / 60.0f); // every action's start frame

    std::vector<double> frameNs;
    for (auto _ : state) {
        auto start = Clock::now();
        director.mainLoop(1 / 60.0f);
        double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        state.SetIterationTime(ns * 1e-9);
        frameNs.push_back(ns);
    }
    std::sort(frameNs.begin(), frameNs.end());
    double median = frameNs.empty() ? 0 : frameNs[frameNs.size() / 2];
    state.counters["median_ns"] = median;
    state.counters["budget_fraction"] = median / kFrameBudgetNs;
    director.reset();
}

BENCHMARK(actions_busy_scene_tick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
