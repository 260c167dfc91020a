#include "Classes/bot/MenuRoutine.h"

#include <array>
#include <optional>
#include <string_view>

#include "Classes/bot/BotInput.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/scene/MenuItem.h"

namespace qh {

namespace {

using TapPoint = std::optional<Vec2> (*)(ScreenLayer& screen);

// The world map opens the map in its centre slot.
std::optional<Vec2> centreMap(ScreenLayer& screen) {
    constexpr int kCentreSlotTag = 2;
    Node* slot = screen.getChildByTag(kCentreSlotTag);
    if (!slot || !slot->isVisibleInTree()) return std::nullopt;
    return slot->getWorldPosition();
}

// A panel that waits for a touch to go on.
std::optional<Vec2> anywhere(ScreenLayer&) { return Vec2(400, 240); }

struct ScreenPlan {
    std::string_view screen;
    /// Best first; a press that changes nothing moves on to the next.
    std::array<std::string_view, 3> buttons;
    /// Where to tap when no button of the row is there.
    TapPoint otherwise = nullptr;
    /// Frames to let a press take effect before the next.
    int patience = 120;
};

const ScreenPlan kPlans[] = {
    {"GameOverLayer", {"OnNext", "OnReplay", "OnMenu"}},
    {"PromptLayer", {"OnConfirm", "OnOff"}},
    {"InterimPromptLayer", {}},
    {"PauseLayer", {"OnContinue"}},
    {"PayInfoLayer", {"OnBuy", "OnOff"}},
    {"Shop", {"OnStart", "OnBack"}, nullptr, 240},
    {"BuddhaReward", {"OnStart3"}},
    {"MainAttachLayer", {"OnStory", "OnPlay"}, anywhere},
    {"ExitLayer", {"OnContinue"}},
    {"RegisterLayer", {"OnReceive", "OnOff"}},
    {"BigLevelMenu", {}, centreMap},
    {"Story", {}, anywhere},
};

const ScreenPlan* planFor(const ScreenLayer& screen) {
    for (const ScreenPlan& plan : kPlans) {
        if (plan.screen == screen.className()) return &plan;
    }
    return nullptr;
}

} // namespace

void MenuRoutine::answer(ScreenLayer& screen, BotInput& input) {
    if (screen_.get() != &screen) {
        screen_ = &screen;
        framesOnScreen_ = 0;
        pressed_ = 0;
        // A player's reaction time, so that the runs of two seeds part.
        nextPressAt_ = std::uniform_int_distribution<int>(15, 45)(random_);
    }
    ++framesOnScreen_;
    if (input.isFingerDown() || framesOnScreen_ < nextPressAt_) return;
    pressNext(screen, input);
}

void MenuRoutine::pressNext(ScreenLayer& screen, BotInput& input) {
    const ScreenPlan* plan = planFor(screen);
    if (plan) {
        int count = 0;
        while (count < int(plan->buttons.size()) && !plan->buttons[count].empty()) ++count;
        for (int i = 0; i < count; ++i) {
            std::string_view name = plan->buttons[(pressed_ + i) % count];
            if (MenuItem* button = SceneReader::findButton(&screen, name)) {
                input.tap(SceneReader::tapPointOf(button));
                pressed_ += i + 1;
                nextPressAt_ = framesOnScreen_ + plan->patience;
                return;
            }
        }
        if (plan->otherwise) {
            if (auto point = plan->otherwise(screen)) {
                input.tap(*point);
                nextPressAt_ = framesOnScreen_ + plan->patience;
                return;
            }
        }
    }
    if (framesOnScreen_ >= kStuckFrames) {
        input.back();
        framesOnScreen_ = 0;
        nextPressAt_ = 0;
    }
}

} // namespace qh
