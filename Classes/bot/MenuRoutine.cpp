#include "Classes/bot/MenuRoutine.h"

#include <array>
#include <optional>
#include <string_view>

#include "Classes/bot/BotInput.h"
#include "Classes/bot/PetVisit.h"
#include "Classes/bot/ResultsVisit.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/bot/ShopVisit.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

/// A tap (from == to) or a swipe.
struct Gesture {
    Vec2 from, to;
};
/// What to do on the screen, given how many gestures it has had from the bot already.
using GestureFor = std::optional<Gesture> (*)(ScreenLayer& screen, int made);

Gesture tapAt(Vec2 p) { return {p, p}; }

// The world map opens the map standing in its centre: of its four slots, the one nearest the
// middle of the screen (a turn moves the slots about).
std::optional<Gesture> centreMap(ScreenLayer& screen, int) {
    // A map the road stands on is turned to first, as a player swipes the carousel.
    if (const int turn = PetVisit::mapTurn(screen); turn != 0)
        return turn > 0 ? Gesture{{550, 240}, {250, 240}} : Gesture{{250, 240}, {550, 240}};
    constexpr int kSlotCount = 4;
    constexpr Vec2 kMiddle{400, 240};
    std::optional<Gesture> nearest;
    float best = 0;
    for (int tag = 1; tag <= kSlotCount; ++tag) {
        Node* slot = screen.getChildByTag(tag);
        if (!slot || !slot->isVisibleInTree()) continue;
        const Vec2 at = slot->getWorldPosition();
        const float distance = (at - kMiddle).length();
        if (!nearest || distance < best) {
            nearest = tapAt(at);
            best = distance;
        }
    }
    return nearest;
}

// The gate list: the last open gate of the page in view, the way on for a player going through.
std::optional<Gesture> lastOpenGate(ScreenLayer& screen, int) {
    constexpr int kItemsOnAPage = 6;
    constexpr std::string_view kLight = "sLevel/l_liang.png";
    std::optional<Gesture> last;
    for (int tag = 1; tag <= kItemsOnAPage; ++tag) {
        Node* item = screen.getChildByTag(tag);
        if (!item) continue;
        for (Sprite* light : SceneReader::findAll<Sprite>(item)) {
            if (light->getPictureName() == kLight && light->isVisibleInTree()) last = tapAt(item->getWorldPosition());
        }
    }
    return last;
}

// The swipe tutorial asks for a swipe to the right, then one to the left; both are offered in turn.
std::optional<Gesture> swipeAcross(ScreenLayer&, int made) {
    return made % 2 == 0 ? Gesture{{250, 240}, {550, 240}} : Gesture{{550, 240}, {250, 240}};
}

// The lottery: a closed box while picks are left and no prize is shown, a tap beside the boxes while
// they are shown and shuffled; two dozen tries at most, so that a player short of ingots closes it
// in the end. With no pick left, or a prize shown, the buttons answer.
std::optional<Gesture> closedBox(ScreenLayer& screen, int made) {
    constexpr int kSlotsTag = 1;
    constexpr int kPicksLeftTag = 7;
    constexpr int kPrizePopupTag = 2;
    constexpr int kMaxTries = 24;
    Node* popup = screen.getChildByTag(kPrizePopupTag);
    Node* slots = screen.getChildByTag(kSlotsTag);
    Node* picksLeft = slots ? slots->getChildByTag(kPicksLeftTag) : nullptr;
    if (made >= kMaxTries || !picksLeft || !picksLeft->isVisibleInTree() || (popup && popup->isVisibleInTree()))
        return std::nullopt;
    for (int tag = 1; tag <= 5; ++tag) {
        Node* slot = slots->getChildByTag(tag);
        if (slot && slot->isVisibleInTree()) return tapAt(slot->getWorldPosition());
    }
    return tapAt({400, 460});
}

// Role selection: a look at the next role and back before Play, by which time its entrance, and
// the swipe tutorial it may bring, are up.
std::optional<Gesture> lookAround(ScreenLayer&, int made) {
    if (made >= 2) return std::nullopt;
    return made == 0 ? Gesture{{550, 300}, {350, 300}} : Gesture{{350, 300}, {550, 300}};
}

// The shop: a prop for a gate not won yet, bought in its goods panel, which is closed again.
std::optional<Gesture> shopping(ScreenLayer& screen, int made) {
    std::optional<Vec2> tap = ShopVisit::nextTap(screen, made);
    return tap ? std::optional(tapAt(*tap)) : std::nullopt;
}

// The results screen: now and then a paid offer asked for before going on.
std::optional<Gesture> offering(ScreenLayer& screen, int made) {
    std::optional<Vec2> tap = ResultsVisit::nextTap(screen, made);
    return tap ? std::optional(tapAt(*tap)) : std::nullopt;
}

// A panel that waits for a touch to go on.
std::optional<Gesture> anywhere(ScreenLayer&, int) { return tapAt({400, 240}); }

struct ScreenPlan {
    std::string_view screen;
    /// Best first; a press that changes nothing moves on to the next.
    std::array<std::string_view, 4> buttons;
    /// What to do when no button of the row is there.
    GestureFor otherwise = nullptr;
    /// Frames to let a press take effect before the next.
    int patience = 120;
    /// The gesture is tried before the buttons, for as long as it offers one.
    bool gestureFirst = false;
};

const ScreenPlan kPlans[] = {
    {"GameOverLayer", {"OnNext", "OnReplay", "OnMenu"}, offering, 120, true},
    {"PromptLayer", {"OnConfirm", "OnOff"}},
    {"InterimPromptLayer", {}},
    {"PauseLayer", {"OnContinue"}},
    {"PayInfoLayer", {"OnBuy", "OnOff"}},
    // Before a game the road goes through role selection, whose Play starts it.
    {"Shop", {"OnOff", "OnPerson", "OnStart", "OnBack"}, shopping, 240, true},
    {"SelectRoleAndPet", {"OnPlay", "OnBack"}, lookAround, 40, true},
    {"BuddhaReward", {"OnStart3"}},
    {"MainAttachLayer", {"OnStory", "OnPlay"}, anywhere},
    {"ExitLayer", {"OnContinue"}},
    {"RegisterLayer", {"OnReceive", "OnKnow"}, anywhere},
    {"DrawLayer", {"OnConfirm", "OnOff"}, closedBox, 120, true},
    {"BigLevelMenu", {}, centreMap},
    {"SimleLevelMenu", {}, lastOpenGate},
    {"SlipGuide", {}, swipeAcross, 60},
    {"Story", {}, anywhere},
    // The tutorial's dialogs close on a touch once they have opened.
    {"GameAttach", {}, anywhere, 60},
    // The park is the pet visit's; it leaves by its own tap.
    {"PetParkLayer", {}},
};

constexpr int kPetTapPatience = 60;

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
    // The plan's gesture, when it has one to offer now; true when made.
    auto tryGesture = [&] {
        if (!plan->otherwise) return false;
        // Counted per screen across the dialogs it opens, so that a lottery short of ingots ends.
        if (gestureScreen_.get() != &screen) {
            gestureScreen_ = &screen;
            gestures_ = 0;
        }
        auto gesture = plan->otherwise(screen, gestures_++);
        if (!gesture) return false;
        if (gesture->from == gesture->to) input.tap(gesture->from);
        else input.swipe(gesture->from, gesture->to);
        nextPressAt_ = framesOnScreen_ + plan->patience;
        return true;
    };
    if (plan && plan->gestureFirst && tryGesture()) return;
    // The pet visit leaves the road once the screen's own first business (an offer asked for) is done.
    if (std::optional<Vec2> tap = PetVisit::nextTap(screen)) {
        input.tap(*tap);
        nextPressAt_ = framesOnScreen_ + kPetTapPatience;
        return;
    }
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
        if (!plan->gestureFirst && tryGesture()) return;
    }
    if (framesOnScreen_ >= kStuckFrames) {
        input.back();
        framesOnScreen_ = 0;
        nextPressAt_ = 0;
    }
}

} // namespace qh
