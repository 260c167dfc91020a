#include "Classes/challenge/ChallengeModeOver.h"

#include <algorithm>

#include "Classes/challenge/ChallengeModeOverCeil.h"
#include "Classes/challenge/ChallengeModeOverCeilLayer.h"
#include "Classes/challenge/NetWork.h"
#include "Classes/challenge/QHJson.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/ScreenType.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"

namespace qh {

namespace {

constexpr Color3B kWhite{255, 255, 255};
constexpr float kFieldY = 20;
constexpr Vec2 kGlowPosition{400, 240};
constexpr float kGlowTurnSeconds = 2;
constexpr float kTrackX = 680;
constexpr float kTrackMiddleY = 225;
constexpr Vec2 kTablePosition{-280, -133};
// The thumb runs its whole track over this much scrolling: 15 rows.
constexpr float kThumbTravel = ChallengeModeOverCeilLayer::kHeight * 15;

} // namespace

ChallengeModeOver::~ChallengeModeOver() {
    if (rankTable_) {
        rankTable_->setDataSource(nullptr);
        rankTable_->setDelegate(nullptr);
    }
    Log::debug("ChallengeModeOver::~ChallengeModeOver");
}

void ChallengeModeOver::setAnimationManager(AnimationManager* manager, int type, ScreenLayer* owner) {
    keepAnimationManagerAndListen(manager);
    forward_ = {owner, type};
    if (!fromPanel() && Player::getInstance()->getChallengeAppendName()) {
        buildNameEntry();
    } else {
        buildList(true);
        if (animationManager_) animationManager_->runAnimationsForSequenceNamed("tanchu");
    }
}

bool ChallengeModeOver::fromPanel() const { return forward_.type == ScreenType::MainAttach; }

Node* ChallengeModeOver::layoutNode(int tag, int childTag) const {
    Node* node = getChildByTag(tag);
    Node* child = node ? node->getChildByTag(childTag) : nullptr;
    if (!child) Log::error("ChallengeModeOver: challengeOver.lyti has no node %d in node %d", childTag, tag);
    return child;
}

// -- the name entry

void ChallengeModeOver::buildNameEntry() {
    Node* holder = layoutNode(kEntryTag, kHolderTag);
    if (!holder) return;
    const char* field = asset::picture<"paihangbang/tiao.png">();
    nameBox_ = EditBox::create(Sprite::create(field)->getContentSize(), field);
    nameBox_->setFont(ChallengeModeOverCeilLayer::kFont);
    nameBox_->setFontSize(ChallengeModeOverCeilLayer::kFontSize);
    nameBox_->setFontColor(ChallengeModeOverCeilLayer::kTextColor);
    nameBox_->setPlaceholder(kDefaultName);
    nameBox_->setPlaceholderFontColor(kWhite);
    nameBox_->setMaxLength(kMaxNameLength);
    nameBox_->setPosition(0, kFieldY);
    nameBox_->setDoneCallback([this](EditBox* box) {
        Log::debug("editBox %p was returned !", static_cast<void*>(box));
        record_.playerName = box->getText().empty() ? kDefaultName : box->getText();
    });
    holder->addChild(nameBox_);

    Sprite* glow = Sprite::create(asset::picture<"text/i_guang2.png">());
    glow->setPosition(kGlowPosition);
    glow->runAction(RepeatForever::create(RotateBy::create(kGlowTurnSeconds, 360)));
    addChild(glow, -1, kGlowTag);

    const Global* global = Global::getInstance();
    record_.challengeLevel = global->getChallengeLevel() - 1;
    record_.highestScore = global->getChallengeCountSum();
    record_.roleId = global->getSelectRoleId();
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
}

// The field is read here too: a player who presses the button without the return key has typed a
// name all the same. A second press while the upload is under way would send the run twice.
void ChallengeModeOver::onMenuItemConfirmClicked(Ref*) {
    if (!nameBox_ || nameSent_) return;
    nameSent_ = true;
    record_.playerName = nameBox_->getText().empty() ? kDefaultName : nameBox_->getText();
    Player::getInstance()->updateChallenge(record_);
    NetWork::getInstance()->updateSelfChallengeDate(record_, this, &ChallengeModeOver::onUpdateChallengeDateCompleted);
}

void ChallengeModeOver::onUpdateChallengeDateCompleted(Node*, const HttpResponse* response) {
    if (!NetWork::replySucceeded(response, false) || !QHJson::readSelf(response->bodyText()).ok()) {
        openSettlement();
        return;
    }
    Player* player = Player::getInstance();
    player->setChallengeUpdate(false);
    player->setChallengeAppendName(false);
    NetWork::getInstance()->getChallengeDate(this, &ChallengeModeOver::onGetChallengeDateCompleted);
}

void ChallengeModeOver::onGetChallengeDateCompleted(Node*, const HttpResponse* response) {
    if (Node* glow = getChildByTag(kGlowTag)) glow->removeFromParent();
    if (!NetWork::replySucceeded(response, true) || !QHJson().getChallengeDate(response->bodyText())) {
        openSettlement();
        return;
    }
    buildList(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
}

// -- the list

void ChallengeModeOver::buildList(bool shown) {
    Node* list = getChildByTag(kListTag);
    Node* holder = layoutNode(kListTag, kHolderTag);
    if (!list || !holder || rankTable_) return;
    scrollTrack_ = Sprite::create(asset::picture<"paihangbang/jindu1.png">());
    const float track = scrollTrack_->getContentSize().height;
    scrollTrack_->setPosition(kTrackX, kTrackMiddleY);
    list->addChild(scrollTrack_);
    scrollThumb_ = Sprite::create(asset::picture<"paihangbang/jindu2.png">());
    scrollThumb_->setPosition(kTrackX, track / 2 + kTrackMiddleY);
    list->addChild(scrollThumb_, 1);
    showScrollBar(shown);

    rankTable_ = TableView::create(this, {kTableWidth, kTableHeight});
    rankTable_->setDelegate(this);
    rankTable_->setPosition(kTablePosition);
    rankTable_->setVisible(shown);
    holder->addChild(rankTable_);
    rankTable_->reloadData();
}

void ChallengeModeOver::showScrollBar(bool shown) {
    if (scrollTrack_) scrollTrack_->setVisible(shown);
    if (scrollThumb_) scrollThumb_->setVisible(shown);
}

size_t ChallengeModeOver::cellCount(TableView&) {
    return static_cast<size_t>(std::max(0, Global::getInstance()->getRankingCount()));
}

Size ChallengeModeOver::cellSize(TableView&, size_t) {
    return {ChallengeModeOverCeilLayer::kWidth, ChallengeModeOverCeilLayer::kHeight};
}

TableViewCell* ChallengeModeOver::cellAt(TableView& table, size_t index) {
    const int row = static_cast<int>(index);
    if (auto* cell = dynamic_cast<ChallengeModeOverCeil*>(table.dequeueCell())) {
        cell->getRow()->setByIndex(row);
        return cell;
    }
    return ChallengeModeOverCeil::create(row);
}

void ChallengeModeOver::cellTouched(TableView&, TableViewCell& cell) {
    Log::debug("cell touched at index: %i", static_cast<int>(cell.getIndex()));
}

void ChallengeModeOver::scrolled(TableView&) { placeThumb(); }

// The thumb stands at the top of its track while the first rows are shown and goes down as the
// table scrolls towards its end.
void ChallengeModeOver::placeThumb() {
    if (!rankTable_ || !scrollTrack_ || !scrollThumb_) return;
    const float track = scrollTrack_->getContentSize().height;
    const float fromEnd = rankTable_->getMaxOffset() - rankTable_->getContentOffset();
    const float p = std::clamp(fromEnd * track / kThumbTravel, 0.0f, track);
    scrollThumb_->setPosition(kTrackX, p - track / 2 + kTrackMiddleY);
}

// A second press while the list leaves would open the settlement twice.
void ChallengeModeOver::onMenuItemConfirm1Clicked(Ref*) {
    if (!rankTable_ || leaving_) return;
    leaving_ = true;
    showScrollBar(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi1");
}

void ChallengeModeOver::openSettlement() { ScreenNavigator::open(ScreenType::ChallengeCount, {.owner = this}); }

void ChallengeModeOver::doAnimationCompleted() {
    const std::string& name = animationManager_->getLastCompletedSequenceName();
    if (name == "xiaoshi") {
        animationManager_->runAnimationsForSequenceNamed("tanchu");
        if (rankTable_) rankTable_->setVisible(true);
    } else if (name == "tanchu") {
        showScrollBar(true);
    } else if (name == "xiaoshi1") {
        RefPtr<ChallengeModeOver> keep(this);
        ScreenLayer* owner = forward_.owner.get();
        if (fromPanel()) {
            if (owner) owner->reBack();
        } else {
            openSettlement();
        }
        ScreenNavigator::removeLayerToRunningScene(this);
    }
}

MenuItem::Callback ChallengeModeOver::resolveMenuSelector(const std::string& name) {
    using Handler = void (ChallengeModeOver::*)(Ref*);
    Handler handler = nullptr;
    if (name == "OnConfirm") handler = &ChallengeModeOver::onMenuItemConfirmClicked;
    if (name == "OnConfirm1") handler = &ChallengeModeOver::onMenuItemConfirm1Clicked;
    if (!handler) return {};
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

} // namespace qh
