/*
 * Settles a finished challenge run and sells two goods from the same screen. setAnimationManager()
 * starts everything: it builds the offers, pays the awards, draws the figures and schedules the
 * frame update that moves the fireworks. One selected index then decides which icon, caption and
 * marker are attached and which purchase is asked for. The input block is shared by the dialogs,
 * the notices and the shop: whatever opens one sets it, and each way back or failed opening has to
 * clear it, or the buttons stay dead.
 */
#include "Classes/challenge/ChallengeCount.h"

#include <string>

#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/PropId.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kTopZ = 999;

struct Offer {
    const char* picture;
    const char* icon;
    int payId;
    const char* caption;
};
// The row number is the offer's index everywhere: the button tag is kFirstOfferTag plus it, and
// icons_ and captions_ use it too. The pay ids must agree with kBuddhaPay and kMeatPay below,
// which choose the checks made before a purchase.
constexpr Offer kOffersTable[ChallengeCount::kOffers] = {
    {asset::picture<"shop/shops_jifei2.png">(), asset::picture<"bi/b_foguang.png">(), 4,
     asset::picture<"bi/b_kaiqi2.png">()},
    {asset::picture<"shop/shops_jifei3.png">(), asset::picture<"bi/b_huangjin.png">(), 6,
     asset::picture<"bi/b_kaiqi4.png">()},
};
constexpr int kBuddhaPay = 4;
constexpr int kMeatPay = 6;
constexpr const char* kMarker = asset::picture<"bi/b_anniu2.png">();

} // namespace

ChallengeCount::ChallengeCount() : fireworks_(*this, kFireworkFile, kTopZ) {}

ChallengeCount::~ChallengeCount() {
    releaseLoadedArt();
    Log::debug("ChallengeCount::~ChallengeCount");
}

void ChallengeCount::setAnimationManager(AnimationManager* manager, ScreenLayer* opener) {
    keepAnimationManagerAndListen(manager);
    opener_ = opener;
    buildOffers();
    SoundEffect::play(SoundEffect::kWin);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("win");
    // This has to come before drawFigures(), which prints the ingots_ and rice_ filled in here.
    payAwards();
    drawFigures();
    scheduleUpdate();
    frames_ = 0;
    fireworks_.replaceAt(-1);
}

// Every end of the ranking exchange may open the settlement; the run is paid on the first only.
void ChallengeCount::payAwards() {
    // The amounts are read before the paid check, so a settlement opened a second time still shows
    // the right figures while adding nothing to the profile.
    ingots_ = ChallengeLayer::getChallengeAwardByPropId(PropId::kIngots);
    rice_ = ChallengeLayer::getChallengeAwardByPropId(PropId::kRice);
    Global* global = Global::getInstance();
    if (global->getChallengeSettled()) return;
    global->setChallengeSettled(true);
    Player* player = Player::getInstance();
    player->appendPropNum(PropId::kIngots, ingots_);
    player->savePropNum(PropId::kIngots);
    player->appendPropNum(PropId::kRice, rice_);
    player->savePropNum(PropId::kRice);
    // Tested after the award is added, so the new rice counts towards the mark. With an award of 0
    // the flag stays false however much rice is held, and it also stays false when the run was
    // already paid.
    isRiceFull_ = rice_ >= 1 && player->getPropNum(PropId::kRice) >= kRiceFull;
}

void ChallengeCount::drawFigures() {
    const int level = Global::getInstance()->getChallengeLevel();
    // The level stored is the one the run ended on, so the cleared count is one less. At level 11
    // the label reads 10 and, having two digits, starts at -20 instead of -10.
    addDigits(kLevelTag, level - 1, asset::picture<"text/i_shuzi.png">(), 21, 30, level > 10 ? -20 : -10, -10);
    // Each further digit moves the start 24 points left, exactly one glyph width, so the right
    // edge of the number stays in place. The rice and total lines do the same with their own glyph
    // widths.
    addDigits(kAwardsTag, ingots_, asset::picture<"bi/b_yuanbaoshuzi.png">(), 24, 37,
              80 - 24.0f * decimalDigits(ingots_), -115);
    addDigits(kAwardsTag, rice_, asset::picture<"bi/b_defenshuzi.png">(), 24, 37, 80 - 24.0f * decimalDigits(rice_),
              -58);
    const int total = Global::getInstance()->getChallengeCountSum();
    addDigits(kAwardsTag, total, asset::picture<"bi/b_shuzi.png">(), 18, 26, 80 - 18.0f * decimalDigits(total), -8);
}

// Looks two levels down, so kIconTag may equal kHolderTag without a clash. The result is null,
// with an error logged, when the layout lacks the holder or the node, and callers must check it.
Node* ChallengeCount::holderChild(int tag) const {
    Node* holder = getChildByTag(kHolderTag);
    Node* node = holder ? holder->getChildByTag(tag) : nullptr;
    if (!node) Log::error("ChallengeCount: challengeCount.lyti has no node %d in node %d", tag, kHolderTag);
    return node;
}

void ChallengeCount::addDigits(int tag, int value, const char* strip, int width, int height, float x, float y) {
    Node* node = holderChild(tag);
    if (!node) return;
    LabelAtlas* label = LabelAtlas::create(std::to_string(value), strip, width, height, '0');
    label->setPosition(x, y);
    node->addChild(label, 1);
}

// -- the offers

void ChallengeCount::buildOffers() {
    for (int i = 0; i < kOffers; ++i) {
        // Icons and captions are made for both offers at once but not attached; selectOffer()
        // hangs up the chosen pair. They are made before the button is looked up, so a missing
        // button costs only its picture.
        icons_[i] = Sprite::create(kOffersTable[i].icon);
        captions_[i] = Sprite::create(kOffersTable[i].caption);
        captions_[i]->setPositionX(20);
        Node* button = holderChild(kFirstOfferTag + i);
        if (!button) continue;
        Sprite* picture = Sprite::create(kOffersTable[i].picture);
        picture->setScale(0.8f);
        const Size size = button->getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        button->addChild(picture, 1);
    }
    selectOffer(0);
}

void ChallengeCount::selectOffer(int index) {
    // The index is -1 until the first selection, when there is nothing to take down. Later the old
    // sprites must leave their parents first, and the RefPtr arrays keep them alive for the next
    // time they are chosen.
    if (goodsIndex_ >= 0) {
        if (selectMarker_) selectMarker_->removeFromParent();
        icons_[goodsIndex_]->removeFromParent();
        captions_[goodsIndex_]->removeFromParent();
    }
    goodsIndex_ = index;
    selectMarker_ = Sprite::create(kMarker);
    if (Node* button = holderChild(kFirstOfferTag + index)) {
        const Size size = button->getContentSize();
        selectMarker_->setPosition(size.width / 2, size.height / 2);
        // The negative order puts the marker behind the offer's picture, which was added at 1.
        button->addChild(selectMarker_.get(), -1);
    }
    if (Node* icon = holderChild(kIconTag)) icon->addChild(icons_[index].get());
    if (Node* caption = holderChild(kCaptionTag)) caption->addChild(captions_[index].get());
}

// Needs a selection, so it is valid only once buildOffers() has run.
int ChallengeCount::getSelectedPayId() const { return kOffersTable[goodsIndex_].payId; }

void ChallengeCount::onMenuItemSelect2Clicked(Ref*) {
    if (!isBlocked() && goodsIndex_ != 0) selectOffer(0);
}

void ChallengeCount::onMenuItemSelect3Clicked(Ref*) {
    if (!isBlocked() && goodsIndex_ != 1) selectOffer(1);
}

void ChallengeCount::onMenuItemBuyClicked(Ref*) {
    if (isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    // Blocked before any dialog is built, so a second tap cannot open another one. From here each
    // path either leaves something on screen that holds the block or clears it again.
    blockInput(true);
    Player* player = Player::getInstance();
    const int payId = getSelectedPayId();
    // A Buddha light already held leads to a prompt in place of the purchase.
    if (payId == kBuddhaPay && player->getPropNum(PropId::kBuddhaLight) > 0) {
        auto* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                             {.owner = this, .ownerType = ScreenType::ChallengeCount});
        if (!prompt) return blockInput(false);
        ScreenNavigator::addLayerToRunningScene(prompt);
        prompt->miaoZhunXianInformation();
        return;
    }
    // The comparison is strict: holding exactly kMostMeatToBuy still allows a purchase, one more
    // brings the notice.
    if (payId == kMeatPay && player->getPropNum(PropId::kMeat) > PropId::kMostMeatToBuy)
        return showNotice(InterimPromptLayer::kFoodFull);
    // Once the dialog is open, the block is left to the two callbacks; it is lifted here only when
    // the dialog did not open.
    if (!PayInfoLayer::openFor(this, ScreenType::ChallengeCount, payId, &ChallengeCount::onMenuItemPaySuccess,
                               &ChallengeCount::onMenuItemPayFailed))
        blockInput(false);
}

void ChallengeCount::onMenuItemPaySuccess() {
    // The selected offer is still the one paid for, because the select buttons ignore taps while
    // input is blocked.
    Global::getInstance()->getPayAwardByPayId(getSelectedPayId());
    SoundEffect::play(SoundEffect::kBought);
    showNotice(InterimPromptLayer::kBought);
}

void ChallengeCount::onMenuItemPayFailed() {
    SoundEffect::play(SoundEffect::kRefused);
    blockInput(false);
}

void ChallengeCount::showNotice(int kind) {
    auto* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::ChallengeCount});
    // Clearing the block matters for callers that had already set it, such as the purchase path.
    if (!notice) return blockInput(false);
    blockInput(true);
    notice->setPromptType2(InterimPromptLayer::kShopClearPropInformation);
    notice->doPromptByType(kind);
    ScreenNavigator::addLayerToRunningScene(notice);
}

// -- the frame, the timelines and the ways on

void ChallengeCount::update(float) {
    // Acts on one call in kEveryFrames, then restarts the count and moves the firework to a random
    // place index below kPlaces.
    if (++frames_ % Fireworks::kEveryFrames != 0) return;
    fireworks_.replaceAt(Random::shared().next() % Fireworks::kPlaces);
    frames_ = 0;
}

void ChallengeCount::doAnimationCompleted() {
    const std::string& name = animationManager_->getLastCompletedSequenceName();
    // This timeline restarts itself each time it ends, so it loops. The food notice waits for
    // "win" to finish instead of covering it.
    if (name == "xingxing2") {
        animationManager_->runAnimationsForSequenceNamed("xingxing2");
    } else if (name == "win" && isRiceFull_) {
        showNotice(InterimPromptLayer::kFoodFull);
    }
}

// Maps the layout's selector names to handlers; a name not listed gives an empty callback. The
// returned callback holds a plain this, so it must not be called after the screen is gone.
MenuItem::Callback ChallengeCount::resolveMenuSelector(const std::string& name) {
    using Handler = void (ChallengeCount::*)(Ref*);
    Handler handler = nullptr;
    if (name == "OnSelect2") handler = &ChallengeCount::onMenuItemSelect2Clicked;
    if (name == "OnSelect3") handler = &ChallengeCount::onMenuItemSelect3Clicked;
    if (name == "OnBuy") handler = &ChallengeCount::onMenuItemBuyClicked;
    if (name == "OnShop") handler = &ChallengeCount::onMenuItemShopClicked;
    if (name == "OnMenu") handler = &ChallengeCount::onMenuItemMenuClicked;
    if (name == "OnReplay") handler = &ChallengeCount::onMenuItemReplayClicked;
    if (!handler) return {};
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

void ChallengeCount::onMenuItemShopClicked(Ref*) {
    if (isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    ScreenLayer* shop = ScreenNavigator::build(ScreenType::Shop,
                                               {.owner = this, .ownerType = ScreenType::ChallengeCount});
    // Hiding and blocking come only after the shop is built, so a failed build leaves this screen
    // usable. reBackWithVisiable() undoes both.
    if (!shop) return;
    setVisible(false);
    blockInput(true);
    ScreenNavigator::addLayerToRunningScene(shop);
}

bool ChallengeCount::reBackWithVisiable() {
    setVisible(true);
    blockInput(false);
    return true;
}

void ChallengeCount::onMenuItemMenuClicked(Ref*) {
    if (isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    changeScreenThroughLoading(ScreenType::Main);
}

void ChallengeCount::onMenuItemReplayClicked(Ref*) {
    if (isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    // Reset before the change of screen, so the selection does not start with the finished run's
    // level.
    Global::getInstance()->setChallengeLevel(0);
    changeScreenThroughLoading(ScreenType::SelectChallenge);
}

} // namespace qh
