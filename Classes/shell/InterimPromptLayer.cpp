#include "Classes/shell/InterimPromptLayer.h"

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/Shop.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {

constexpr const char* kTimelines[] = {"goumai", "yuanbao", "daoju", "kouliang"};

// Calls Method with Args on the owner when it is a T; false when it is not.
template <typename T, auto Method, auto... Args>
bool call(Layer* owner, PromptType2) {
    T* screen = dynamic_cast<T*>(owner);
    if (screen) (screen->*Method)(Args...);
    return screen != nullptr;
}

// The pet park takes the sub-type as the mark of its answer.
bool parkHandBack(Layer* owner, PromptType2 subType) {
    auto* park = dynamic_cast<PetParkLayer*>(owner);
    if (park) park->setBackGround(false, subType, false);
    return park != nullptr;
}

bool shopWithoutSubType(Layer* owner, PromptType2 subType) {
    Log::error("Quarryhook2 InterimPromptLayer doAnimationCompleted  _type2 = %d  not a shop sub-type; the shop is "
               "not called",
               subType);
    return dynamic_cast<Shop*>(owner) != nullptr;
}

constexpr PromptType2 kAnySubType = -2;

struct HandBack {
    int type;
    PromptType2 subType;
    const char* call;
    bool (*run)(Layer* owner, PromptType2 subType);
};

// What each owner is told when the notice has played, by its ScreenType and the sub-type; the first
// matching row is taken.
const HandBack kHandBacks[] = {
    // Virtual: a tutorial or challenge game unblocks through its own version.
    {ScreenType::Game, kAnySubType, "GameControl::setBackGround(false)",
     call<GameControl, &GameControl::setBackGround, false>},
    {ScreenType::PetPark, kAnySubType, "PetParkLayer::setBackGround(false, sub-type, false)", parkHandBack},
    {ScreenType::Shop, InterimPromptLayer::kShopClearPropInformation, "Shop::clearPropInformation()",
     call<Shop, &Shop::clearPropInformation>},
    {ScreenType::Shop, InterimPromptLayer::kShopLiftBlocking, "Shop::setBackGround2(false)",
     call<Shop, &Shop::setBackGround2, false>},
    {ScreenType::Shop, kAnySubType, "nothing", shopWithoutSubType},
    {ScreenType::GameOver, kAnySubType, "GameOverLayer::setBackGround(false)",
     call<GameOverLayer, &GameOverLayer::setBackGround, false>},
    {ScreenType::SelectChallenge, kAnySubType, "SelectChallenge::reBack(0, false)",
     call<SelectChallenge, &SelectChallenge::reBack, 0, false>},
    {ScreenType::ChallengeCount, kAnySubType, "ChallengeCount::setBackGround(false)",
     call<ChallengeCount, &ChallengeCount::setBackGround, false>},
    {ScreenType::SelectRoleAndPet, kAnySubType, "SelectRoleAndPet::reBack(0, false)",
     call<SelectRoleAndPet, &SelectRoleAndPet::reBack, 0, false>},
    {ScreenType::Register, kAnySubType, "RegisterLayer::tempPromptReBack()",
     call<RegisterLayer, &RegisterLayer::tempPromptReBack>},
    {ScreenType::RoleInformation, kAnySubType, "RoleInformation::InformationReBack()",
     call<RoleInformation, &RoleInformation::InformationReBack>},
};

} // namespace

InterimPromptLayer::InterimPromptLayer() = default;

InterimPromptLayer::~InterimPromptLayer() { Log::debug("InterimPromptLayer::~InterimPromptLayer"); }

const char* InterimPromptLayer::timelineName(InterimPromptType kind) {
    if (kind < kBought || kind > kFoodFull) return "";
    return kTimelines[kind - kBought];
}

void InterimPromptLayer::setForwardLayer(Layer* owner, int type) {
    forward_ = {owner, type};
}

void InterimPromptLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
}

void InterimPromptLayer::doPromptByType(InterimPromptType kind) {
    kind_ = kind;
    const char* timeline = timelineName(kind);
    if (!*timeline) {
        Log::error("Quarryhook2 InterimPromptLayer doPromptByType  _type = %d  not in %d..%d", kind, kBought,
                   kFoodFull);
        return;
    }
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
    for (const char* timeline : kTimelines) isNotice = isNotice || ended == timeline;
    if (!isNotice) return;
    finished_ = true;
    handBack();
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

void InterimPromptLayer::handBack() {
    for (const HandBack& row : kHandBacks) {
        if (row.type != forward_.type || (row.subType != kAnySubType && row.subType != subType_)) continue;
        Log::debug("InterimPromptLayer::doAnimationCompleted  _type = %d  type2 = %d  %s", forward_.type, subType_,
                   row.call);
        Layer* owner = forward_.owner.get();
        if (!row.run(owner, subType_))
            Log::error("Quarryhook2 InterimPromptLayer doAnimationCompleted  _type = %d  owner is %s, not the screen "
                       "of that type",
                       forward_.type, owner ? owner->className() : "gone");
        return;
    }
    Log::error("Quarryhook2 InterimPromptLayer doAnimationCompleted  _type = %d  has no hand-back", forward_.type);
}

} // namespace qh
