/*
 * Runs the role selection: a carousel of role cards with buttons and bars, a pet drawer for the
 * chosen role, and dialogs opened over them. onEnter builds the nodes with input blocked,
 * startSelf unblocks it and plays the entrance, and the end of that sequence sets entered_, after
 * which touches count. A swipe refills the slots, moves carouselIndex_ and plays a sequence that
 * moves the layout's anchors, while doAction makes the decorations follow them every frame. The
 * chosen role lives in Global and is copied to Player on leaving. Dialogs dim the screen and
 * reBack undims it.
 */
#include "Classes/shop/SelectRoleAndPet.h"

#include <algorithm>

#include "Classes/pets/SelectPet.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Carousel.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/Swipe.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/Shop.h"
#include "Classes/shop/ShopNodes.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kChosenRole = 1; // owned and available whatever the profile says
constexpr int kPetPanelZ = 1000;
constexpr int kTopZ = 998;
constexpr int kMenuZ = 100;
constexpr int kPetHolderTag = 1;
constexpr int kPetHandleTag = 1;
constexpr int kFirstPetSlot = 2;
constexpr int kLastPetSlot = 4;
constexpr Vec2 kMarkerPlace{280, 320};
constexpr Vec2 kLargePlace{405, 425};
constexpr Vec2 kBubblePlace{305, 375};
constexpr float kBarStep = 16; // a point of speed, in pixels of a bar

constexpr const char* kChosen = asset::picture<"heros/h_yishangzhen.png">();
constexpr const char* kLocked = asset::picture<"heros/h_weijiesuo.png">();
constexpr const char* kDot = asset::picture<"bigLevel/l_dian2.png">();
constexpr const char* kMarker = asset::picture<"bigLevel/l_dian1.png">();
constexpr const char* kCloud = asset::picture<"heros/h_yun.png">();
constexpr const char* kLabel = asset::picture<"heros/h_jieshao.png">();
constexpr const char* kBarFrame = asset::picture<"heros/h_hui.png">();
constexpr const char* kSpeedBar = asset::picture<"heros/h_lan.png">();
constexpr const char* kSwingBar = asset::picture<"heros/h_hong.png">();

/// Z orders of a slot's decorations: the cloud and buttons, the rest.
struct SlotZ {
    int cloud;
    int rest;
};
// The menu sits at 100, between the two kinds: clouds at 11 or 21 stay under it, while labels,
// skills and bars at 111 or 121 stay over it. The buttons are the menu's own children, so their 11
// or 21 only orders them among themselves.
constexpr SlotZ kFront{21, 121};
constexpr SlotZ kBack{11, 111};

bool inBox(Node* node, Vec2 point) { return node && Global::isInRect(node->getWorldBoundingBox(), point.x, point.y); }

void setZ(Node* node, int z) {
    if (node) node->setLocalZOrder(z);
}

struct Handler {
    const char* name;
    void (SelectRoleAndPet::*handler)(Ref*);
};

const Handler kHandlers[] = {
    {"OnBack", &SelectRoleAndPet::onMenuItemBackClicked},  {"OnPlay", &SelectRoleAndPet::onMenuItemPlayClicked},
    {"OnPlus", &SelectRoleAndPet::onMenuItemPlusClicked},  {"OnShop", &SelectRoleAndPet::onMenuItemShopClicked},
    {"OnUnlock1", &SelectRoleAndPet::menuAbout1Callback},  {"OnUnlock2", &SelectRoleAndPet::menuAbout2Callback},
    {"OnUnlock3", &SelectRoleAndPet::menuAbout3Callback},  {"OnUnlock4", &SelectRoleAndPet::menuAbout4Callback},
    {"OnRecruit1", &SelectRoleAndPet::menuGet1Callback},   {"OnRecruit2", &SelectRoleAndPet::menuGet2Callback},
    {"OnRecruit3", &SelectRoleAndPet::menuGet3Callback},   {"OnRecruit4", &SelectRoleAndPet::menuGet4Callback},
    {"OnBattle1", &SelectRoleAndPet::menuSelect1Callback}, {"OnBattle2", &SelectRoleAndPet::menuSelect2Callback},
    {"OnBattle3", &SelectRoleAndPet::menuSelect3Callback}, {"OnBattle4", &SelectRoleAndPet::menuSelect4Callback},
};

} // namespace

const SelectRoleAndPet::RolePictures SelectRoleAndPet::kRoles[kRoleCount] = {
    {asset::picture<"heros/h_fulu1.png">(), asset::picture<"heros/h_fuluwa.png">(),
     asset::picture<"talk/talk_27.png">(), asset::picture<"heros/h_baohulu.png">()},
    {asset::picture<"heros/h_tangseng1.png">(), asset::picture<"heros/h_tangseng.png">(),
     asset::picture<"talk/talk_23.png">(), asset::picture<"heros/h_dscj.png">()},
    {asset::picture<"heros/h_bajie1.png">(), asset::picture<"heros/h_bajie.png">(),
     asset::picture<"talk/talk_24.png">(), asset::picture<"heros/h_dahailaoz.png">()},
    {asset::picture<"heros/h_shaseng1.png">(), asset::picture<"heros/h_shaseng.png">(),
     asset::picture<"talk/talk_36.png">(), asset::picture<"heros/h_jjdj.png">()},
    {asset::picture<"heros/h_wukong1.png">(), asset::picture<"heros/h_wukong.png">(),
     asset::picture<"talk/talk_25.png">(), asset::picture<"heros/h_sjjz.png">()},
    {asset::picture<"heros/h_longnv1.png">(), asset::picture<"heros/h_longnv.png">(),
     asset::picture<"talk/talk_26.png">(), asset::picture<"heros/h_hxsh.png">()},
};

SelectRoleAndPet::SelectRoleAndPet()
    : ScreenLayer({.enter = EnterRule::ReportOrStart, .hide = HideRule::UntilStarted, .showWithoutLoading = true}) {
    // The shop's new-role highlight has done its work once this screen exists.
    Player::getInstance()->setOpenNewRole(false);
}

SelectRoleAndPet::~SelectRoleAndPet() { Log::debug("SelectRoleAndPet::~SelectRoleAndPet"); }

MenuItem::Callback SelectRoleAndPet::resolveMenuSelector(const std::string& name) {
    for (const Handler& row : kHandlers) {
        if (name == row.name) return [this, handler = row.handler](Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

// -- building

void SelectRoleAndPet::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({kMenuTag, kSpareTag});
}

void SelectRoleAndPet::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    // The shop is hidden while this screen covers it; leaveForTheShop shows it again before it
    // reports back. An owner of another type stays as it is.
    if (owner && type == ScreenType::Shop) owner->setVisible(false);
}

void SelectRoleAndPet::setBackInformation(ScreenLayer* owner, int type) {
    back_ = {owner, type};
    // Over a shop that another screen opened there is no game to start from here.
    if (type != ScreenType::None) hideNodeByTags({kMenuTag, kPlayTag});
}

void SelectRoleAndPet::onEnter() {
    ScreenLayer::onEnter();
    // onEnter can run more than once for the same layer, and a second build would add the sprites
    // and the timed callback again.
    if (built_) return;
    built_ = true;
    Player* player = Player::getInstance();
    // The drawer exists only for a player who has a pet selected. hasPet_ is also false when the
    // panel could not be built, so the touch code that checks hasPet_ first never meets a null
    // petPanel_.
    if (player->getSelectPet() > 0) {
        petPanel_ = ScreenNavigator::buildAs<SelectPet>(ScreenType::SelectPet, {.owner = this});
        if (petPanel_) {
            petPanel_->setVisible(true);
            addChild(petPanel_.get(), kPetPanelZ);
        }
    }
    hasPet_ = petPanel_ != nullptr;
    setIsPet(false);
    blockInput(true);
    if (MusicControl* music = player->getMusicControl()) music->playOtherBackGround();
    firstLayout_ = true;
    // The index runs one behind the role number. For role 0 this hands -1 to wrap, and the result
    // indexes dots_ below, so it has to come back as 0 to kRoleCount - 1.
    carouselIndex_ = Carousel::wrap(player->getLastRoleSelect() - 1, kRoleCount);
    addIngotLabel();
    chosen_ = addSprite(this, kChosen, 0);
    locked_ = addSprite(this, kLocked, 0);
    for (Sprite* marker : {chosen_.get(), locked_.get()}) {
        if (!marker) continue;
        marker->setPosition(kMarkerPlace);
        marker->setVisible(false);
    }
    // The order matters from here: the slots are filled last because fillSlot reads owned_ and
    // available_ from readRoles, and shows and cuts the buttons, frames and bars that
    // makeSlotDecorations finds or creates.
    readRoles();
    addPageDots();
    for (int i = 0; i < kSlotCount; ++i) makeSlotDecorations(slots_[i], i);
    setNodeBySelectIndex(true);
    showLargePicture(getCentreRole());
    // A timed callback, not the update: those run after the updates, and the layout's timeline,
    // scheduled when the layout was read, moves the anchors first in each frame.
    schedule([this](float dt) { doAction(dt); }, "SelectRoleAndPet::doAction");
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void SelectRoleAndPet::readRoles() {
    Player* player = Player::getInstance();
    for (int role = 0; role < kRoleCount; ++role) {
        // Ownership is read once here; a recruit made later on this screen reaches owned_ through
        // reBack. An owned role counts as available, so showMarkers never marks it as locked.
        owned_[role] = role == kChosenRole || player->getRoleHavingStatusByRoleId(role);
        available_[role] = owned_[role] || player->getRoleOpenStatusByRoleId(role);
        larges_[role] = addSprite(this, kRoles[role].large, kTopZ);
        bubbles_[role] = addSprite(this, kRoles[role].bubble, kTopZ);
        if (Sprite* large = larges_[role].get()) {
            large->setPosition(kLargePlace);
            large->setVisible(false);
        }
        if (Sprite* bubble = bubbles_[role].get()) {
            bubble->setPosition(kBubblePlace);
            // Role 0 talks to nobody: its bubble stays "shown" at no size.
            if (role == 0) bubble->setScale(0);
            else bubble->setVisible(false);
        }
    }
}

void SelectRoleAndPet::addPageDots() {
    for (int role = 0; role < kRoleCount; ++role) {
        // Spaces the dots 30 apart around x = 400: with 6 roles the first stands at 400 - 90 + 15
        // = 325 and the last at 475.
        dots_[role] = {static_cast<float>(400 - (30 * kRoleCount) / 2 + 30 * role + 15), 40};
        if (Sprite* dot = addSprite(this, kDot, 0)) dot->setPosition(dots_[role]);
    }
    marker_ = addSprite(this, kMarker, kTopZ);
    if (marker_) marker_->setPosition(dots_[carouselIndex_]);
}

void SelectRoleAndPet::addIngotLabel() {
    // Called again after a recruit, so the old label goes first; otherwise two numbers would lie
    // over each other.
    if (ingots_) ingots_->removeFromParentAndCleanup(true);
    ingots_ = ingotDigits(Player::getInstance()->getPropNum(1));
    if (ingots_) addChild(ingots_.get(), kTopZ);
}

void SelectRoleAndPet::makeSlotDecorations(Slot& slot, int index) {
    // These nodes belong to the slot, not to a role: they are set up once and survive every turn,
    // while clearSlot and fillSlot exchange only the card and the skill picture.
    slot.cloud = addSprite(this, kCloud, kBack.cloud);
    slot.label = addSprite(this, kLabel, kBack.rest);
    slot.speedFrame = addSprite(this, kBarFrame, kBack.rest);
    slot.swingFrame = addSprite(this, kBarFrame, kBack.rest);
    slot.speedBar = addSprite(this, kSpeedBar, kBack.rest);
    slot.swingBar = addSprite(this, kSwingBar, kBack.rest);
    slot.speedWords = addSprite(this, kSpeedWords.file, kBack.rest);
    slot.swingWords = addSprite(this, kSwingWords.file, kBack.rest);
    slot.unlock = menuItem(kUnlockTag + index);
    slot.recruit = menuItem(kRecruitTag + index);
    slot.battle = menuItem(kBattleTag + index);
}

Menu* SelectRoleAndPet::menu() const { return dynamic_cast<Menu*>(getChildByTag(kMenuTag)); }

MenuItem* SelectRoleAndPet::menuItem(int tag) const {
    Menu* items = menu();
    return items ? dynamic_cast<MenuItem*>(items->getChildByTag(tag)) : nullptr;
}

// -- the carousel

void SelectRoleAndPet::setNodeBySelectIndex(bool next) {
    for (int i = kSlotCount - 1; i >= 0; --i) clearSlot(slots_[i]);
    for (int i = 0; i < kSlotCount; ++i) {
        // The entries are reckoned from the index as it was before the turn; setCurrRole moves it
        // only afterwards.
        fillSlot(slots_[i], i, Carousel::slotEntry(carouselIndex_, i, next, kRoleCount));
        // At rest slot 1 is the centre; a turn ends with slot 0 or 2 there.
        const bool white = firstLayout_ ? i % 2 == 1 : i % 2 == 0;
        tint(slots_[i], white ? kWhite : kGrey);
    }
    // On the first layout slot 1 is in front and centreSlot_, which counts from 1, is 2. For a
    // turn, -1 matches no slot and sends all of them back; setCurrRole then raises the one that
    // arrives.
    if (firstLayout_) {
        setFront(1);
        centreSlot_ = 2;
    } else {
        setFront(-1);
    }
    firstLayout_ = false;
    for (auto& large : larges_) show(large.get(), false);
    if (Menu* items = menu()) items->setLocalZOrder(kMenuZ);
}

void SelectRoleAndPet::clearSlot(Slot& slot) {
    if (slot.card) slot.card->removeFromParentAndCleanup(true);
    if (slot.skill) slot.skill->removeFromParentAndCleanup(true);
    slot.card = nullptr;
    slot.skill = nullptr;
    slot.role = -1;
}

void SelectRoleAndPet::fillSlot(Slot& slot, int index, int role) {
    slot.role = role;
    slot.speed = Global::getRoleSpeedByRoleId(role);
    slot.swingSpeed = Global::getRoleSwapSpeedByRoleId(role);
    slot.card = Sprite::create(kRoles[role].card);
    slot.skill = addSprite(this, kRoles[role].skill, kBack.rest);
    showButtonsFor(slot);
    setBars(slot);
    // The card hangs on the layout's anchor, whose tag is the slot index plus 1, and so moves with
    // it. The skill picture is a child of the screen and has to be placed by placeDecorations.
    if (Node* anchor = getChildByTag(index + 1); anchor && slot.card) anchor->addChild(slot.card.get());
}

void SelectRoleAndPet::showButtonsFor(Slot& slot) {
    const bool owned = owned_[slot.role];
    const bool available = available_[slot.role];
    // The three conditions exclude one another, so one button shows. An owned role gets the battle
    // button even when it is the chosen one; doAction hides it there in the next frame.
    show(slot.battle, owned);
    show(slot.recruit, !owned && available);
    show(slot.unlock, !owned && !available);
}

void SelectRoleAndPet::setBars(Slot& slot) {
    for (Sprite* bar : {slot.speedFrame.get(), slot.swingFrame.get(), slot.speedBar.get(), slot.swingBar.get()})
        show(bar, true);
    if (!slot.speedFrame) return;
    const Size frame = slot.speedFrame->getContentSize();
    // A bar shows speed fifths of its frame: 5 fills it.
    auto cut = [&](Sprite* bar, int speed) {
        // For a frame 80 wide, speed 3 gives 80 - 16 * 2 = 48 pixels. The floor of 0 keeps a
        // narrow frame from a negative width: 60 wide at speed 1 would give -4.
        if (bar) bar->setTextureRect(Rect(0, 0, std::max(0.0f, frame.width - kBarStep * (5 - speed)), frame.height));
    };
    cut(slot.speedBar.get(), slot.speed);
    cut(slot.swingBar.get(), slot.swingSpeed);
}

void SelectRoleAndPet::tint(Slot& slot, Color3B color) {
    for (Node* node : std::initializer_list<Node*>{slot.card.get(), slot.skill.get(), slot.cloud.get(),
                                                   slot.label.get(), slot.speedFrame.get(), slot.swingFrame.get(),
                                                   slot.speedBar.get(), slot.swingBar.get(), slot.speedWords.get(),
                                                   slot.swingWords.get(), slot.battle, slot.recruit, slot.unlock})
        tintNode(node, color);
}

void SelectRoleAndPet::setFront(int frontSlot) {
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = slots_[i];
        const SlotZ z = i == frontSlot ? kFront : kBack;
        for (Node* node : std::initializer_list<Node*>{slot.cloud.get(), slot.battle, slot.recruit, slot.unlock})
            setZ(node, z.cloud);
        for (Node* node : std::initializer_list<Node*>{slot.label.get(), slot.skill.get(), slot.speedFrame.get(),
                                                       slot.swingFrame.get(), slot.speedBar.get(), slot.swingBar.get(),
                                                       slot.speedWords.get(), slot.swingWords.get()})
            setZ(node, z.rest);
    }
}

// Turns the carousel by one role. The slots are filled for the old index first and the index moves
// afterwards, so the sequence can slide the new centre in: slot 2 for a turn to the next role,
// slot 0 for the previous one. centreSlot_ follows as 3 or 1, counted from 1, so that the buttons
// of the arriving slot are the ones that act.
void SelectRoleAndPet::setCurrRole(bool next) {
    setNodeBySelectIndex(next);
    carouselIndex_ = Carousel::turn(carouselIndex_, next, kRoleCount);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(next ? "xiangzuo" : "xiangyou");
    setFront(next ? 2 : 0);
    centreSlot_ = next ? 3 : 1;
    showLargePicture(getCentreRole());
}

void SelectRoleAndPet::showLargePicture(int role) { show(larges_[role].get(), true); }

SelectRoleAndPet::Slot* SelectRoleAndPet::slotShowing(int role) {
    for (Slot& slot : slots_) {
        if (slot.role == role && slot.card) return &slot;
    }
    return nullptr;
}

// -- every frame

void SelectRoleAndPet::doAction(float) {
    for (int i = 0; i < kSlotCount; ++i) placeDecorations(slots_[i], i);
    // Hidden anew every frame, because a refill shows the battle button for any owned role.
    // battleBySlot relies on this too: it only changes the chosen role, and the button disappears
    // here.
    if (Slot* chosen = slotShowing(Global::getInstance()->getSelectRoleId())) show(chosen->battle, false);
    showMarkers();
    if (marker_) marker_->setPosition(dots_[carouselIndex_ % kRoleCount]);
    Node* anchor = getChildByTag(kIngotAnchorTag);
    if (ingots_ && anchor) {
        const Vec2 at = anchor->getPosition();
        // The label moves 8 to the left for each count in k, so a longer number starts further
        // left: k = 3 gives 24.
        const int k = digitsAfterFirst(Player::getInstance()->getPropNum(1));
        ingots_->setPosition(at.x - 8 * k, at.y - 13);
    }
}

void SelectRoleAndPet::placeDecorations(const Slot& slot, int index) {
    Node* anchor = getChildByTag(index + 1);
    if (!anchor) return;
    const Vec2 at = anchor->getPosition();
    const float s = anchor->getScale();
    const float w = slot.speedFrame ? slot.speedFrame->getContentSize().width : 0;
    // Offsets are given for an anchor at scale 1 and shrink with it, with dy counted downwards: at
    // scale 0.5 the cloud's (7, 124) becomes 3.5 to the right and 62 down.
    auto place = [&](Node* node, float dx, float dy) {
        if (!node) return;
        node->setPosition(at.x + dx * s, at.y - dy * s);
        node->setScale(s);
    };
    place(slot.cloud.get(), 7, 124);
    place(slot.label.get(), 237, 111);
    for (Node* button : {slot.battle, slot.recruit, slot.unlock}) place(button, 1, 139);
    place(slot.skill.get(), 233.5f, 137.5f);
    place(slot.speedFrame.get(), 226, 87.5f);
    // The bar is placed by its centre, and its left end has to meet the frame's. For a frame 80
    // wide, speed 3 leaves 48 pixels of bar, half of which is 8 * 3 = 24: the centre lies at 226 -
    // 40 + 24 = 210 and the left end at 186, where the frame begins.
    place(slot.speedBar.get(), 226 - w / 2 + 8 * slot.speed, 87.5f);
    place(slot.swingFrame.get(), 233.5f, 112.5f);
    place(slot.swingBar.get(), 233.5f - w / 2 + 8 * slot.swingSpeed, 112.5f);
    place(slot.speedWords.get(), kSpeedWords.dx, kSpeedWords.dy);
    place(slot.swingWords.get(), kSwingWords.dx, kSwingWords.dy);
}

void SelectRoleAndPet::showMarkers() {
    const int centre = getCentreRole();
    const bool locked = !available_[centre];
    // Locked goes before chosen, so the two marks never show together.
    const bool chosen = !locked && centre == Global::getInstance()->getSelectRoleId();
    show(locked_.get(), locked);
    show(chosen_.get(), chosen);
    // The drawer belongs to the chosen role.
    show(petPanel_.get(), chosen);
}

// -- touches

void SelectRoleAndPet::onTouchesBegan(const std::vector<Touch*>& touches) {
    // A turn started during the entrance would cut it short, and with it the centre's hit box and
    // the tutorial that its end brings.
    if (touches.empty() || !takesInput() || !entered_) return;
    touchBegin_ = touches.front()->getLocation();
    // petTouched_ keeps the tag that was hit: -1 for nothing, 1 for the handle, 2 to 4 for a pet.
    // An open drawer is tested for its pets only and a closed one for its handle only, which is
    // what drawerTookTouch later expects.
    petTouched_ = -1;
    if (hasPet_ && petPanel_->isVisible()) {
        Node* holder = petPanel_->getChildByTag(kPetHolderTag);
        if (holder && isPet_) {
            for (int k = kFirstPetSlot; k <= kLastPetSlot; ++k)
                if (inBox(holder->getChildByTag(k), touchBegin_)) petTouched_ = k;
        } else if (holder && inBox(holder->getChildByTag(kPetHandleTag), touchBegin_)) {
            petTouched_ = kPetHandleTag;
        }
    }
    touchOnCentre_ = hasCentreRect_ && Global::isInRect(centreRect_, touchBegin_.x, touchBegin_.y);
    touchMoved_ = false;
}

void SelectRoleAndPet::onTouchesMoved(const std::vector<Touch*>&) {
    if (takesInput() && entered_) touchMoved_ = true;
}

void SelectRoleAndPet::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty() || !takesInput() || !entered_) return;
    touchEnd_ = touches.front()->getLocation();
    // The drawer comes first: while it is open and visible it takes every touch, so a swipe cannot
    // turn the carousel under it.
    if (!drawerTookTouch()) onSwipeOrTap();
    touchMoved_ = false;
}

bool SelectRoleAndPet::drawerTookTouch() {
    if (!hasPet_ || !petPanel_->isVisible()) return false;
    Node* holder = petPanel_->getChildByTag(kPetHolderTag);
    // A slot or the handle takes a tap only when the touch both began and ended on it.
    auto tapped = [&](int tag) {
        Node* box = holder ? holder->getChildByTag(tag) : nullptr;
        return inBox(box, touchBegin_) && inBox(box, touchEnd_);
    };
    if (isPet_) {
        if (petTouched_ >= kFirstPetSlot && tapped(petTouched_)) {
            petPanel_->selectOtherPet(petTouched_);
            return true;
        }
        // Anything else only closes the open drawer; a drawer still moving stays as it is.
        if (petPanel_->outOrBack(false)) setIsPet(false);
        return true;
    }
    if (petTouched_ != kPetHandleTag || !tapped(kPetHandleTag)) return false;
    if (petPanel_->outOrBack(true)) setIsPet(true);
    return true;
}

void SelectRoleAndPet::onSwipeOrTap() {
    const Swipe swipe = swipeOf(touchBegin_, touchEnd_, touchMoved_, kSwipeDistance);
    if (swipe != Swipe::None) {
        // Hidden before the turn, while getCentreRole still gives the role that leaves.
        show(bubbles_[getCentreRole()].get(), false);
        setCurrRole(swipe == Swipe::ToLeft);
        return;
    }
    // A tap has to begin and end on the centre card. A drag too short for a swipe ends up here as
    // well and counts as a tap when both its ends lie on the card.
    if (touchOnCentre_ && Global::isInRect(centreRect_, touchEnd_.x, touchEnd_.y)) describeCentreRole();
}

void SelectRoleAndPet::describeCentreRole() {
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(
        ScreenType::Prompt, {.owner = this, .ownerType = ScreenType::SelectRoleAndPet});
    if (!prompt) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(prompt);
    prompt->roleIntruduceById(getCentreRole());
}

void SelectRoleAndPet::setIsPet(bool open) {
    isPet_ = open;
    // While the drawer is open the menu is off, so a tap that closes the drawer cannot press a
    // button under it as well.
    if (Menu* items = menu()) items->setEnabled(!open);
}

// -- buttons

void SelectRoleAndPet::battleBySlot(int n) {
    if (!takesInput()) return;
    click();
    if (n != centreSlot_) return;
    Global* global = Global::getInstance();
    // doAction has been hiding the battle button of the role chosen so far. It must come back
    // before the choice moves on, since otherwise it would stay hidden until the next turn refills
    // the slot.
    if (Slot* previous = slotShowing(global->getSelectRoleId())) show(previous->battle, true);
    const int centre = getCentreRole();
    global->setSelectRoleId(centre);
    Sprite* bubble = bubbles_[centre].get();
    if (!bubble) return;
    bubble->setVisible(true);
    // An earlier fade may still run on this bubble when the role is chosen again; two at once
    // would both set its opacity.
    bubble->stopAllActions();
    // The FadeTo only holds the full opacity the FadeIn has reached: 0.3 s in, 1 s held and 0.3 s
    // out make 1.6 s.
    bubble->runAction(Sequence::create(FadeIn::create(0.3f), FadeTo::create(1.0f, 255), FadeOut::create(0.3f)));
}

void SelectRoleAndPet::recruitBySlot(int n) {
    if (!takesInput()) return;
    click();
    if (n == centreSlot_) openRoleInformation(true);
}

void SelectRoleAndPet::unlockBySlot(int n) {
    if (!takesInput()) return;
    click();
    if (n == centreSlot_) openRoleInformation(false);
}

void SelectRoleAndPet::openRoleInformation(bool recruitView) {
    RoleInformation* information = ScreenNavigator::buildAs<RoleInformation>(ScreenType::RoleInformation,
                                                                             {.owner = this});
    // The dim is lifted by reBack, which the dialog calls as it closes. Without a dialog that call
    // would not come, so the screen is dimmed only after this check.
    if (!information) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(information);
    if (recruitView) information->getRoleGetInfromationByRoleId(getCentreRole());
    else information->getRoleAboutInfromationByRoleId(getCentreRole());
}

void SelectRoleAndPet::onMenuItemPlusClicked(Ref*) {
    if (takesInput()) click();
}

void SelectRoleAndPet::onMenuItemShopClicked(Ref*) {
    if (takesInput()) click();
}

void SelectRoleAndPet::onMenuItemBackClicked(Ref*) {
    if (takesInput()) leaveForTheShop();
}

// Any key that arrives here acts as the back button, and the answer is true even while input is
// off.
bool SelectRoleAndPet::onKeyReleased(KeyCode) {
    if (takesInput()) leaveForTheShop();
    return true;
}

void SelectRoleAndPet::leaveForTheShop() {
    leaving_ = true;
    // The next visit places the carousel from this value, so what is kept is the chosen role, not
    // the one in the centre.
    Player::getInstance()->setLastRoleSelect(Global::getInstance()->getSelectRoleId());
    if (ScreenLayer* owner = forward_.owner.get()) {
        if (forward_.type == ScreenType::Shop) owner->setVisible(true);
        owner->reBack(ScreenType::SelectRoleAndPet, false);
    }
    // Comes last, because the removal may drop the final reference to this screen.
    ScreenNavigator::removeLayerToRunningScene(this);
}

void SelectRoleAndPet::onMenuItemPlayClicked(Ref*) {
    if (!takesInput()) return;
    click();
    // The scene switches at the next frame; until then a second press must build nothing.
    leaving_ = true;
    Player::getInstance()->setLastRoleSelect(Global::getInstance()->getSelectRoleId());
    Shop::launchGame();
}

bool SelectRoleAndPet::reBack(int, bool recruited) {
    setBackGround(false);
    if (!recruited) return true;
    const int centre = getCentreRole();
    show(locked_.get(), false);
    // Swaps the buttons at once for the slot on view; owned_ below does the same for later
    // refills. available_ needs no change, since the recruit button shows only for a role that is
    // available already.
    if (Slot* slot = slotShowing(centre)) {
        show(slot->recruit, false);
        show(slot->battle, true);
    }
    owned_[centre] = true;
    addIngotLabel();
    return true;
}

// -- sequences

void SelectRoleAndPet::startSelf() {
    showAsStarted();
    // Buttons ask only takesInput, but touches also wait for entered_, which the end of the
    // entrance sets. Without an animation manager that end never comes, so entered_ is set at
    // once.
    blockInput(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("renwuchuxian2");
    else entered_ = true;
}

void SelectRoleAndPet::doAnimationCompleted() {
    const std::string& name = animationManager_->getLastCompletedSequenceName();
    if (name == "rwxiaoshi") {
        animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
    } else if (name == "daojuxiaoshi") {
        animationManager_->runAnimationsForSequenceNamed("renwuchuxian2");
        showLargePicture(getCentreRole());
    } else if (name == "renwuchuxian2") {
        entered_ = true;
        Node* centre = getChildByTag(2);
        Sprite* card = slots_[1].card.get();
        if (centre && card) {
            const Vec2 at = centre->getPosition();
            const Size size = card->getContentSize();
            // Measured once the entrance has brought the anchor to rest; after a turn, taps are
            // still tested against this same place. A 200 by 260 card at (400, 300) covers x 300
            // to 500 and y 170 to 430.
            centreRect_ = Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
            hasCentreRect_ = true;
        }
        if (!Player::getInstance()->getGuideSlipRole()) return;
        ScreenLayer* guide = ScreenNavigator::build(ScreenType::SlipGuide,
                                                    {.owner = this, .ownerType = ScreenType::SelectRoleAndPet});
        if (!guide) return;
        setBackGround(true);
        ScreenNavigator::addLayerToRunningScene(guide);
    }
}

void SelectRoleAndPet::click() const { SoundEffect::play(SoundEffect::kClick); }

} // namespace qh
