// The panels over the main screen and a finished game, on the headless host
// with drawing off and the real layouts: the frame that opens each panel (its
// getter, its addition to the running scene and the first tick), beside a bare
// jsoncpp parse of its layout, and one lottery frame while a picked box opens
// (five boxes ticking and the box's particles), against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/BenchAssets.h"
#include "bench/support/LayoutTexts.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "Classes/frontend/DrawLayer.h"
#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "engine/base/Log.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr int kLaunchFrames = 120;

/// A launched game on the headless host, drawing off, with a screen of class T running.
template <typename T> struct PanelHost {
    std::unique_ptr<HeadlessHost> host;
    T* owner = nullptr;

    // Quiet while it lives: the game logs each screen it builds and frees.
    PanelHost() { Log::setEcho(false); }
    bool start() {
        ShellState::reset();
        HeadlessOptions options;
        options.config.assetRoot = BenchAssets::root();
        options.draw = false;
        host = std::make_unique<HeadlessHost>(options);
        if (!host->launch(std::make_unique<QuarryhookApplication>())) return false;
        host->step(kLaunchFrames);
        owner = T::create();
        QuarryhookScene::getInstance()->replaceScene(owner);
        host->step(1);
        return true;
    }
    ~PanelHost() {
        host.reset();
        ShellState::reset();
        Log::setEcho(true);
    }
};

/// Times the opening frame of a panel built by `open` over a screen of class T.
template <typename T>
void openingFrame(benchmark::State& state, const char* layout, std::function<Layer*(QuarryhookScene&, T*)> open) {
    const std::string file = std::string("common/") + layout;
    auto read = readLayoutTexts(state, std::vector<const char*>{file.c_str()});
    if (!read) return;
    const std::vector<std::string>& texts = *read;
    PanelHost<T> panels;
    if (!panels.start()) {
        state.SkipWithError("the game did not launch");
        return;
    }
    QuarryhookScene& holder = *QuarryhookScene::getInstance();
    TwinTimer twin("jsoncpp");
    for (auto _ : state) {
        Layer* panel = nullptr;
        twin.timeOurs(state, [&] {
            panel = open(holder, panels.owner);
            if (panel) holder.addLayerToRunningScene(panel);
            panels.host->step(1);
        });
        if (!panel) {
            state.SkipWithError("the panel could not be built");
            break;
        }
        holder.removeLayerToRunningScene(panel);
        panels.host->step(1);
        twin.timeTwin([&] { parseLayoutsBare(texts); });
    }
    if (!state.error_occurred()) {
        twin.report(state);
        reportFrameBudget(state, twin.oursSeconds());
    }
}

void dailyGift(benchmark::State& state) {
    openingFrame<MainLayer>(state, "register.lyti",
                            [](QuarryhookScene& h, MainLayer* main) { return h.getRegisterLayer(main); });
}
void lottery(benchmark::State& state) {
    openingFrame<GameControl>(state, "draw.lyti",
                              [](QuarryhookScene& h, GameControl* game) { return h.getDrawLayer(game); });
}
void settings(benchmark::State& state) {
    openingFrame<MainAttachLayer>(state, "setting.lyti", [](QuarryhookScene& h, MainAttachLayer* panel) {
        return h.getSettingMenu(panel, ScreenType::Main);
    });
}
void help(benchmark::State& state) {
    openingFrame<MainAttachLayer>(state, "halp.lyti", [](QuarryhookScene& h, MainAttachLayer* panel) {
        return h.getHalpLayer(panel, ScreenType::Main);
    });
}

/// Steps until the lottery is in the step, or gives up after a few seconds of frames.
bool stepUntil(HeadlessHost& host, DrawLayer& lottery, int step) {
    for (int frame = 0; frame < 600 && lottery.getStep() != step; ++frame) host.step(1);
    return lottery.getStep() == step;
}

void lotteryOpeningBox(benchmark::State& state) {
    if (!BenchAssets::read("common/draw.lyti")) {
        state.SkipWithError(BenchAssets::missing("draw.lyti").c_str());
        return;
    }
    PanelHost<GameControl> panels;
    double seconds = 0;
    const char* error = panels.start() ? nullptr : "the game did not launch";
    DrawLayer* draw = error ? nullptr : QuarryhookScene::getInstance()->getDrawLayer(panels.owner);
    if (!error && !draw) error = "the lottery could not be built";
    if (!error) {
        QuarryhookScene::getInstance()->addLayerToRunningScene(draw);
        if (!stepUntil(*panels.host, *draw, 4)) error = "the lottery never took a pick";
    }
    if (!error) {
        Rect slot = draw->slotRect(0);
        panels.host->tap({slot.origin.x + 56, slot.origin.y + 46});
        panels.host->step(1);
        if (draw->getStep() != 5) error = "the picked box did not open";
    }
    for (auto _ : state) {
        if (error) break;
        auto start = std::chrono::steady_clock::now();
        panels.host->step(1);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    // The box opens for 0.8 s (48 frames): the 40 frames timed all lie inside that step.
    if (!error && draw->getStep() != 5) error = "the timed frames left the opening step";
    if (error) {
        state.SkipWithError(error);
        return;
    }
    reportFrameBudget(state, seconds);
}

} // namespace

BENCHMARK(dailyGift)->Name("open_daily_gift")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(lottery)->Name("open_lottery")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(settings)->Name("open_settings")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(help)->Name("open_help")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(lotteryOpeningBox)
    ->Name("lottery_frame_box_opening")
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);
