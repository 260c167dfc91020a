// Role selection on the headless host over the shop before a game, on the real
// layouts and pictures:
// - role_selection_turn_frame/drawn:N: one frame while the carousel turns (four
//   slots of decorations following their anchors, the timeline moving them),
//   drawn off screen (1) or not drawn (0), against the 16.7 ms budget;
// - person_to_role_selection: from the tap on the shop's "OnPerson" to the
//   first frame that draws role selection, against the budget ("budget_fraction"
//   is then a number of frames' worth of time), beside a bare jsoncpp parse of
//   "selectRolePet.lyti", which the screen's getter reads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/LayoutTexts.h"
#include "bench/support/TwinTimer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr int kStepLimit = 600;
constexpr int kTurnFrames = 18; // "xiangzuo" runs 0.3 s
const std::vector<const char*> kLayout = {"common/selectRolePet.lyti"};

// A launched game with the shop before a game on gate 5 up and still.
class ShopHost {
public:
    explicit ShopHost(bool draw) {
        HeadlessOptions options;
        options.config.assetRoot = BenchAssets::root();
        options.draw = draw;
        host = std::make_unique<HeadlessHost>(options);
    }
    ~ShopHost() {
        host.reset();
        ShellState::reset();
    }
    const char* start() {
        if (!host->launch(std::make_unique<QuarryhookApplication>())) return "the game did not launch";
        Player* player = Player::getInstance();
        player->setRegisterDay(RegisterLayer::dayStamp(Clock::shared().today()));
        player->setGuideSlipRole(false);
        QuarryhookScene& holder = *QuarryhookScene::getInstance();
        Global::getInstance()->setSelectGateId(5);
        LoadingLayer* loading = holder.getLoadingLayer();
        Shop* made = loading ? holder.getShopLayer(loading, nullptr, ScreenType::None) : nullptr;
        if (!made) return "the shop could not be built";
        loading->setNextLayer(ScreenType::Shop, made);
        loading->addLoadingLayer(0, made);
        holder.replaceScene(loading);
        shop = made;
        if (!stepUntil([&] { return shop && shop.get()->isStarted() && !shop.get()->isBusy(); }))
            return "the shop never became ready";
        return nullptr;
    }
    template <typename Done> bool stepUntil(Done done) {
        for (int i = 0; i < kStepLimit; ++i) {
            host->step(1);
            if (done()) return true;
        }
        return false;
    }
    SelectRoleAndPet* roles() const {
        return dynamic_cast<SelectRoleAndPet*>(
            host->findNode([](Node* n) { return dynamic_cast<SelectRoleAndPet*>(n) != nullptr; }));
    }
    /// The centre of the shop's role button on the screen.
    bool personButton(Vec2& at) const {
        auto* item = dynamic_cast<MenuItem*>(host->findNode([](Node* n) {
            auto* button = dynamic_cast<MenuItem*>(n);
            return button && button->getSelectorName() == "OnPerson" && button->isVisibleInTree();
        }));
        if (!item) return false;
        const Size size = item->getContentSize();
        at = item->convertToWorldSpace({size.width / 2, size.height / 2});
        return true;
    }

    std::unique_ptr<HeadlessHost> host;
    WeakRef<Shop> shop;
};

// The debug log stays quiet while a case runs, the destruction of its host included.
struct QuietLog {
    QuietLog() { Log::setEcho(false); }
    ~QuietLog() { Log::setEcho(true); }
};

template <typename F> double secondsOf(F&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void roleSelectionTurnFrame(benchmark::State& state) {
    if (!readLayoutTexts(state, kLayout)) return;
    QuietLog quiet;
    ShopHost shop(state.range(0) != 0);
    const char* error = shop.start();
    Vec2 person;
    if (!error && !shop.personButton(person)) error = "the shop shows no role button";
    SelectRoleAndPet* roles = nullptr;
    if (!error) {
        shop.host->tap(person);
        if (!shop.stepUntil([&] { return (roles = shop.roles()) && roles->hasCentreRect(); }))
            error = "role selection never finished its entrance";
    }
    double seconds = 0;
    int frame = 0;
    for (auto _ : state) {
        if (error) break;
        // Each turn is started untimed; its frames are timed, the first one included.
        if (frame % kTurnFrames == 0) roles->setCurrRole(frame / kTurnFrames % 2 == 0);
        const double s = secondsOf([&] { shop.host->step(1); });
        seconds += s;
        state.SetIterationTime(s);
        ++frame;
    }
    if (error) {
        state.SkipWithError(error);
        return;
    }
    reportFrameBudget(state, seconds);
}

void personToRoleSelection(benchmark::State& state) {
    auto texts = readLayoutTexts(state, kLayout);
    if (!texts) return;
    QuietLog quiet;
    ShopHost shop(true);
    const char* error = shop.start();
    Vec2 person;
    if (!error && !shop.personButton(person)) error = "the shop shows no role button";
    TwinTimer twin("jsoncpp");
    long frames = 0;
    for (auto _ : state) {
        if (error) break;
        twin.timeOurs(state, [&] {
            shop.host->tap(person);
            // The frame that runs the press adds the screen and draws it.
            if (!shop.stepUntil([&] {
                    ++frames;
                    SelectRoleAndPet* roles = shop.roles();
                    return roles && roles->isVisible();
                }))
                error = "role selection never showed";
        });
        if (error) break;
        // Back to the shop, untimed, for the next press.
        shop.host->back();
        if (!shop.stepUntil([&] { return !shop.roles() && shop.shop && !shop.shop.get()->isBlocked(); }))
            error = "the shop did not come back";
        twin.timeTwin([&] { parseLayoutsBare(*texts); });
    }
    if (error) {
        state.SkipWithError(error);
        return;
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
    twin.report(state);
    reportFrameBudget(state, twin.oursSeconds());
}

} // namespace

BENCHMARK(roleSelectionTurnFrame)
    ->Name("role_selection_turn_frame")
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(personToRoleSelection)->Name("person_to_role_selection")->UseManualTime()->Unit(benchmark::kMillisecond);
