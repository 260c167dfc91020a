/*
 * Builds the results screen in one call, then runs it from a frame tick, timeline callbacks and
 * button presses. setAnimationManager lays out the offers, then the won or lost board, and sets
 * result_, without which the buttons stay dead. After a win the tick spins the reels while
 * callbacks looked up by name burst the stars. The button handlers first ask buttonsWork, so a
 * blocked screen, or one already being left, ignores presses. Opening the shop or a dialog blocks
 * input; the shop's return or a failed purchase lifts the block. The offers sit in parallel lists
 * indexed by chosen_, which the purchase and its award both read.
 */
#include "Classes/game/GameOverLayer.h"

#include <cstdlib>

#include "Classes/game/GameControl.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/BridgeMessage.h"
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
#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/layout/AnimationManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// The pay ids go to the purchase dialog and the award, and also decide which stock check
// onMenuItemBuyClicked makes first.
constexpr int kBuddhaPayId = 4;
constexpr int kIngotsAndMeatPayId = 6;
constexpr int kTopZ = 999;

constexpr const char* kFirework = asset::particle<"particle/yanhua/yanhua.plist">();
constexpr const char* kSnow = asset::particle<"particle/xuehua/xuehua.plist">();
constexpr const char* kStarBurst = asset::particle<"particle/baoxingxing/baoxingxing.plist">();
constexpr const char* kSelectionFrame = asset::picture<"bi/b_anniu2.png">();

// The digit strips of the reels and value labels, by kind.
struct Strip {
    // The picture and the size of one digit cell. The width is also the step between neighbouring
    // digits in addCounter and addTargetLabel.
    const char* file;
    int width;
    int height;
};
// The index is the kind passed to addCounter and makeZhuan, so the order of the rows matters.
constexpr Strip kStrips[] = {
    {asset::picture<"bi/b_defenshuzi.png">(), 24, 37},
    {asset::picture<"bi/b_yuanbaoshuzi.png">(), 24, 37},
    {asset::picture<"bi/b_shuzi.png">(), 18, 26},
};

// The cell with this tag holds the price picture and, once chosen, the selection frame. The goods
// and label pictures appear elsewhere on the board, and only while the offer is chosen.
struct Offer {
    int cellTag;
    const char* price;
    const char* goods;
    int payId;
    const char* label;
};
// The select buttons pass 0 and 1 as indexes into this table, so reordering the rows changes what
// each button sells.
constexpr Offer kOffers[GameOverLayer::kOfferCount] = {
    {10, asset::picture<"shop/shops_jifei2.png">(), asset::picture<"bi/b_foguang.png">(), kBuddhaPayId,
     asset::picture<"bi/b_kaiqi2.png">()},
    {11, asset::picture<"shop/shops_jifei3.png">(), asset::picture<"bi/b_huangjin.png">(), kIngotsAndMeatPayId,
     asset::picture<"bi/b_kaiqi4.png">()},
};


} // namespace

GameOverLayer::GameOverLayer() : fireworks_(*this, kFirework, kTopZ) {}

// The body runs before the members are destroyed, so the pictures, labels and particles held by
// RefPtr are still referenced while releaseLoadedArt works.
GameOverLayer::~GameOverLayer() {
    releaseLoadedArt();
    Log::debug("GameOverLayer::~GameOverLayer");
}

// Maps the names used by the layout to handlers; an unknown name gives an empty callback. The
// lambdas hold a plain this and must not be called after the layer is gone.
MenuItem::Callback GameOverLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    if (name == "OnBuy") return [this](Ref* s) { onMenuItemBuyClicked(s); };
    if (name == "OnMenu") return [this](Ref* s) { onMenuItemMenuClicked(s); };
    if (name == "OnReplay") return [this](Ref* s) { onMenuItemReplayClicked(s); };
    if (name == "OnNext") return [this](Ref* s) { onMenuItemNextClicked(s); };
    if (name == "OnSelect2") return [this](Ref* s) { onMenuItemSelect2Clicked(s); };
    if (name == "OnSelect3") return [this](Ref* s) { onMenuItemSelect3Clicked(s); };
    return {};
}

std::function<void()> GameOverLayer::resolveCallback(const std::string& name) {
    if (name == "calStar1") return [this] { calStar1(); };
    if (name == "calStar2") return [this] { calStar2(); };
    if (name == "calStar3") return [this] { calStar3(); };
    return {};
}

// Call it once: a second call would append another set of offers and reels to the lists. The
// manager is stored first because both boards play a sequence through it. A null game counts as
// zero stars, coins and ingots, or a zero target.
void GameOverLayer::setAnimationManager(AnimationManager* manager, GameControl* game, bool won) {
    keepAnimationManagerAndListen(manager);
    buildOffers();
    won ? buildWon(game) : buildLost(game);
}

// Fills the four offer lists in step, so one index finds an offer's price, goods, pay id and
// label. The price is shown at once, while the goods and label wait in their lists until the offer
// is chosen.
void GameOverLayer::buildOffers() {
    for (const Offer& offer : kOffers) {
        Sprite* price = Sprite::create(offer.price);
        price->setScale(0.8f);
        if (Node* cell = boardChild(offer.cellTag)) cell->addChild(price);
        Sprite* label = Sprite::create(offer.label);
        label->setPositionX(20);
        offerPrices_.emplace_back(price);
        offerGoods_.emplace_back(Sprite::create(offer.goods));
        offerPayIds_.push_back(offer.payId);
        offerLabels_.emplace_back(label);
    }
    chosen_ = kNoOffer;
    // Nothing is chosen yet, so the buy button stays hidden until chooseOffer shows it.
    if (Node* buy = getNode(kBuyIndex)) buy->setVisible(false);
}

void GameOverLayer::buildWon(GameControl* game) {
    Bridge::shared().send(BridgeMessage::kWin, Value());
    const Global* global = Global::getInstance();
    // With no next gate (-1) the button takes other pictures, matching onMenuItemNextClicked,
    // which then leads to the main screen.
    if (global->getSelectGateNextGateId() == -1) {
        if (MenuItemImage* next = getNextButton()) {
            next->setNormalSpriteFile(asset::picture<"bi/b_huishouye1.png">());
            next->setDisabledSpriteFile(asset::picture<"bi/b_huishouye1.png">());
            next->setSelectedSpriteFile(asset::picture<"bi/b_huishouye2.png">());
        }
    }
    result_ = 1;
    SoundEffect::play(SoundEffect::kWin);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("win");
    game_ = game;
    // Two flags, because spinning_ ends after one second while rolling_ stays set, so that
    // doAction goes on moving the fireworks.
    rolling_ = spinning_ = true;
    starNum_ = game ? game->getStarNum() : 0;
    showStars(starNum_);
    // The x passed here is the right edge of the number, which grows to the left, so numbers of
    // any length end at the same place.
    addCounter(kIngots, game ? game->getIngotNum() : 0, 1, kIngotBoxTag, 80, -10);
    addCounter(kCombo, global->getMaxContinusesCount(), 2, kScoreBoxTag, 36, -16);
    addCounter(kGems, global->getGetJewelCount(), 2, kScoreBoxTag, 36, -50);
    addCounter(kCoins, game ? game->getCoinNum() : 0, 0, kScoreBoxTag, 50, 20);
    plus_ = Sprite::create(asset::picture<"bi/b_+.png">());
    // The plus keeps its place while the ingot number grows towards it: three digits start at 80 -
    // 24 * 3 = 8.
    plus_->setPosition(-18, 5);
    if (Node* box = boardChild(kIngotBoxTag)) box->addChild(plus_.get(), 1);
    schedule([this](float dt) { doAction(dt); }, "GameOverLayer::doAction");
    elapsed_ = 0;
    frames_ = 0;
    fireworks_.replaceAt(-1);
}

// Schedules no tick and leaves starNum_ at 0, so no counters are built and burstStar would do
// nothing.
void GameOverLayer::buildLost(GameControl* game) {
    Bridge::shared().send(BridgeMessage::kFail, Value());
    result_ = 0;
    SoundEffect::play(SoundEffect::kFail);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("fail");
    // The next button does nothing after a loss, and says so.
    if (MenuItemImage* next = getNextButton()) next->setEnabled(false);
    addTargetLabel(game ? game->getLeastCoin() : 0);
    snow_ = ParticleSystem::create(kSnow);
    snow_->setPosition(400, 480);
    addChild(snow_.get(), kTopZ);
}

// The coins the gate asked for, in the coins' digits, on the coins' row less one line: the lost
// board's words stand above it.
void GameOverLayer::addTargetLabel(int target) {
    const Strip& strip = kStrips[0];
    target_ = LabelAtlas::create(std::to_string(target), strip.file, strip.width, strip.height, '0');
    // Right-aligned like the counters: a four-digit target starts at 50 - 24 * 4 = -46.
    target_->setPosition(50 - strip.width * decimalDigits(target), -35);
    if (Node* holder = boardChild(kScoreBoxTag)) holder->addChild(target_.get(), 1);
}

// The three stars carry consecutive tags from kFirstStarTag. With two stars, tags 4 and 5 are
// shown and 6 is hidden.
void GameOverLayer::showStars(int stars) {
    Node* holder = getChildByTag(kStarsTag);
    if (!holder) return;
    for (int i = 0; i < 3; ++i)
        if (Node* star = holder->getChildByTag(kFirstStarTag + i)) star->setVisible(i < stars);
}

// Reel k (1 = the last digit) stands k cells left of x; the value label, shown when the reels
// stop, stands where the first digit's reel stood.
void GameOverLayer::addCounter(Counter counter, int value, int kind, int holderTag, float x, float y) {
    // Without the holder the reels and label are still made and kept, only not attached, so
    // doAction can walk the lists without checking for it.
    Node* holder = boardChild(holderTag);
    const Strip& strip = kStrips[kind];
    const int digits = decimalDigits(value);
    // For a three-digit value at x 80 with width 24 the reels stand at 56, 32 and 8, and the value
    // label below also starts at 8.
    for (int k = 1; k <= digits; ++k) reels_[counter].push_back(makeZhuan(x - strip.width * k, y, kind, holder));
    LabelAtlas* label = LabelAtlas::create(std::to_string(value), strip.file, strip.width, strip.height, '0');
    label->setPosition(x - strip.width * digits, y);
    label->setVisible(false);
    if (holder) holder->addChild(label, 1);
    values_[counter] = label;
}

// The ten labels lie on one spot and each one's index equals its digit, which lets doAction switch
// digits by index.
std::vector<RefPtr<LabelAtlas>> GameOverLayer::makeZhuan(double x, double y, int kind, Node* holder) {
    const Strip& strip = kStrips[kind];
    std::vector<RefPtr<LabelAtlas>> reel;
    for (int digit = 0; digit < 10; ++digit) {
        LabelAtlas* label = LabelAtlas::create(std::to_string(digit), strip.file, strip.width, strip.height, '0');
        label->setPosition(static_cast<float>(x), static_cast<float>(y));
        label->setVisible(digit == 0);
        if (holder) holder->addChild(label);
        reel.emplace_back(label);
    }
    return reel;
}

void GameOverLayer::doAction(float dt) {
    if (!rolling_) return;
    ++frames_;
    elapsed_ += dt;
    // All reels show the same digit in a frame. On frame 1 shown is 1 and last is 0, the digit
    // makeZhuan left visible; on frame 10 shown is 0 and last is 9.
    const int shown = frames_ % 10;
    const int last = (frames_ + 9) % 10;
    // The frame that ends the spin hides the digit left from the frame before and shows no new
    // one, so the value label appears alone. This also holds when the very first tick lasts a
    // second or more.
    if (spinning_ && elapsed_ >= 1) {
        for (auto& reels : reels_)
            for (auto& reel : reels) reel[last]->setVisible(false);
        for (auto& value : values_)
            if (value) value->setVisible(true);
        spinning_ = false;
    } else if (spinning_) {
        for (auto& reels : reels_)
            for (auto& reel : reels) {
                reel[last]->setVisible(false);
                reel[shown]->setVisible(true);
            }
    }
    // Stands outside the spin test, so the fireworks keep moving after the reels have stopped.
    if (frames_ % Fireworks::kEveryFrames == 0) fireworks_.replaceAt(std::rand() % Fireworks::kPlaces);
}

void GameOverLayer::calStar1() { burstStar(starNum_, 1, 173, SoundEffect::kFirstStar); }

void GameOverLayer::calStar2() { burstStar(starNum_, 2, 253, SoundEffect::kFirstStar + 1); }

// The looping sequence starts here however many stars were won; only the burst depends on the
// count.
void GameOverLayer::calStar3() {
    burstStar(starNum_, 3, 333, SoundEffect::kFirstStar + 2);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xingxing2");
}

// Does nothing for a star that was not won. The earlier burst is taken off the layer first, so at
// most one is shown at a time.
void GameOverLayer::burstStar(int stars, int needed, float x, int sound) {
    if (stars < needed) return;
    if (starBurst_) starBurst_->removeFromParentAndCleanup(true);
    starBurst_ = ParticleSystem::create(kStarBurst);
    starBurst_->setPosition(x, 330);
    addChild(starBurst_.get());
    SoundEffect::play(sound);
}

// Restarts the loop by name, so the end of "win" or "fail" starts nothing here.
void GameOverLayer::doAnimationCompleted() {
    if (animationManager_ && animationManager_->getLastCompletedSequenceName() == "xingxing2")
        animationManager_->runAnimationsForSequenceNamed("xingxing2");
}

// Undoes both steps of onMenuItemShopClicked, the hiding and the block.
bool GameOverLayer::reBackWithVisiable() {
    setVisible(true);
    blockInput(false);
    return true;
}

void GameOverLayer::onMenuItemShopClicked(Ref*) {
    if (!buttonsWork()) return;
    SoundEffect::play(SoundEffect::kClick);
    ScreenLayer* shop = ScreenNavigator::build(ScreenType::Shop, {.owner = this, .ownerType = ScreenType::GameOver});
    // The screen is hidden and blocked only once the shop exists; otherwise it stays visible and
    // usable.
    if (!shop) return;
    setVisible(false);
    blockInput(true);
    ScreenNavigator::addLayerToRunningScene(shop);
}

void GameOverLayer::onMenuItemMenuClicked(Ref*) {
    if (!buttonsWork()) return;
    SoundEffect::play(SoundEffect::kClick);
    leaveFor(ScreenType::SimleLevel);
}

void GameOverLayer::onMenuItemReplayClicked(Ref*) {
    if (!buttonsWork()) return;
    SoundEffect::play(SoundEffect::kClick);
    // The gate selected in Global is left as it is, so the shop leads to the same gate again.
    leaveFor(ScreenType::Shop);
}

void GameOverLayer::onMenuItemNextClicked(Ref*) {
    // buttonsWork also accepts a lost game, so the win is tested separately.
    if (!buttonsWork() || result_ != 1) return;
    SoundEffect::play(SoundEffect::kClick);
    Global* global = Global::getInstance();
    const int next = global->getSelectGateNextGateId();
    if (next == -1) {
        leaveFor(ScreenType::Main);
        return;
    }
    // The map must be set before it is read back for the player's last map.
    global->setSelectGateType(Global::getMapIdByGateId(next));
    global->setSelectGateId(next);
    Player::getInstance()->setLastMapId(global->getSelectGateType());
    leaveFor(ScreenType::Shop);
}

// Takes the result of the screen change, so after a failed change the buttons still work.
void GameOverLayer::leaveFor(int type) { leaving_ = changeScreenThroughLoading(type); }

void GameOverLayer::onMenuItemSelect2Clicked(Ref*) { chooseOffer(0); }

void GameOverLayer::onMenuItemSelect3Clicked(Ref*) { chooseOffer(1); }

// Pressing the chosen offer again changes nothing. The old goods and label must go before chosen_
// changes, because their removal looks them up through it; the new ones are added after.
void GameOverLayer::chooseOffer(int offer) {
    if (!buttonsWork() || chosen_ == offer) return;
    if (Node* buy = getNode(kBuyIndex)) buy->setVisible(true);
    if (selectionFrame_) selectionFrame_->removeFromParentAndCleanup(true);
    removeInformationAboutGoods();
    chosen_ = offer;
    selectionFrame_ = Sprite::create(kSelectionFrame);
    // Depth -1 puts the frame behind the price picture in the same cell.
    if (Node* cell = boardChild(kOffers[offer].cellTag)) cell->addChild(selectionFrame_.get(), -1);
    addInformationAboutGoods();
}

void GameOverLayer::addInformationAboutGoods() {
    if (chosen_ == kNoOffer) return;
    if (Node* holder = boardChild(kGoodsHolderTag)) holder->addChild(offerGoods_[chosen_].get());
    if (Node* holder = boardChild(kLabelHolderTag)) holder->addChild(offerLabels_[chosen_].get());
}

// The lists still hold the pictures after removal, so the offer can be chosen again without making
// new ones.
void GameOverLayer::removeInformationAboutGoods() {
    if (chosen_ == kNoOffer) return;
    offerGoods_[chosen_]->removeFromParentAndCleanup(true);
    offerLabels_[chosen_]->removeFromParentAndCleanup(true);
}

void GameOverLayer::onMenuItemBuyClicked(Ref*) {
    if (!buttonsWork() || chosen_ == kNoOffer) return;
    SoundEffect::play(SoundEffect::kClick);
    // Blocks before any dialog is built. A branch that shows its dialog returns with the block in
    // place; one whose dialog cannot be built falls through to the unblocking at the end.
    blockInput(true);
    const Player* player = Player::getInstance();
    const int payId = offerPayIds_[chosen_];
    // A player who already holds this prop gets a prompt instead of the purchase dialog.
    if (payId == kBuddhaPayId && player->getPropNum(PropId::kBuddhaLight) > 0) {
        if (PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(
                ScreenType::Prompt, {.owner = this, .ownerType = ScreenType::GameOver})) {
            prompt->miaoZhunXianInformation();
            ScreenNavigator::addLayerToRunningScene(prompt);
            return;
        }
    } else if (payId == kIngotsAndMeatPayId && player->getPropNum(PropId::kMeat) > PropId::kMostMeatToBuy) {
        // Reached only above the limit; with exactly kMostMeatToBuy the purchase dialog still
        // opens.
        if (InterimPromptLayer* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
                ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::GameOver})) {
            notice->setPromptType2(InterimPromptLayer::kShopClearPropInformation);
            notice->doPromptByType(InterimPromptLayer::kFoodFull);
            ScreenNavigator::addLayerToRunningScene(notice);
            return;
        }
    } else if (PayInfoLayer* pay = ScreenNavigator::buildAs<PayInfoLayer>(
                   ScreenType::PayInfo, {.owner = this, .ownerType = ScreenType::GameOver})) {
        // Both callbacks hold a plain this, so the layer must outlive any call the dialog makes to
        // them.
        pay->costById(payId, CallFunc::create([this] { onMenuItemPaySuccess(); }),
                      CallFunc::create([this] { onMenuItemPayFailed(); }));
        ScreenNavigator::addLayerToRunningScene(pay);
        return;
    }
    blockInput(false); // the dialog could not be built
}

// The award follows chosen_, which cannot change while input is blocked, since chooseOffer ignores
// presses then. The block stays while the notice is shown and is lifted here only if the notice
// cannot be built.
void GameOverLayer::onMenuItemPaySuccess() {
    if (chosen_ != kNoOffer) Global::getInstance()->getPayAwardByPayId(offerPayIds_[chosen_]);
    SoundEffect::play(SoundEffect::kBought);
    if (InterimPromptLayer* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
            ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::GameOver})) {
        notice->setPromptType2(InterimPromptLayer::kShopClearPropInformation);
        notice->doPromptByType(InterimPromptLayer::kBought);
        ScreenNavigator::addLayerToRunningScene(notice);
    } else {
        blockInput(false);
    }
}

// The choice is kept, so the player can press buy again at once.
void GameOverLayer::onMenuItemPayFailed() {
    SoundEffect::play(SoundEffect::kRefused);
    blockInput(false);
}

// Finds the button by position, not by tag: the layer's second child, its first child, then child
// i. A change in the order of the layout's nodes would return another button. A missing level or
// an index out of range gives null.
Node* GameOverLayer::getNode(int i) const {
    const auto& rootChildren = getChildren();
    if (rootChildren.size() < 2 || rootChildren[1]->getChildren().empty()) return nullptr;
    const auto& buttons = rootChildren[1]->getChildren()[0]->getChildren();
    return i >= 0 && i < static_cast<int>(buttons.size()) ? buttons[i] : nullptr;
}

// Gives null when a node on the way is missing or the tagged child is not a MenuItemImage, so
// callers test the result.
MenuItemImage* GameOverLayer::getNextButton() const {
    Node* holder = getChildByTag(kButtonsTag);
    Node* menu = holder ? holder->getChildByTag(kMenuTag) : nullptr;
    return menu ? dynamic_cast<MenuItemImage*>(menu->getChildByTag(kNextTag)) : nullptr;
}

// Searches only the board's direct children, since box tags such as 1 and 2 are also used by nodes
// directly on the layer.
Node* GameOverLayer::boardChild(int tag) const {
    Node* board = getChildByTag(kBoardTag);
    return board ? board->getChildByTag(tag) : nullptr;
}


} // namespace qh
