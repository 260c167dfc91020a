/*
 * Shows the maps as a ring turned through slots, with current_ naming the map in the centre.
 * onEnter copies the open states from Player and fills the slots; a swipe refills them, moves
 * current_ and plays a sequence, while a tap on the centre picture goes on to the next menu if the
 * map is open and to a prompt if not. busy_ is set with each sequence started here and cleared in
 * doAnimationCompleted. Overlays dim the screen until a reBack method lifts it, and leaving_ keeps
 * reBackBackClicked from starting a second departure.
 */
#include "Classes/frontend/BigLevelMenu.h"

#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/Carousel.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/Swipe.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kPropCount = 14;
constexpr Vec2 kLockPlace{0, 12};
constexpr Vec2 kPicturePlace{-3, -3};
constexpr int kLockZ = 999;
constexpr const char* kDot = asset::picture<"bigLevel/l_dian2.png">();
constexpr const char* kMarker = asset::picture<"bigLevel/l_dian1.png">();


// The n dots of a row of pages, centred on x = 415 at y = 40.
Vec2 dotPlace(int k, int n) { return {static_cast<float>(30 * k - (30 * n) / 2 + 415), 40}; }

} // namespace

// Indexed by map id, the number also used in open_, current_ and Player's last map, so the order
// must stay in step with those.
const BigLevelMenu::MapPictures BigLevelMenu::kMaps[kMapCount] = {
    {asset::picture<"bigLevel/l_tu2.png">(), asset::picture<"bigLevel/l_baoxiang.png">()},
    {asset::picture<"bigLevel/l_tu3.png">(), asset::picture<"bigLevel/l_tongtianhe.png">()},
    {asset::picture<"bigLevel/l_tu4.png">(), asset::picture<"bigLevel/l_nverguo.png">()},
    {asset::picture<"bigLevel/l_tu1.png">(), asset::picture<"bigLevel/l_huoyanshan.png">()},
    {asset::picture<"bigLevel/l_tu5.png">(), asset::picture<"bigLevel/l_lingshan.png">()},
};

BigLevelMenu::BigLevelMenu() : ScreenLayer({.enter = EnterRule::ReportOrStart, .builtBlocked = true}) {
    Log::debug("BigLevelMenu::BigLevelMenu    ");
    setVisible(false);
}

BigLevelMenu::~BigLevelMenu() { Log::debug("BigLevelMenu::~BigLevelMenu"); }

MenuItem::Callback BigLevelMenu::resolveMenuSelector(const std::string& name) {
    if (name == "OnBack") return [this](Ref* sender) { onMenuItemBackClicked(sender); };
    if (name == "OnShop") return [this](Ref* sender) { onMenuItemShopClicked(sender); };
    return {};
}

void BigLevelMenu::onEnter() {
    Log::debug("BigLevelMenu::onEnter");
    ScreenLayer::onEnter();
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
    touchOnCentre_ = false;
    Player* player = Player::getInstance();
    // A copy taken on entry. The locks, the tint and the tap test all go by it, so a map opened
    // later shows at the next entry.
    for (int map = 0; map < kMapCount; ++map) open_[map] = player->getMapOpenStatusByMapId(map);
    if (!open_[0]) Log::error("BigLevelMenu::onEnter    error baoxiangguo is not open!");
    // The remainder brings too large an id into range but keeps the sign: -1 stays -1, and the
    // check below turns it into 0.
    current_ = player->getLastMapId() % kMapCount;
    if (current_ < 0 || current_ >= kMapCount) {
        Log::debug("BigLevelMenu  !!  %d", current_);
        current_ = 0;
    }
    Log::debug("BigLevelMenu  %d", current_);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Slot 0 holds the map before the current one, so the base is current_ - 1. For map 0 that
        // is -1, which slotEntry has to wrap.
        fillSlot(slot, Carousel::slotEntry(current_ - 1, slot, true, kMapCount));
        tint(slot, slot == kCentreSlot ? kWhite : kGrey);
    }
    showName();
    addPageDots();
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    Bridge::shared().send(BridgeMessage::kBigMap, Value());
}

void BigLevelMenu::onEnterTransitionDidFinish() {
    Log::debug("BigLevelMenu::onEnterTransitionDidFinish");
    Player* player = Player::getInstance();
    {
        // Counts changed in memory since their last save would be lost to the reload.
        SaveBatch batch("BigLevelMenu::onEnterTransitionDidFinish");
        for (int prop = 0; prop < kPropCount; ++prop) player->savePropNum(prop);
    }
    // The block above has closed, so the batch has been destroyed before the counts are read back.
    player->initPropNumFromDateStore();
    ScreenLayer::onEnterTransitionDidFinish();
}

void BigLevelMenu::setLoadingLayer(LoadingLayer* loading) {
    Log::debug("BigLevelMenu::setLoadingLayer   %d", loading != nullptr);
    ScreenLayer::setLoadingLayer(loading);
}

void BigLevelMenu::setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }

void BigLevelMenu::startSelf() {
    Log::debug("BigLevelMenu::startSelf 1");
    showAsStarted();
    blockInput(false);
    Log::debug("BigLevelMenu::startSelf 2");
    // busy_ is set only together with a sequence, since the sequence's end is what clears it;
    // without a manager nothing would free the flag again.
    if (animationManager_) {
        animationManager_->runAnimationsForSequenceNamed("zc");
        busy_ = true;
    }
    Log::debug("BigLevelMenu::startSelf 3");
}

void BigLevelMenu::update(float) {
    // Measured once, on the first update that finds both node and picture. Turns move the nodes
    // later, but the tap area stays where it was.
    if (!hasCentreRect_) {
        Node* centre = getChildByTag(kCentreSlot + 1);
        Sprite* picture = slotPicture_[kCentreSlot].get();
        if (centre && picture) {
            const Vec2 at = centre->getPosition();
            const Size size = picture->getContentSize();
            // Takes the node's position as the picture's middle: at (400, 240), a picture of 200
            // by 300 gives an area starting at (300, 90).
            centreRect_ = Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
            hasCentreRect_ = true;
        }
    }
    // Follows current_ on every update, so a turn needs no step of its own for the marker.
    if (marker_) marker_->setPosition(dots_[current_]);
}

bool BigLevelMenu::onTouchBegan(Touch& touch) {
    if (!takesInput()) return false;
    touchStart_ = touch.getLocation();
    touchOnCentre_ = false;
    // Until the area is measured a touch counts as outside it, so a tap does nothing yet.
    if (hasCentreRect_) touchOnCentre_ = Global::isInRect(centreRect_, touchStart_.x, touchStart_.y);
    else Log::debug("BigLevelMenu::ccTouchesBegan    myButton == NULL");
    moved_ = false;
    return true;
}

void BigLevelMenu::onTouchMoved(Touch&) {
    if (takesInput()) moved_ = true;
}

void BigLevelMenu::onTouchEnded(Touch& touch) {
    if (!takesInput()) return;
    const Vec2 end = touch.getLocation();
    const Swipe swipe = swipeOf(touchStart_, end, moved_, kSwipeDistance);
    // A swipe wins over a tap. A tap must start and end in the centre area: onTouchBegan noted the
    // start, and checkButtonEvent tests the end. A drag too short for a swipe can still count as a
    // tap.
    if (swipe != Swipe::None) setCurrPageIndex(swipe == Swipe::ToLeft);
    else if (touchOnCentre_) checkButtonEvent(end);
    moved_ = false;
}

bool BigLevelMenu::onKeyReleased(KeyCode) {
    if (!takesInput()) return false;
    askToLeave();
    return true;
}

void BigLevelMenu::setCurrPageIndex(bool next) {
    // Fills the slots from the old current_, the arrangement the sequence starts from. showName
    // comes after the change because it reads the new value. From map 1, a move to the left fills
    // from base 0 and then makes map 2 current.
    setNodeBySelectIndex(next);
    current_ = Carousel::turn(current_, next, kMapCount);
    if (animationManager_) {
        animationManager_->runAnimationsForSequenceNamed(next ? "xiangzuo" : "xiangyou");
        busy_ = true;
    }
    showName();
}

void BigLevelMenu::setNodeBySelectIndex(bool toLeft) {
    // fillSlot overwrites the picture and frame pointers without detaching the sprites, so the
    // slots are emptied first.
    for (int slot = kSlotCount - 1; slot >= 0; --slot) clearSlot(slot);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        fillSlot(slot, Carousel::slotEntry(current_ - 1, slot, toLeft, kMapCount));
        // The slots that end the turn in the centre (2 after a move to the left, 0 to the right) are white.
        tint(slot, slot % 2 == 0 ? kWhite : kGrey);
        // Has to follow tint, which would undo it: a closed map's picture is grey even in a slot
        // that ends in the centre, while its frame and lock keep the slot's colour.
        if (!open_[slotMap_[slot]] && slotPicture_[slot]) slotPicture_[slot]->setColor(kGrey);
    }
}

void BigLevelMenu::fillSlot(int slot, int map) {
    Node* node = getChildByTag(slot + 1);
    slotMap_[slot] = map;
    slotFrame_[slot] = Sprite::create(kFrame);
    slotPicture_[slot] = Sprite::create(kMaps[map].picture);
    // The lock is made once and stays on its node through later turns, unlike picture and frame.
    // Its visibility tells whether the map is closed, and the parent test below keeps it from
    // being added twice.
    if (!slotLock_[slot]) slotLock_[slot] = Sprite::create(kLock);
    Sprite* lock = slotLock_[slot].get();
    if (lock) {
        lock->setVisible(!open_[map]);
        lock->setPosition(kLockPlace);
    }
    if (slotPicture_[slot]) slotPicture_[slot]->setPosition(kPicturePlace);
    if (!node) return;
    if (slotFrame_[slot]) node->addChild(slotFrame_[slot].get(), 0);
    if (slotPicture_[slot]) node->addChild(slotPicture_[slot].get(), 1);
    if (lock && !lock->getParent()) node->addChild(lock, kLockZ);
}

void BigLevelMenu::clearSlot(int slot) {
    // Detached before the pointer is dropped, as the parent would otherwise go on drawing the old
    // picture.
    if (slotPicture_[slot]) slotPicture_[slot]->removeFromParentAndCleanup(true);
    if (slotFrame_[slot]) slotFrame_[slot]->removeFromParentAndCleanup(true);
    slotPicture_[slot] = nullptr;
    slotFrame_[slot] = nullptr;
    if (slotLock_[slot]) slotLock_[slot]->setVisible(true);
    // No valid index into open_, so a cleared slot must be filled before its map is looked up.
    slotMap_[slot] = -1;
}

void BigLevelMenu::tint(int slot, Color3B color) {
    for (Sprite* sprite : {slotPicture_[slot].get(), slotFrame_[slot].get(), slotLock_[slot].get()}) {
        if (sprite) sprite->setColor(color);
    }
}

void BigLevelMenu::showName() {
    Node* holder = getChildByTag(kNameTag);
    // The old name is taken off before its pointer is replaced, or both names would be drawn on
    // the holder.
    if (name_) name_->removeFromParentAndCleanup(true);
    name_ = Sprite::create(kMaps[current_].name);
    if (holder && name_) holder->addChild(name_.get());
}

void BigLevelMenu::addPageDots() {
    for (int k = 0; k < kMapCount; ++k) {
        // Kept even when the dot's sprite cannot be made, because the marker takes its position
        // from dots_.
        dots_[k] = dotPlace(k, kMapCount);
        if (Sprite* dot = Sprite::create(kDot)) {
            dot->setPosition(dots_[k]);
            addChild(dot);
        }
    }
    marker_ = Sprite::create(kMarker);
    if (marker_) {
        marker_->setPosition(dots_[current_]);
        addChild(marker_.get());
    }
}

void BigLevelMenu::checkButtonEvent(Vec2 end) {
    if (!Global::isInRect(centreRect_, end.x, end.y)) return;
    click();
    if (open_[current_]) {
        // Makes the next entry start on this map. Both values are set before the next menu is
        // built, so they are already in place for it.
        Player::getInstance()->setLastMapId(current_);
        Global::getInstance()->setSelectGateType(current_);
        if (SimleLevelMenu* gates = ScreenNavigator::buildAs<SimleLevelMenu>(ScreenType::SimleLevel, {})) {
            // Set once the menu exists; if building it fails, this screen stays usable.
            leaving_ = true;
            ScreenNavigator::replaceScene(gates);
        }
        return;
    }
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::BigLevel});
    if (!prompt) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(prompt);
    prompt->bigGateNotOpen();
}

void BigLevelMenu::onMenuItemBackClicked(Ref*) {
    if (takesInput()) askToLeave();
}

void BigLevelMenu::askToLeave() {
    click();
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::BigLevel});
    if (!prompt) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(prompt);
    prompt->isBack();
}

void BigLevelMenu::onMenuItemShopClicked(Ref*) {
    if (!takesInput()) return;
    click();
    ScreenLayer* shop = ScreenNavigator::build(ScreenType::Shop, {.owner = this, .ownerType = ScreenType::BigLevel});
    if (!shop) return;
    // Hidden only after the shop has been built. reBackWithVisiable undoes both this and the
    // dimming, whereas reBackBackClicked lifts just the dimming.
    setVisible(false);
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(shop);
}

bool BigLevelMenu::reBackBackClicked(bool leave) {
    setBackGround(false);
    if (!leave || leaving_) return true;
    // A false result means no change has begun, so the map stays in the scene and a later request
    // can try again.
    leaving_ = changeScreenThroughLoading(ScreenType::Main);
    // The map leaves the running scene at once; the rest goes with the switch.
    if (leaving_) ScreenNavigator::removeLayerToRunningScene(this);
    return true;
}

bool BigLevelMenu::reBackWithVisiable() {
    setVisible(true);
    return setBackGround(false);
}

void BigLevelMenu::doAnimationCompleted() {
    // Runs at the end of every sequence, so a finished turn frees the flag too. The tutorial can
    // follow only the entry sequence "zc", and only while Player still asks for it.
    busy_ = false;
    if (animationManager_->getLastCompletedSequenceName() != "zc" || !Player::getInstance()->getGuideSlipBigGate())
        return;
    SlipGuide* guide = ScreenNavigator::buildAs<SlipGuide>(ScreenType::SlipGuide,
                                                           {.owner = this, .ownerType = ScreenType::BigLevel});
    if (!guide) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(guide);
}

void BigLevelMenu::click() const { SoundEffect::play(SoundEffect::kClick); }

} // namespace qh
