// The front end's main road on the headless host, drawing off as the host
// runs, acted through taps where the buttons are drawn, each against real time:
// - launch_to_main_screen_panel: a launch until the main screen's button panel
//   is up;
// - main_screen_to_running_game: from a launched main screen (its launch not
//   timed) through the play menu, the world map, its gate list and the shop
//   before a game until a game runs. Where the shop has no start button yet,
//   the road's last step makes the game as the shop's start does, without a
//   loading screen.
// "realtime_factor" is the frames' game seconds per real second taken (above 1
// is faster than a device shows the frames); "frames" is how many that was. A
// case without the layouts its road reads fails.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BenchAssets.h"
#include "bench/support/LayoutTexts.h"
#include "bench/support/RealTime.h"
#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr int kStepLimit = 900;
constexpr int kShopStartFrames = 120;

// The layouts each road reads.
const char* const kLaunchFiles[] = {"common/loading.lyti", "common/main.lyti", "common/mainAppend.lyti"};
const char* const kRoadFiles[] = {"common/loading.lyti",   "common/bigLevel.lyti", "common/slipGuide.lyti",
                                  "common/simlegate.lyti", "common/shop.lyti",     "common/guide1.lyti"};

// A launched game and the finger that walks it; every step counts its frames.
class Road {
public:
    Road() {
        HeadlessOptions options;
        options.config.assetRoot = BenchAssets::root();
        options.draw = false;
        host_ = std::make_unique<HeadlessHost>(options);
    }
    /// Launches with the day's gift already taken, so that the first tap goes on along the road.
    bool launch() {
        if (!host_->launch(std::make_unique<QuarryhookApplication>())) return false;
        Player::getInstance()->setRegisterDay(RegisterLayer::dayStamp(Clock::shared().today()));
        return true;
    }
    int frames() const { return host_->frame(); }

    template <typename T> T* find() const {
        return dynamic_cast<T*>(host_->findNode([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    bool stepUntil(const std::function<bool()>& done, int limit = kStepLimit) {
        for (int i = 0; i < limit; ++i) {
            host_->step(1);
            if (done()) return true;
        }
        return false;
    }
    /// Steps until a screen of class T runs started with no loading screen.
    template <typename T> T* arrive() {
        if (!stepUntil([&] { return !find<LoadingLayer>() && find<T>() && find<T>()->isStarted(); })) return nullptr;
        return find<T>();
    }
    void tap(Vec2 at) {
        host_->tap(at);
        host_->step(2);
    }
    void swipe(Vec2 from, Vec2 to) {
        host_->touchDown(from);
        host_->step(1);
        host_->touchMove(to);
        host_->step(1);
        host_->touchUp(to);
        host_->step(1);
    }
    /// Taps the visible button drawn with this normal picture; false when there is none, or when
    /// `bound` asks for a button whose screen has given it a handler and this one has none.
    bool press(const std::string& picture, bool bound = false) {
        auto* found = dynamic_cast<MenuItemImage*>(host_->findNode([&](Node* n) {
            auto* item = dynamic_cast<MenuItemImage*>(n);
            auto* normal = item ? dynamic_cast<Sprite*>(item->getNormalImage()) : nullptr;
            return normal && normal->getPictureName() == picture && item->isVisibleInTree();
        }));
        if (!found || (bound && !found->hasCallback())) return false;
        const Size size = found->getContentSize();
        tap(found->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }

    /// Launch until the panel is up and waits for its tap.
    const char* toPanel() {
        if (!launch()) return "the game did not launch";
        if (!stepUntil([&] { return !find<LoadingLayer>() && find<MainAttachLayer>(); })) return "no main screen panel";
        return nullptr;
    }
    /// From the panel's tap through the world map, gate 1's list and the shop to a running game.
    const char* toGame() {
        Player::getInstance()->setGuideIsFrist(false);
        tap({400, 240});
        MainAttachLayer* panel = find<MainAttachLayer>();
        if (!stepUntil([&] { return !panel->isBusy(); }) || !press("main/m_kaishi1.png")) return "no play button";
        host_->step(20);
        if (!press("main/m_gushi1.png")) return "no world map button";
        BigLevelMenu* map = arrive<BigLevelMenu>();
        if (!map) return "the world map did not come";
        if (stepUntil([&] { return find<SlipGuide>() != nullptr || !map->isBusy(); }) && find<SlipGuide>()) {
            swipe({300, 240}, {500, 240});
            swipe({500, 240}, {300, 240});
        }
        if (!stepUntil([&] { return !map->isBusy() && !map->isBlocked(); })) return "the world map stayed busy";
        tap({400, 250});
        if (!arrive<SimleLevelMenu>()) return "the gate list did not come";
        host_->step(10);
        tap({190, 330});
        if (!arrive<Shop>()) return "the shop did not come";
        Shop* shop = find<Shop>();
        stepUntil([&] { return !shop->isBusy(); });
        // The shop's start brings the game a second after the press.
        const bool started = press("shop/s_kaishi.png", true) &&
                             stepUntil([&] { return find<GameControl>() != nullptr; }, kShopStartFrames);
        if (!started) {
            QuarryhookScene* holder = QuarryhookScene::getInstance();
            holder->replaceScene(holder->getGameLayer(Global::getInstance()->getSelectGateId(), 1, nullptr));
        }
        if (!arrive<GameControl>()) return "the game did not start";
        return nullptr;
    }

private:
    std::unique_ptr<HeadlessHost> host_;
};

template <size_t N> void walk(benchmark::State& state, const char* const (&files)[N], bool throughTheRoad) {
    if (!readLayoutTexts(state, files)) return;
    Log::setEcho(false);
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        ShellState::reset();
        const char* error = nullptr;
        if (throughTheRoad) {
            // The launch is set-up: only the road from the main screen is timed.
            Road road;
            error = road.toPanel();
            const int start = road.frames();
            if (!error) timeIteration(state, seconds, [&] { error = road.toGame(); });
            frames += road.frames() - start;
        } else {
            timeIteration(state, seconds, [&] {
                Road road;
                error = road.toPanel();
                frames += road.frames();
            });
        }
        if (error) {
            state.SkipWithError(error);
            break;
        }
    }
    ShellState::reset();
    Log::setEcho(true);
    reportFrames(state, frames, seconds);
}

void launchToMainScreen(benchmark::State& state) { walk(state, kLaunchFiles, false); }
void mainScreenToGame(benchmark::State& state) { walk(state, kRoadFiles, true); }

} // namespace

BENCHMARK(launchToMainScreen)->Name("launch_to_main_screen_panel")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mainScreenToGame)->Name("main_screen_to_running_game")->UseManualTime()->Unit(benchmark::kMillisecond);
