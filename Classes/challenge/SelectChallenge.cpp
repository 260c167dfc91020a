#include "Classes/challenge/SelectChallenge.h"

#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {

constexpr int kIngots = 1;
// The ring's six cards: two passes through the three types.
constexpr int kCardTypes[] = {1, 2, 3, 1, 2, 3};
constexpr int kCards = 6;

} // namespace

SelectChallenge::SelectChallenge()
    : ScreenLayer({.enter = EnterRule::ReportOrStart,
                   .hide = HideRule::UntilStartedBehindLoading,
                   .showWithoutLoading = true}) {}

SelectChallenge::~SelectChallenge() { Log::debug("SelectChallenge::~SelectChallenge"); }

void SelectChallenge::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({999, 89});
}

void SelectChallenge::startSelf() {
    showAsStarted();
    busy_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
}

bool SelectChallenge::reBackBackClicked(bool leave) {
    setBackGround(false);
    if (!leave) return true;
    changeScreenThroughLoading(ScreenType::Main);
    return true;
}

MenuItem::Callback SelectChallenge::resolveMenuSelector(const std::string& name) {
    if (name == "OnPlay") return [this](Ref* sender) { onMenuItemPlayClicked(sender); };
    return {};
}

int SelectChallenge::getSelectedType() const { return kCardTypes[(ringIndex_ + 1) % kCards]; }

// A press under an overlay (the notice of a failed charge among them) would charge again or stack a
// second notice; only a press on the idle screen counts.
void SelectChallenge::onMenuItemPlayClicked(Ref*) {
    if (isBusy()) return;
    SoundEffect::play(SoundEffect::kClick);
    if (costChallenge()) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    InterimPromptLayer* notice = holder->getTempPromptLayer(this, ScreenType::SelectChallenge);
    if (!notice) return;
    setBackGround(true);
    notice->doPromptByType(InterimPromptLayer::kTooFewIngots);
    holder->addLayerToRunningScene(notice);
}

bool SelectChallenge::costChallenge() {
    const int type = getSelectedType();
    const int fee = Global::getChallengCostByChallengeType(type);
    Player* player = Player::getInstance();
    if (fee < 0 || player->getPropNum(kIngots) < fee) return false;
    player->appendPropNum(kIngots, -fee);
    player->savePropNum(kIngots);
    Global* global = Global::getInstance();
    global->setChallengeCountSum(0);
    global->setChallengeLevel(1);
    global->setChallengeTimeLevel(1);
    global->setChallengeLevelType(type);
    global->setChallengeSettled(false);
    busy_ = true;
    changeScreenThroughLoading(ScreenType::Shop, [](LoadingLayer* loading) -> Layer* {
        return QuarryhookScene::getInstance()->getShopLayer(loading, nullptr, ScreenType::SelectChallenge);
    });
    return true;
}

} // namespace qh
