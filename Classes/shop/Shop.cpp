/*
 * Builds the shop from two rows of four cells, one paid with money and one with ingots, and
 * carries a choice through to its purchase. A choice enters by setPropInformation, which keeps the
 * id and cell and locks the rows; money goods then go to the payment view, ingot goods to a
 * sliding detail panel. Sequence ends, dialog answers and payment results come back as callbacks
 * that release those locks. The input block, isDoaction_, isPrompting_ and leaving_ together
 * decide which buttons act. Starting a game only arms a timer, and the per-frame doAction launches
 * it.
 */
#include "Classes/shop/Shop.h"

#include <string>

#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/Prop.h"
#include "Classes/shell/PropId.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/SpotLightLayer.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/ShopCeil.h"
#include "Classes/shop/ShopNodes.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

// The layout's tags.
constexpr int kTopTag = 1, kGoodsTag = 2, kDecorTag = 3, kDetailTag = 4;
constexpr int kIngotHolderTag = 10, kStartGroupTag = 999, kStartTag = 1;
constexpr int kGoodsPanelTag = 1, kRoleGroupTag = 998, kRoleButtonTag = 3, kChallengeHintTag = 88, kSpareTag = 89;
constexpr int kInfoImageTag = 1, kInfoTextTag = 2, kInfoPriceTag = 3, kInfoNumTag = 4, kInfoIngotTag = 5;

// Shared by both rows, so a money cell and an ingot cell with the same index stand in one column.
constexpr float kColumnX[] = {-132, -38, 58, 152};
constexpr float kPayRowY = 0, kPropRowY = -133;
// The page menu stands at the screen centre inside the goods panel.
constexpr float kMenuX = 400, kMenuY = 240;

constexpr int kBuddhaPayId = 4;


// What the detail panel shows for a prop. An id without a row here still gets its price and
// counts, but no pictures.
struct DetailPictures {
    int propId;
    const char* image;
    const char* text;
};
constexpr DetailPictures kDetailPictures[] = {
    {2, asset::picture<"heros/h_zhadan.png">(), asset::picture<"heros/h_zd1.png">()},
    {3, asset::picture<"heros/h_llys1.png">(), asset::picture<"heros/h_dlys2.png">()},
    {4, asset::picture<"heros/h_sl1.png">(), asset::picture<"heros/h_sl2.png">()},
    {5, asset::picture<"heros/h_miaozhunjing2.png">(), asset::picture<"heros/h_miaozhunjing1.png">()},
};

// The notice that refuses a money goods whose grant of this prop the store could not keep.
struct GrantCap {
    int propId;
    InterimPromptType notice;
};
// Walked in order by refusePayGoods, and the first prop over its cap decides which notice is
// shown.
constexpr GrantCap kGrantCaps[] = {
    {2, InterimPromptLayer::kPropsFull}, {3, InterimPromptLayer::kPropsFull}, {4, InterimPromptLayer::kPropsFull},
    {7, InterimPromptLayer::kFoodFull},  {8, InterimPromptLayer::kFoodFull},
};

// The strip is cut into cells 15 wide and 20 high, the first being '0', so the text has to be made
// of characters that follow '0' in the strip.
LabelAtlas* panelDigits(const std::string& text) {
    return LabelAtlas::create(text, asset::picture<"shop/shops_shuzi.png">(), 15, 20, '0');
}

// The static string gives the returned reference something lasting to point at when there is no
// label.
const std::string& textOf(LabelAtlas* label) {
    static const std::string none;
    return label ? label->getString() : none;
}

} // namespace

Shop::Shop() : ScreenLayer({.enter = EnterRule::ReportOrStart, .hide = HideRule::UntilStarted}) {}

Shop::~Shop() { Log::debug("Shop::~Shop"); }

// Ties the button names in the layout to their handlers. A name not listed gets an empty callback.
MenuItem::Callback Shop::resolveMenuSelector(const std::string& name) {
    if (name == "OnBack") return [this](Ref* s) { onMenuItemBackClicked(s); };
    if (name == "OnStart") return [this](Ref* s) { onMenuItemPlayClicked(s); };
    if (name == "OnPlus") return [this](Ref* s) { onMenuItemPlusClicked(s); };
    if (name == "OnPerson") return [this](Ref* s) { onMenuItemPersonClicked(s); };
    if (name == "OnOff") return [this](Ref* s) { onMenuItemOffClicked(s); };
    if (name == "OnBuy") return [this](Ref* s) { onMenuItemBuyClicked(s); };
    return {};
}

// -- building

Node* Shop::child(int tag) const { return getChildByTag(tag); }

// Follows the tags down from the shop, one child per tag: {kGoodsTag, kGoodsPanelTag} is child 1
// of child 2. A missing step makes the result null, so callers test it before use.
Node* Shop::nodeAt(std::initializer_list<int> tags) const {
    const Node* node = this;
    for (int tag : tags) { node = node ? node->getChildByTag(tag) : nullptr; }
    return const_cast<Node*>(node);
}

// Decides what the back button does: an overlay returns to its owner, otherwise the player is
// asked first.
bool Shop::isOverlay() const { return !preGame_ && forward_.type != ScreenType::None; }

// A loading layer marks the shop as the stop before a game; without one there is nothing to start,
// so the start button is hidden. Call this before setForwardLayer, which reads preGame_.
void Shop::setLoadingLayer(LoadingLayer* loading) {
    ScreenLayer::setLoadingLayer(loading);
    preGame_ = loading != nullptr;
    if (!loading) hideNodeByTags({kTopTag, kStartGroupTag, kStartTag});
}

// Hides only the single button or hint, not the group around it, so it stays hidden when reBack
// shows the groups again.
void Shop::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    if (!preGame_ && type == ScreenType::Pause) hideNodeByTags({kGoodsTag, kRoleGroupTag, kRoleButtonTag});
    if (preGame_ && type == ScreenType::SelectChallenge) hideNodeByTags({kGoodsTag, kRoleGroupTag, kChallengeHintTag});
}

void Shop::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({kGoodsTag, kRoleGroupTag, kSpareTag});
}

// Hides and blocks on each entry, and startSelf undoes both. The building below runs once, as a
// second pass would add the rows and the schedule again.
void Shop::onEnter() {
    ScreenLayer::onEnter();
    setVisible(false);
    blockInput(true);
    if (built_) return;
    built_ = true;
    // The role in Global is the one launchGame uses; onMenuItemPlayClicked writes it back to the
    // Player as the last one chosen.
    Global::getInstance()->setSelectRoleId(Player::getInstance()->getLastRoleSelect());
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
    backGroundLayer_ = createDimLayer();
    if (Node* detail = child(kDetailTag); detail && backGroundLayer_) {
        backGroundLayer_->setVisible(false);
        detail->addChild(backGroundLayer_.get(), -999);
    }
    // Tags become drawing order: top 100, goods 200, decor 300, detail 400. The dim layer hangs
    // inside the detail child at -999, so it covers the other three and still lies under the
    // panel's own nodes.
    for (int tag : {kDetailTag, kDecorTag, kGoodsTag, kTopTag}) {
        if (Node* part = child(tag)) part->setLocalZOrder(tag * 100);
        else Log::error("Shop::onEnter  the layout has no child %d", tag);
    }
    setIngotNum();
    pageMenu_ = Menu::create();
    Node* panel = nodeAt({kGoodsTag, kGoodsPanelTag});
    if (!panel)
        Log::error("Shop::onEnter  the layout has no goods panel (node %d of child %d)", kGoodsPanelTag, kGoodsTag);
    // buildRow adds to the panel without testing it, so it may run only inside this check. Without
    // a panel both rows stay empty and the loops over them do nothing.
    if (panel && pageMenu_) {
        pageMenu_->setPosition(kMenuX, kMenuY);
        panel->addChild(pageMenu_.get(), -1);
        buildRow(payCeils_, kPayRow, true, kPayRowY);
        buildRow(propCeils_, kPropRow, false, kPropRowY);
    }
    setKeypadEnabled(true);
    // Runs each frame for the whole life of the screen, but returns at once until the start button
    // arms startTime_.
    schedule([this](float dt) { doAction(dt); }, "Shop::doAction");
}

// Positions come from the loop index, not from the row's size, so a cell that cannot be made
// leaves its column empty and does not shift the others.
void Shop::buildRow(std::vector<RefPtr<ShopCeil>>& row, const int (&ids)[4], bool isPay, float y) {
    Node* panel = nodeAt({kGoodsTag, kGoodsPanelTag});
    row.reserve(10);
    for (int i = 0; i < 4; ++i) {
        ShopCeil* cell = ShopCeil::create(1, ids[i], this, isPay);
        if (!cell) continue;
        row.emplace_back(cell);
        // The money goods wait for the entrance; the ingot goods wait for setIsDoaction.
        if (isPay) cell->setTouchEnabled(false);
        cell->setPosition(kColumnX[i], y);
        // The menu's own position is taken off so that the button lands on its cell: in the first
        // column -132 - 400 = -532, and the menu at 400 brings it back to -132.
        cell->getMenuItem()->setPosition(kColumnX[i] - kMenuX, y - kMenuY);
        panel->addChild(cell);
    }
}

// Input is unblocked at once, but the cells stay off until the end of "chuxian" calls
// setIsDoaction(false).
void Shop::startSelf() {
    showAsStarted();
    blockInput(false);
    runSequence("chuxian");
    setIsDoaction(true);
    SoundEffect::play(SoundEffect::kShopOpens);
}

// Chains the sequences: "chuxian" and "shouhui" lead into "dong", which restarts itself. After
// "tanchu" nothing follows, since the panel then stays open and the screen blocked. The dimming is
// lifted only when "shouhui" has ended.
void Shop::doAnimationCompleted() {
    const std::string& name = animationManager_->getLastCompletedSequenceName();
    if (name == "chuxian") {
        runSequence("dong");
        setIsDoaction(false);
        Node* role = nodeAt({kGoodsTag, kRoleGroupTag, kRoleButtonTag});
        // The spotlight points at the role button, so it is left out where setForwardLayer has
        // hidden that button.
        if (Player::getInstance()->getOpenNewRole() && role && role->isVisible()) showSpotLight();
    } else if (name == "dong") {
        runSequence("dong");
    } else if (name == "shouhui") {
        setBackGround(false);
        runSequence("dong");
        setIsDoaction(false);
    } else if (name == "tanchu") {
        setIsDoaction(false);
    }
}

// -- blocking and the cells

bool Shop::setBackGround(bool on) {
    // Dimming and blocking go together, which lets the panel's handlers take a blocked screen as
    // the sign that the panel is open.
    if (backGroundLayer_) backGroundLayer_->setVisible(on);
    blockInput(on);
    if (!on) setIngotNum();
    return true;
}

// Locks the panel's buttons while a dialog lies over it. On release an ingot choice is kept, so
// the panel can be used again, while a money choice is dropped because it has no panel to return
// to.
bool Shop::setBackGround2(bool on) {
    isPrompting_ = on;
    if (!on && selectCeil_ && selectCeil_->getIsPay()) clearPropInformation();
    return true;
}

void Shop::setCeilsEnabled(bool enabled) {
    for (auto* row : {&payCeils_, &propCeils_}) {
        for (const RefPtr<ShopCeil>& cell : *row) cell->setTouchEnabled(enabled);
    }
}

// An id of -1 means no choice, which onMenuItemBuyClicked tests for.
void Shop::forgetChoice() {
    isCeilFree_ = true;
    selectId_ = -1;
    selectCeil_ = nullptr;
}

// Ends a choice that did not open the detail panel: nothing slides back, so the dimming goes and
// the cells return at once. An open panel is closed by onMenuItemOffClicked instead.
bool Shop::clearPropInformation() {
    setBackGround(false);
    setCeilsEnabled(true);
    forgetChoice();
    isPrompting_ = false;
    return true;
}

// The cells follow the animation only while no choice is held. When "tanchu" ends, isCeilFree_ is
// false and they stay off under the open panel; after a close it is true again, so the end of
// "shouhui" turns them on.
void Shop::setIsDoaction(bool on) {
    isDoaction_ = on;
    if (isCeilFree_) setCeilsEnabled(!on);
}

// Makes the label anew from the Player's count. rebuildInfoCounts copies this label's text, so
// after a purchase this has to run first.
void Shop::setIngotNum() {
    Node* holder = nodeAt({kTopTag, kIngotHolderTag});
    if (!holder) return;
    if (ingotLabel_) ingotLabel_->removeFromParentAndCleanup(true);
    ingotLabel_ = ingotDigits(Player::getInstance()->getPropNum(PropId::kIngots));
    if (!ingotLabel_) return;
    holder->addChild(ingotLabel_.get(), 998);
    ingotLabel_->setPosition(50, 7);
}

// -- choosing goods

void Shop::setPropInformation(int id, ShopCeilBase* cell, bool isPay) {
    // A blocked screen takes no new choice, so callers that also block have to choose first and
    // block afterwards.
    if (isBlocked()) return;
    selectId_ = id;
    selectCeil_ = cell;
    setCeilsEnabled(false);
    isCeilFree_ = false;
    // Money goods have no detail panel. Calls with -1, no cell and true use this path merely to
    // lock the rows.
    if (isPay) return;
    for (RefPtr<Node>* node : {&infoImage_, &infoText_}) removeInfoNode(*node);
    for (RefPtr<LabelAtlas>* node : {&infoPrice_, &infoNum_, &infoIngot_}) removeInfoNode(*node);
    for (const DetailPictures& row : kDetailPictures) {
        if (row.propId != id) continue;
        infoImage_ = Sprite::create(row.image);
        infoText_ = Sprite::create(row.text);
    }
    infoPrice_ = ingotDigits(Prop::getPrice(id));
    // A node whose holder is missing stays out of the scene, though its member still keeps it
    // alive.
    auto place = [this](Node* node, int tag, float x, float y) {
        Node* holder = nodeAt({kDetailTag, tag});
        if (!node || !holder) return;
        holder->addChild(node);
        node->setPosition(x, y);
    };
    place(infoImage_.get(), kInfoImageTag, 0, 0);
    place(infoText_.get(), kInfoTextTag, 0, 0);
    place(infoPrice_.get(), kInfoPriceTag, -10, -10);
    rebuildInfoCounts();
}

// The member is emptied too, so a later build that makes no node leaves null and not the old one.
// The second overload exists because a RefPtr<LabelAtlas> cannot bind to a RefPtr<Node> reference.
void Shop::removeInfoNode(RefPtr<Node>& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node.reset();
}
void Shop::removeInfoNode(RefPtr<LabelAtlas>& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node.reset();
}

// Both numbers are copied from labels already on screen, not read from the Player, so the cell and
// the ingot label must be up to date before this call.
void Shop::rebuildInfoCounts() {
    removeInfoNode(infoNum_);
    removeInfoNode(infoIngot_);
    infoNum_ = panelDigits(textOf(selectCeil_ ? selectCeil_->getNum() : nullptr));
    infoIngot_ = panelDigits(textOf(ingotLabel_.get()));
    if (Node* holder = nodeAt({kDetailTag, kInfoNumTag}); holder && infoNum_) {
        holder->addChild(infoNum_.get());
        infoNum_->setPosition(5, -8);
    }
    if (Node* holder = nodeAt({kDetailTag, kInfoIngotTag}); holder && infoIngot_) {
        holder->addChild(infoIngot_.get());
        infoIngot_->setPosition(-12, -8);
    }
}

// Opens the detail panel for the goods already chosen. The isDoaction_ test keeps a second tap
// from restarting a sequence that is still running.
void Shop::onMenuItemButtonClicked() {
    if (isDoaction_ || isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    setBackGround(true);
    runSequence("tanchu");
    setIsDoaction(true);
}

// True means the purchase was turned down and a dialog was asked for. The caller has already
// dimmed the shop and leaves it so, since the dialog's end lifts it.
bool Shop::refusePayGoods(int payId) {
    Player& player = *Player::getInstance();
    // One Buddha light is all a game can use; a second would be spent on nothing.
    if (payId == kBuddhaPayId && player.getPropNum(PropId::kBuddhaLight) >= 1) {
        prompt([](PromptLayer& p) { p.miaoBuddhaRewardInformation(); });
        return true;
    }
    // The store keeps no more than the cap, so a grant beyond it would be money for nothing.
    for (const GrantCap& cap : kGrantCaps) {
        // With a cap of 20 and 18 held, a grant of 2 makes 20 and passes, while 3 makes 21 and is
        // refused. Goods that grant none of a prop are not held back by a full store of it.
        const int granted = Global::getPayAwardNumByPayId(payId, cap.propId);
        if (granted > 0 && player.getPropNum(cap.propId) + granted > DateManger::storedPropCap(cap.propId)) {
            notice(cap.notice, InterimPromptLayer::kShopClearPropInformation);
            return true;
        }
    }
    return false;
}

void Shop::onMenuItemPayButtonClicked() {
    if (isBlocked()) return;
    SoundEffect::play(SoundEffect::kClick);
    setBackGround(true);
    if (refusePayGoods(selectId_)) return;
    PayInfoLayer* pay = ScreenNavigator::buildAs<PayInfoLayer>(ScreenType::PayInfo,
                                                               {.owner = this, .ownerType = ScreenType::Shop});
    if (!pay) {
        // No payment view means no callback will come, so the dimming and the choice are undone
        // here.
        clearPropInformation();
        return;
    }
    // Success reads selectId_ again to know what to grant. The choice holds until then because
    // setPropInformation refuses while the screen is blocked.
    pay->costById(selectId_, CallFunc::create([this] { onMenuItemPaySuccess(); }),
                  CallFunc::create([this] { onMenuItemPayFailed(); }));
    ScreenNavigator::addLayerToRunningScene(pay);
}

void Shop::onMenuItemPaySuccess() {
    isBuy_ = true;
    Global::getInstance()->getPayAwardByPayId(selectId_);
    setIngotNum();
    // One money purchase can grant several props, so the whole ingot row is refreshed, not just
    // one cell.
    for (const RefPtr<ShopCeil>& cell : propCeils_) cell->updateNum();
    SoundEffect::play(SoundEffect::kBought);
    notice(InterimPromptLayer::kBought, InterimPromptLayer::kShopClearPropInformation);
}

void Shop::onMenuItemPayFailed() {
    SoundEffect::play(SoundEffect::kRefused);
    clearPropInformation();
}

// -- the detail panel

void Shop::onMenuItemOffClicked(Ref*) {
    // Unlike the shop's other buttons, this one and "OnBuy" need the screen to be blocked, because
    // they belong to the open panel.
    if (!isBlocked() || isDoaction_ || isPrompting_ || leaving_) return;
    setCeilsEnabled(true);
    forgetChoice();
    SoundEffect::play(SoundEffect::kClick);
    runSequence("shouhui");
    // Comes after the choice is forgotten: with isCeilFree_ true again, this turns the cells back
    // off for as long as the panel slides away.
    setIsDoaction(true);
    // Only hidden here; the next ingot choice removes them and builds new ones.
    for (Node* node : {infoImage_.get(), infoText_.get(), static_cast<Node*>(infoPrice_.get()),
                       static_cast<Node*>(infoNum_.get()), static_cast<Node*>(infoIngot_.get())}) {
        if (node) node->setVisible(false);
    }
}

void Shop::onMenuItemBuyClicked(Ref*) {
    if (!isBlocked() || isDoaction_ || isPrompting_ || leaving_ || selectId_ < 0) return;
    SoundEffect::play(SoundEffect::kClick);
    Player& player = *Player::getInstance();
    const int held = player.getPropNum(selectId_);
    const int price = Prop::getPrice(selectId_);
    // The aim line is held once at most, so this test stands before the general limit.
    if (selectId_ == PropId::kAimLine && held >= 1) {
        prompt([](PromptLayer& p) { p.miaoZhunXianInformation(); });
        setBackGround2(true);
        return;
    }
    if (held >= kPropFull) {
        notice(InterimPromptLayer::kPropsFull, InterimPromptLayer::kShopLiftBlocking);
        return;
    }
    // Holding exactly the price is enough: 10 ingots for a price of 10 leaves 0.
    if (player.getPropNum(PropId::kIngots) < price) {
        SoundEffect::play(SoundEffect::kRefused);
        notice(InterimPromptLayer::kTooFewIngots, InterimPromptLayer::kShopLiftBlocking);
        return;
    }
    isBuy_ = true;
    player.appendPropNum(PropId::kIngots, -price);
    player.savePropNum(PropId::kIngots);
    player.appendPropNum(selectId_, 1);
    player.savePropNum(selectId_);
    // The order matters: the top label and the cell's count are renewed first, because
    // rebuildInfoCounts copies their texts into the panel.
    setIngotNum();
    if (selectCeil_) selectCeil_->updateNum();
    rebuildInfoCounts();
    SoundEffect::play(SoundEffect::kBought);
    notice(InterimPromptLayer::kBought, InterimPromptLayer::kShopLiftBlocking);
}

// -- dialogs over the shop

void Shop::notice(int type, int subType) {
    // subType tells what to release once the notice is over: kShopClearPropInformation drops the
    // choice, kShopLiftBlocking just frees the panel's buttons. If the notice cannot be built, the
    // same release happens at once, so the shop does not stay locked.
    InterimPromptLayer* note = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::Shop});
    if (!note) {
        subType == InterimPromptLayer::kShopClearPropInformation ? clearPropInformation() : setBackGround2(false);
        return;
    }
    if (subType == InterimPromptLayer::kShopLiftBlocking) setBackGround2(true);
    note->doPromptByType(type);
    note->setPromptType2(subType);
    ScreenNavigator::addLayerToRunningScene(note);
}

// Takes a plain function pointer, so the lambdas passed in may capture nothing.
void Shop::prompt(void (*kind)(PromptLayer&)) {
    PromptLayer* dialog = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::Shop});
    if (!dialog) return;
    ScreenNavigator::addLayerToRunningScene(dialog);
    kind(*dialog);
}

// -- leaving

bool Shop::onKeyReleased(KeyCode) {
    // The key is not looked at, so whichever is released acts as the back button. The handler
    // ignores its sender, which makes null fine.
    onMenuItemBackClicked(nullptr);
    return true;
}

void Shop::onMenuItemBackClicked(Ref*) {
    if (isBlocked() || leaving_) return;
    SoundEffect::play(SoundEffect::kClick);
    if (isOverlay()) {
        // Set before the owner is told, so a further tap during the return does nothing.
        leaving_ = true;
        ScreenLayer* owner = forward_.owner.get();
        switch (forward_.type) {
        case ScreenType::Main:
        case ScreenType::BigLevel:
        case ScreenType::Pause:
        case ScreenType::GameOver:
        case ScreenType::SelectChallenge:
        case ScreenType::ChallengeCount:
            if (owner && !owner->reBackWithVisiable())
                Log::error("Shop::onMenuItemBackClicked  owner type = %d  owner is %s, which has no "
                           "reBackWithVisiable()",
                           forward_.type, owner->className());
            break;
        default: Log::error("Shop::onMenuItemBackClicked  owner type = %d  has no return", forward_.type);
        }
        // The shop goes even if the owner has no return or its type is not listed; those cases are
        // only logged.
        ScreenNavigator::removeLayerToRunningScene(this);
        return;
    }
    PromptLayer* dialog = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::Shop});
    if (!dialog) return;
    // Blocks only once the dialog exists; if it could not be built the shop stays usable.
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(dialog);
    Global::getInstance()->getChallengeLevel() != 0 ? dialog->isChallengeShopBack() : dialog->isBack();
}

// Takes the answer to the leave dialog: false simply reopens the shop, true goes to the main
// screen from a challenge and otherwise to the level screen.
bool Shop::reBackBackClicked(bool leave) {
    if (leaving_) return true;
    setBackGround(false);
    if (!leave) return true;
    // The shop stays in the scene until the loading screen replaces it: nothing more may start.
    leaving_ = true;
    blockInput(true);
    if (Global::getInstance()->getChallengeLevel() != 0) {
        changeScreenThroughLoading(ScreenType::Main);
    } else {
        changeScreenThroughLoading(ScreenType::SimleLevel);
    }
    return true;
}

// Coming back from the role screen also undoes what onMenuItemPersonClicked did: the locked cells
// and the two hidden groups. Other callers only need the dimming lifted.
bool Shop::reBack(int type, bool) {
    setBackGround(false);
    if (type != ScreenType::SelectRoleAndPet) return true;
    clearPropInformation();
    for (Node* group : {nodeAt({kTopTag, kStartGroupTag}), nodeAt({kGoodsTag, kRoleGroupTag})}) {
        if (group) group->setVisible(true);
    }
    return true;
}

void Shop::onMenuItemPlusClicked(Ref*) {
    if (!isBlocked()) SoundEffect::play(SoundEffect::kClick);
}

void Shop::onMenuItemPersonClicked(Ref*) {
    if (leaving_) return;
    if (isBlocked()) {
        // The spotlight blocks input, yet its target must still work, so a tap on the role button
        // ends the spotlight and goes on.
        if (!isSpotLight_) return;
        spotLighLayerCallBack();
    }
    SoundEffect::play(SoundEffect::kClick);
    SelectRoleAndPet* select = ScreenNavigator::buildAs<SelectRoleAndPet>(ScreenType::SelectRoleAndPet, {});
    if (!select) return;
    // Has to precede setBackGround(true), since setPropInformation does nothing on a blocked
    // screen.
    setPropInformation(-1, nullptr, true);
    setBackGround(true);
    for (Node* group : {nodeAt({kTopTag, kStartGroupTag}), nodeAt({kGoodsTag, kRoleGroupTag})}) {
        if (group) group->setVisible(false);
    }
    select->setForwardLayer(this, ScreenType::Shop);
    ScreenNavigator::addLayerToRunningScene(select);
    // Asks about the button, which setLoadingLayer may have hidden, not about its group, which was
    // hidden just above. A visible button means a game is about to start, so no owner is passed
    // on.
    Node* start = nodeAt({kTopTag, kStartGroupTag, kStartTag});
    if (start && start->isVisible()) select->setBackInformation(nullptr, ScreenType::None);
    else select->setBackInformation(forward_.owner.get(), forward_.type);
}

// Launches nothing itself: a startTime_ of 0 starts the count in doAction, and the block and
// leaving_ keep the other buttons still during the delay. isBuy_ only chooses the sound.
void Shop::onMenuItemPlayClicked(Ref*) {
    if (isBlocked() || leaving_) return;
    SoundEffect::play(SoundEffect::kClick);
    Player::getInstance()->setLastRoleSelect(Global::getInstance()->getSelectRoleId());
    SoundEffect::play(isBuy_ ? SoundEffect::kStartAfterBuying : SoundEffect::kStart);
    startTime_ = 0;
    leaving_ = true;
    blockInput(true);
}

void Shop::doAction(float dt) {
    if (startTime_ < 0) return;
    startTime_ += dt;
    if (startTime_ <= kStartDelay) return;
    // Back to -1, the idle value, before launching, so the next frame cannot launch a second time.
    startTime_ = -1;
    launchGame();
}

void Shop::launchGame() {
    Global& global = *Global::getInstance();
    const int role = global.getSelectRoleId();
    if (global.getChallengeLevel() != 0) {
        ScreenNavigator::replace(ScreenType::Challenge, {.id = global.getNextChallengeGateId(), .roleId = role});
        return;
    }
    const int gate = global.getSelectGateId();
    Player::getInstance()->setLastMapId(Global::getMapIdByGateId(gate));
    // Cleared before the gate is handed over: should the setter leave the id alone for this gate,
    // the read below gives 0, meaning no episode, and not the one of an earlier start.
    global.setCartoonId(0);
    global.setCartoonId(gate);
    // The story comes first only if there is an episode, it has not been played and its screen can
    // be built. Failing one of these, control falls through to the game.
    const int cartoon = global.getCartoonId();
    // Without its episode the game starts at once.
    if (cartoon != 0 && !Player::getInstance()->getCarttonIsPlay(cartoon) &&
        ScreenNavigator::replace(ScreenType::Story, {.id = cartoon == 1 ? -999 : cartoon}))
        return;
    ScreenNavigator::replace(ScreenType::Game, {.id = gate, .roleId = role});
}

// -- the new-role spotlight

void Shop::showSpotLight() {
    Sprite* stencil = Sprite::create(asset::picture<"text/i_yuan.png">());
    Sprite* message = Sprite::create(asset::picture<"text/i_kaiqi3.png">());
    Sprite* arrow = Sprite::create(asset::picture<"sLevel/l_xiangyou1.png">());
    // Leaves before anything is locked, so a missing picture costs only the hint and the shop
    // stays usable.
    if (!stencil || !message || !arrow) return;
    stencil->setScale(1.5f);
    stencil->setPosition(686, 414);
    message->setPosition(320, 410);
    arrow->setPosition(565, 410);
    SpotLightLayer* light = SpotLightLayer::create(stencil, message, arrow);
    if (!light) return;
    spotLightLayer_ = light;
    // Locks the cells without choosing goods, and must come before blockInput for the choice to be
    // accepted. Input is blocked directly, not through setBackGround, so the shop's own dim layer
    // stays off.
    setPropInformation(-1, nullptr, true);
    blockInput(true);
    isSpotLight_ = true;
    light->setStencilAction(ScaleTo::create(0.5f, 0.3f));
    light->setMessageAction(FadeIn::create(1.5f));
    light->setDirectionSpriteAction(FadeIn::create(1.5f));
    light->setActionFinishCallBackFunc(CallFunc::create([this] { spotLighLayerCallBack(); }));
    ScreenNavigator::addLayerToRunningScene(light);
    light->startAction();
}

// Reached when the light's action finishes or when the role button is tapped first. It removes the
// light, then gives back the input and the cells that showSpotLight locked.
void Shop::spotLighLayerCallBack() {
    if (SpotLightLayer* light = spotLightLayer_.get()) ScreenNavigator::removeLayerToRunningScene(light);
    blockInput(false);
    isSpotLight_ = false;
    clearPropInformation();
}

// -- helpers

void Shop::runSequence(const char* name) {
    // Callers starting a one-time sequence pair this with setIsDoaction(true), and
    // doAnimationCompleted releases it. The repeating "dong" runs without that lock.
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(name);
}

} // namespace qh
