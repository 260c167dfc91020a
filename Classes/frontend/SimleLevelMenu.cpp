/*
 * Shows the gates of the selected big gate as pages of cells with a number and stars or a lock,
 * and turns taps and swipes into a choice of gate or a page turn. onEnter loads gate ids, open
 * flags and star counts into parallel lists indexed by place, then builds a fixed set of items
 * that page turns refill. update() places the labels, stars and page marker each frame, because
 * they are children of the menu and not of the cells. Input stays blocked from onEnter until
 * startSelf.
 */
#include "Classes/frontend/SimleLevelMenu.h"

#include <algorithm>

#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/Swipe.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr Vec2 kLightPlace{0, -27};
constexpr const char* kDot = asset::picture<"bigLevel/l_dian2.png">();
constexpr const char* kMarker = asset::picture<"bigLevel/l_dian1.png">();

} // namespace

SimleLevelMenu::SimleLevelMenu()
    : ScreenLayer({.enter = EnterRule::ReportOrStart, .hide = HideRule::UntilStarted, .builtBlocked = true}) {}

SimleLevelMenu::~SimleLevelMenu() { Log::debug("SimleLevelMenu::~SimleLevelMenu"); }

MenuItem::Callback SimleLevelMenu::resolveMenuSelector(const std::string& name) {
    if (name == "OnBack") return [this](Ref* sender) { onMenuItemBackClicked(sender); };
    if (name == "OnNext") return [this](Ref* sender) { onMenuItemNextClicked(sender); };
    if (name == "OnForward") return [this](Ref* sender) { onMenuItemForwardClicked(sender); };
    return {};
}

void SimleLevelMenu::onEnter() {
    ScreenLayer::onEnter();
    blockInput(true);
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
    gateIds_.clear();
    // The count is held between 0 and the number of ids returned, so every place below gateCount_
    // is a valid index into gateIds_. The page count rounds up: with 10 cells a page, 25 gates
    // would need 3 pages.
    gateCount_ = std::max(0, Global::getInstance()->getSimleGateNumAndGateIdBySelectBigGateType(gateIds_));
    gateCount_ = std::min(gateCount_, static_cast<int>(gateIds_.size()));
    pageCount_ = gateCount_ / kPageSize + (gateCount_ % kPageSize ? 1 : 0);
    hitRectsPending_ = true;
    moved_ = false;
    initGateIdInformation();
    initItemSprite();
    showPageButtons();
    if (marker_) addChild(marker_.get());
    scheduleUpdate();
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    Bridge::shared().send(BridgeMessage::kLevel, Value());
}

void SimleLevelMenu::initGateIdInformation() {
    page_ = 1;
    Player* player = Player::getInstance();
    marker_ = Sprite::create(kMarker);
    for (int place = 0; place < gateCount_; ++place) {
        open_.push_back(player->getGateOpenStatusByGateId(gateIds_[place]));
        stars_.push_back(player->getGateLeverStatusByGateId(gateIds_[place]));
        // The first gate of each page adds that page's dot. Dots stand 30 apart around x = 400:
        // three pages give 370, 400 and 430, two give 385 and 415.
        if (place % kPageSize != 0) continue;
        const int p = place / kPageSize;
        if (Sprite* dot = Sprite::create(kDot)) {
            dot->setPosition({static_cast<float>(30 * p - (30 * pageCount_) / 2 + 415), 40});
            dots_.emplace_back(dot);
            addChild(dot);
        }
    }
}

void SimleLevelMenu::initItemSprite() {
    for (int item = 0; item < kItemCount; ++item) {
        lights_[item] = Sprite::create(kLight);
        locks_[item] = Sprite::create(kLock);
        if (Node* node = getChildByTag(item + 1)) {
            // Lights and locks hang on the cell and move with it; the labels and stars below are
            // added to the menu itself, so update() has to follow the cell for them.
            for (Sprite* sprite : {lights_[item].get(), locks_[item].get()}) {
                if (!sprite) continue;
                sprite->setVisible(false);
                node->addChild(sprite);
            }
        }
        replaceNumberLabel(item, item + 1);
        for (int k = 0; k < kStarCount; ++k) {
            for (auto* stars : {&litStars_, &darkStars_}) {
                RefPtr<Sprite>& star = (*stars)[item * kStarCount + k];
                star = Sprite::create(stars == &litStars_ ? kStarLit : kStarDark);
                if (star) addChild(star.get());
            }
        }
        showItemState(item, item);
    }
}

// The number is the place in the list counted from 1, not the gate id. A fresh label gets its
// position in the next update and its visibility from showItemState, which callers run right after
// this.
void SimleLevelMenu::replaceNumberLabel(int item, int number) {
    if (labels_[item]) labels_[item]->removeFromParentAndCleanup(true);
    labels_[item] = LabelAtlas::create(std::to_string(number), kDigits, kDigitWidth, kDigitHeight, '0');
    if (labels_[item]) addChild(labels_[item].get());
}

void SimleLevelMenu::showItemState(int item, int place) {
    // Places past the last gate appear locked. An open gate with 2 stars shows the lit sprite for
    // k = 0 and 1 and the dark one for the rest.
    const bool known = place >= 0 && place < gateCount_;
    const bool open = known && open_[place];
    const int stars = known ? stars_[place] : 0;
    if (lights_[item]) lights_[item]->setVisible(open);
    if (locks_[item]) locks_[item]->setVisible(!open);
    if (labels_[item]) labels_[item]->setVisible(open);
    for (int k = 0; k < kStarCount; ++k) {
        if (Sprite* lit = getStar(item, k, true)) lit->setVisible(open && k < stars);
        if (Sprite* dark = getStar(item, k, false)) dark->setVisible(open && k >= stars);
    }
}

void SimleLevelMenu::startSelf() {
    showAsStarted();
    blockInput(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

void SimleLevelMenu::update(float) {
    for (int item = 0; item < kItemCount; ++item) {
        Node* node = getChildByTag(item + 1);
        if (!node) continue;
        const Vec2 at = node->getPosition();
        for (Sprite* sprite : {lights_[item].get(), locks_[item].get()}) {
            if (sprite) sprite->setPosition(kLightPlace);
        }
        if (LabelAtlas* label = labels_[item].get()) {
            // Each digit after the first moves the label left by half a digit width, which keeps
            // longer numbers centred where a single digit stands.
            const int digits = static_cast<int>(label->getContentSize().width) / kDigitWidth;
            label->setPosition({at.x - 10 - (kDigitWidth * (digits - 1)) / 2, at.y - 30});
        }
        for (int k = 0; k < kStarCount; ++k) {
            // k = 0, 1 and 2 fall at -40, 0 and +40 from the cell's x.
            const Vec2 place{at.x + 40.0f * (k - 1), at.y - 45};
            if (Sprite* lit = getStar(item, k, true)) lit->setPosition(place);
            if (Sprite* dark = getStar(item, k, false)) dark->setPosition(place);
        }
    }
    // The touch areas are measured once, on the first update after entering, and take the size of
    // the light. Later movement of the cells leaves them where they are, so a touch gives a
    // position on the page and checkButtonEvent finds the gate through page_.
    if (hitRectsPending_) {
        for (int j = 0; j < kPageSize; ++j) {
            Node* node = getChildByTag(j + 1);
            Sprite* light = lights_[j].get();
            if (!node || !light) continue;
            const Vec2 at = node->getPosition();
            const Size size = light->getContentSize();
            hitRects_[j] = Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        }
        hitRectsPending_ = false;
    }
    // The range check matters when there are no gates: page_ is 1 but dots_ is empty.
    if (marker_ && page_ >= 1 && page_ <= static_cast<int>(dots_.size()))
        marker_->setPosition(dots_[page_ - 1]->getPosition());
}

bool SimleLevelMenu::onTouchBegan(Touch& touch) {
    if (!takesInput()) return false;
    touchStart_ = touch.getLocation();
    touchedItem_ = -1;
    for (int j = 0; j < kPageSize; ++j) {
        if (!Global::isInRect(hitRects_[j], touchStart_.x, touchStart_.y)) continue;
        touchedItem_ = j;
        break;
    }
    moved_ = false;
    return true;
}

void SimleLevelMenu::onTouchMoved(Touch&) {
    if (takesInput()) moved_ = true;
}

void SimleLevelMenu::onTouchEnded(Touch& touch) {
    if (!takesInput()) return;
    const Vec2 end = touch.getLocation();
    const Swipe swipe = swipeOf(touchStart_, end, moved_, kSwipeDistance);
    // A swipe wins over a tap, so dragging across a cell turns the page without choosing a gate.
    // Swiping left asks for the next page.
    if (swipe != Swipe::None) setCurrPageIndex(swipe == Swipe::ToLeft);
    else if (touchedItem_ >= 0) checkButtonEvent(end);
    moved_ = false;
}

// Any key acts as the back button; while input is refused the key is reported as not handled.
bool SimleLevelMenu::onKeyReleased(KeyCode) {
    if (!takesInput()) return false;
    onMenuItemBackClicked(nullptr);
    return true;
}

void SimleLevelMenu::checkButtonEvent(Vec2 end) {
    // A tap counts only when the finger lifts inside the cell where it went down. With 10 cells a
    // page, item 3 on page 2 would be place 13; places past the last gate do nothing.
    if (!Global::isInRect(hitRects_[touchedItem_], end.x, end.y)) return;
    const int place = (page_ - 1) * kPageSize + touchedItem_;
    if (place >= gateCount_) return;
    const int gateId = gateIds_[place];
    if (open_[place]) {
        click();
        Global::getInstance()->setSelectGateId(gateId);
        leaving_ = changeScreenThroughLoading(ScreenType::Shop);
        return;
    }
    std::vector<int> pets;
    const int petCount = Global::getInstance()->getPetElementIdByHideGateId(gateId, pets);
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::SimleLevel});
    // Returning here keeps setBackGround(true) from being applied with no prompt above the menu.
    if (!prompt) return;
    setBackGround(true);
    prompt->setForwardLayer(this, ScreenType::SimleLevel);
    ScreenNavigator::addLayerToRunningScene(prompt);
    if (petCount > 0) prompt->hideGateNotOpen(gateId, pets);
    else prompt->simleGateNotOpen();
}

void SimleLevelMenu::setCurrPageIndex(bool next) {
    if (next ? page_ >= pageCount_ : page_ <= 1) return;
    // The first kPageSize items take the page being left and the others the page arriving. With 10
    // cells a page, going back from page 2 gives item 0 place 10 and item 10 place 0; going on
    // gives item 10 place 20. page_ changes only after the loop, since these places are counted
    // from the old page.
    for (int item = 0; item < kItemCount; ++item) {
        int place = 0;
        if (next) place = (page_ - 1) * kPageSize + item;
        else place = item < kPageSize ? (page_ - 1) * kPageSize + item : (page_ - 2) * kPageSize + (item - kPageSize);
        replaceNumberLabel(item, place + 1);
        showItemState(item, place);
    }
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(next ? "xiangzuo" : "xiangyou");
    page_ += next ? 1 : -1;
    showPageButtons();
}

void SimleLevelMenu::showPageButtons() {
    Node* menu = getChildByTag(kPageMenuTag);
    if (!menu) return;
    if (Node* previous = menu->getChildByTag(kPreviousTag)) previous->setVisible(page_ > 1);
    if (Node* next = menu->getChildByTag(kNextTag)) next->setVisible(page_ < pageCount_);
}

void SimleLevelMenu::onMenuItemBackClicked(Ref*) {
    if (!takesInput()) return;
    click();
    Log::debug("SimleLevelMenu::onMenuItemBackClicked");
    // When the map cannot be built, this menu stays in place and leaving_ is not set.
    if (BigLevelMenu* map = ScreenNavigator::buildAs<BigLevelMenu>(ScreenType::BigLevel, {})) {
        leaving_ = true;
        ScreenNavigator::replaceScene(map);
    }
}

void SimleLevelMenu::onMenuItemNextClicked(Ref*) {
    if (!takesInput()) return;
    click();
    setCurrPageIndex(true);
}

// Turns to the previous page; "OnNext" is the way to the following one.
void SimleLevelMenu::onMenuItemForwardClicked(Ref*) {
    if (!takesInput()) return;
    click();
    setCurrPageIndex(false);
}

void SimleLevelMenu::click() const { SoundEffect::play(SoundEffect::kClick); }

} // namespace qh
