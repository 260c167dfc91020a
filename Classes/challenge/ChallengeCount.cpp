#include "Classes/challenge/ChallengeCount.h"

#include <string>

#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"

namespace qh {

namespace {

constexpr int kIngots = 1;
constexpr int kRice = 7;

int decimalDigits(int value) {
    int digits = 1;
    for (int v = value; v >= 10; v /= 10) ++digits;
    return digits;
}

} // namespace

ChallengeCount::~ChallengeCount() { Log::debug("ChallengeCount::~ChallengeCount"); }

void ChallengeCount::setAnimationManager(AnimationManager* manager, ScreenLayer* opener) {
    keepAnimationManagerAndListen(manager);
    opener_ = opener;
    SoundEffect::play(SoundEffect::kWin);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("win");
    payAwards();
    drawFigures();
}

// Every end of the ranking exchange may open the settlement; the run is paid on the first only.
void ChallengeCount::payAwards() {
    ingots_ = ChallengeLayer::getChallengeAwardByPropId(kIngots);
    rice_ = ChallengeLayer::getChallengeAwardByPropId(kRice);
    Global* global = Global::getInstance();
    if (global->getChallengeSettled()) return;
    global->setChallengeSettled(true);
    Player* player = Player::getInstance();
    player->appendPropNum(kIngots, ingots_);
    player->savePropNum(kIngots);
    player->appendPropNum(kRice, rice_);
    player->savePropNum(kRice);
    isRiceFull_ = rice_ >= 1 && player->getPropNum(kRice) >= kRiceFull;
}

void ChallengeCount::drawFigures() {
    const int level = Global::getInstance()->getChallengeLevel();
    addDigits(kLevelTag, level - 1, "text/i_shuzi.png", 21, 30, level > 10 ? -20 : -10, -10);
    addDigits(kAwardsTag, ingots_, "bi/b_yuanbaoshuzi.png", 24, 37, 80 - 24.0f * decimalDigits(ingots_), -115);
    addDigits(kAwardsTag, rice_, "bi/b_defenshuzi.png", 24, 37, 80 - 24.0f * decimalDigits(rice_), -58);
    const int total = Global::getInstance()->getChallengeCountSum();
    addDigits(kAwardsTag, total, "bi/b_shuzi.png", 18, 26, 80 - 18.0f * decimalDigits(total), -8);
}

void ChallengeCount::addDigits(int tag, int value, const char* strip, int width, int height, float x, float y) {
    Node* holder = getChildByTag(kHolderTag);
    Node* node = holder ? holder->getChildByTag(tag) : nullptr;
    if (!node) {
        Log::error("ChallengeCount: challengeCount.lyti has no node %d in node %d", tag, kHolderTag);
        return;
    }
    LabelAtlas* label = LabelAtlas::create(std::to_string(value), strip, width, height, '0');
    label->setPosition(x, y);
    node->addChild(label, 1);
}

void ChallengeCount::doAnimationCompleted() {
    const std::string& name = animationManager_->getLastCompletedSequenceName();
    if (name == "xingxing2") {
        animationManager_->runAnimationsForSequenceNamed("xingxing2");
    } else if (name == "win" && isRiceFull_) {
        auto* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
            ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::ChallengeCount});
        if (!notice) return;
        blockInput(true);
        notice->setPromptType2(InterimPromptLayer::kShopClearPropInformation);
        notice->doPromptByType(InterimPromptLayer::kFoodFull);
        ScreenNavigator::addLayerToRunningScene(notice);
    }
}

MenuItem::Callback ChallengeCount::resolveMenuSelector(const std::string& name) {
    using Handler = void (ChallengeCount::*)(Ref*);
    Handler handler = nullptr;
    if (name == "OnMenu") handler = &ChallengeCount::onMenuItemMenuClicked;
    if (name == "OnReplay") handler = &ChallengeCount::onMenuItemReplayClicked;
    if (!handler) return {};
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

void ChallengeCount::onMenuItemMenuClicked(Ref*) {
    if (isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    changeScreenThroughLoading(ScreenType::Main);
}

void ChallengeCount::onMenuItemReplayClicked(Ref*) {
    if (isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    Global::getInstance()->setChallengeLevel(0);
    changeScreenThroughLoading(ScreenType::SelectChallenge);
}

} // namespace qh
