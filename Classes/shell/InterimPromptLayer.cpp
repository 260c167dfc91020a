/*
 * Plays one notice timeline and, at its end, picks the owner's return call from a table keyed by
 * screen type and sub-type. The opener stores the owner, the sub-type and the animation manager
 * first, then calls doPromptByType, which needs the manager to start anything. The end of the
 * timeline arrives in doAnimationCompleted, which runs handBack and then takes the notice off the
 * running scene. A flag set on the way lets this happen once per notice.
 */
#include "Classes/shell/InterimPromptLayer.h"

#include "Classes/shell/Global.h"
#include "Classes/shell/ScreenNavigator.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {

// Ordered by notice kind, starting at kBought, so kind 3 plays "daoju". doAnimationCompleted also
// uses the list as the set of names that count as a notice.
constexpr const char* kTimelines[] = {"goumai", "yuanbao", "daoju", "kouliang"};

bool unblock(ScreenLayer& owner, PromptType2) { return owner.setBackGround(false); }
bool reBackSelection(ScreenLayer& owner, PromptType2) { return owner.reBack(0, false); }

// Returns true although nothing is called: false would make handBack log a second error that
// blames the owner.
bool shopWithoutSubType(ScreenLayer&, PromptType2 subType) {
    Log::error("Quarryhook2 InterimPromptLayer doAnimationCompleted  _type2 = %d  not a shop sub-type; the shop is "
               "not called",
               subType);
    return true;
}

// Differs from -1, the value of a sub-type that was not set, so an unset sub-type matches only the
// catch-all rows.
constexpr PromptType2 kAnySubType = -2;

// One row of the hand-back table. Rows for a particular sub-type must stand before the kAnySubType
// row of the same screen type, or they are never reached. The call text is used only in the log.
struct HandBack {
    int type;
    PromptType2 subType;
    const char* call;
    /// False when the owner has no such return.
    bool (*run)(ScreenLayer& owner, PromptType2 subType);
};

// What each owner is told when the notice has played, by its ScreenType and the sub-type; the first
// matching row is taken.
const HandBack kHandBacks[] = {
    // Virtual: a tutorial or challenge game unblocks through its own version.
    {ScreenType::Game, kAnySubType, "GameControl::setBackGround(false)", unblock},
    // The pet park takes the sub-type as the mark of its answer.
    {ScreenType::PetPark, kAnySubType, "PetParkLayer::setBackGround(false, sub-type, false)",
     [](ScreenLayer& o, PromptType2 subType) { return o.setBackGround(false, subType, false); }},
    {ScreenType::Shop, InterimPromptLayer::kShopClearPropInformation, "Shop::clearPropInformation()",
     [](ScreenLayer& o, PromptType2) { return o.clearPropInformation(); }},
    {ScreenType::Shop, InterimPromptLayer::kShopLiftBlocking, "Shop::setBackGround2(false)",
     [](ScreenLayer& o, PromptType2) { return o.setBackGround2(false); }},
    {ScreenType::Shop, kAnySubType, "nothing", shopWithoutSubType},
    {ScreenType::GameOver, kAnySubType, "GameOverLayer::setBackGround(false)", unblock},
    {ScreenType::SelectChallenge, kAnySubType, "SelectChallenge::reBack(0, false)", reBackSelection},
    {ScreenType::ChallengeCount, kAnySubType, "ChallengeCount::setBackGround(false)", unblock},
    {ScreenType::SelectRoleAndPet, kAnySubType, "SelectRoleAndPet::reBack(0, false)", reBackSelection},
    {ScreenType::Register, kAnySubType, "RegisterLayer::tempPromptReBack()",
     [](ScreenLayer& o, PromptType2) { return o.tempPromptReBack(); }},
    {ScreenType::Draw, kAnySubType, "DrawLayer::tempPromptReBack()",
     [](ScreenLayer& o, PromptType2) { return o.tempPromptReBack(); }},
    {ScreenType::RoleInformation, kAnySubType, "RoleInformation::InformationReBack()",
     [](ScreenLayer& o, PromptType2) { return o.InformationReBack(); }},
};

} // namespace

InterimPromptLayer::InterimPromptLayer() = default;

InterimPromptLayer::~InterimPromptLayer() { Log::debug("InterimPromptLayer::~InterimPromptLayer"); }

// The kind is checked before it becomes an index: kind 4 reads entry 3, while 0 or 5 gives "" and
// never touches the array.
const char* InterimPromptLayer::timelineName(InterimPromptType kind) {
    if (kind < kBought || kind > kFoodFull) return "";
    return kTimelines[kind - kBought];
}

void InterimPromptLayer::setForwardLayer(ScreenLayer* owner, int type) { forward_ = {owner, type}; }

void InterimPromptLayer::setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }

void InterimPromptLayer::doPromptByType(InterimPromptType kind) {
    // Stored before the range check, so getPromptType also reports a kind that was refused.
    kind_ = kind;
    if (!Global::checkRange("InterimPromptLayer", "doPromptByType", "_type", kind, kBought, kFoodFull)) return;
    const char* timeline = timelineName(kind);
    if (!animationManager_) {
        Log::error("InterimPromptLayer::doPromptByType  no animation manager to play \"%s\"", timeline);
        return;
    }
    animationManager_->runAnimationsForSequenceNamed(timeline);
}

void InterimPromptLayer::doAnimationCompleted() {
    if (finished_ || !animationManager_) return;
    const std::string& ended = animationManager_->getLastCompletedSequenceName();
    bool isNotice = false;
    // Any of the four names is accepted, not just the one started for kind_; other sequences of
    // the layout end without effect.
    for (const char* timeline : kTimelines) isNotice = isNotice || ended == timeline;
    if (!isNotice) return;
    // Set before the owner is called, so another completion arriving during the hand-back cannot
    // run it twice.
    finished_ = true;
    handBack();
    ScreenNavigator::removeLayerToRunningScene(this);
}

void InterimPromptLayer::handBack() {
    for (const HandBack& row : kHandBacks) {
        // The type must be equal, and the sub-type must match or be a wildcard. A shop with
        // sub-type 2 passes over the clearPropInformation row and takes setBackGround2; a shop
        // with -1 falls through to the row that only logs.
        if (row.type != forward_.type || (row.subType != kAnySubType && row.subType != subType_)) continue;
        Log::debug("InterimPromptLayer::doAnimationCompleted  _type = %d  type2 = %d  %s", forward_.type, subType_,
                   row.call);
        // The owner may have gone while the notice played. That case and an owner whose call
        // returns false share one error, told apart by the name printed.
        ScreenLayer* owner = forward_.owner.get();
        if (!owner || !row.run(*owner, subType_))
            Log::error("Quarryhook2 InterimPromptLayer doAnimationCompleted  _type = %d  owner is %s, not the screen "
                       "of that type",
                       forward_.type, owner ? owner->className() : "gone");
        return;
    }
    // Reached only when no row carries the owner's type; the notice is still removed by the
    // caller.
    Log::error("Quarryhook2 InterimPromptLayer doAnimationCompleted  _type = %d  has no hand-back", forward_.type);
}

} // namespace qh
