/*
 * Lets the player choose a role or buy props on two pages, each a ring of cards shown through the
 * same four slots. A swipe refills the slots around the current index, moves the index and plays a
 * turning sequence. A tap on the other page's tab plays a leaving sequence, and the page changes
 * only when that sequence has ended. A step run every frame places the loose decorations from the
 * slot anchors of the layout. focusSlot_ tells which slot's buttons act, and a dialog opened here
 * hands control back through reBack. Play replaces the scene with the challenge, a story episode
 * or the game.
 */
#include "Classes/shop/SelectRoleAndPropMenu.h"

#include <initializer_list>

#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Carousel.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/Prop.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/Swipe.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/ShopNodes.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

// Prop ids with a rule of their own: 1 is the currency that menuBuyCallback spends, 5 the prop of
// which no second one is sold.
constexpr int kIngots = 1, kAimLine = 5;

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kGrey = Carousel::kSideTint;

// Among the screen's own children the clouds stand at 11 or 21, the button group at 100, the tabs
// at 101 and 102, the frames at 111 or 121 and the markers at 998. A button's own z therefore only
// orders it inside its group, never against the clouds or frames.
constexpr int kTopZ = 998, kGroupZ = 100;
// Slot items in front (the centre slot) and behind: cloud and buttons, then the frames above them.
constexpr int kFrontZ = 21, kFrontFrameZ = 121, kBackZ = 11, kBackFrameZ = 111;

constexpr Vec2 kBigPicturePlace{405, 425};
constexpr Vec2 kMarkerPlace{280, 320};

// A tab's place, scale and z: in front on its own page, small behind on the other.
struct TabPlace {
    Vec2 at;
    float scale;
    int z;
};
constexpr TabPlace kRoleTabOnRolePage{{97, 41}, 1.0f, 102}, kPropTabOnRolePage{{204, 28}, 0.7f, 101};
constexpr TabPlace kRoleTabOnPropPage{{71, 28}, 0.7f, 101}, kPropTabOnPropPage{{182, 41}, 1.0f, 102};
// Must equal the scale of the tab that stands behind in the two tables above, because otherTabBox
// works from the unscaled content size.
constexpr float kTabBoxScale = 0.7f;


void place(Node* node, Vec2 at, float scale) {
    if (!node) return;
    node->setPosition(at);
    node->setScale(scale);
}

void placeTab(Sprite* tab, const TabPlace& where) {
    if (!tab) return;
    tab->setPosition(where.at);
    tab->setScale(where.scale);
    tab->setLocalZOrder(where.z);
}

// Goes through the node's real parent, so it serves the buttons inside the group as well as direct
// children of the screen.
void setZ(Node* node, int z) {
    if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}

// Takes the node out of the scene before dropping the reference, since the parent would otherwise
// go on showing it. An empty reference is allowed.
template <typename T> void removeNode(RefPtr<T>& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

} // namespace

// The position in this table, not roleId, indexes owned_, unlocked_, bigPictures_ and roleDots_
// and is what Slot::entry holds on the role page. Entry 0 is role 5 and entry 1 is role 1, so the
// two numbers must not be mixed.
const SelectRoleAndPropMenu::RoleCard SelectRoleAndPropMenu::kRoleRing[kRoleRingSize] = {
    {5, asset::picture<"heros/h_longnv1.png">(), asset::picture<"heros/h_longnv.png">(),
     asset::picture<"heros/h_hxsh.png">()},
    {1, asset::picture<"heros/h_tangseng1.png">(), asset::picture<"heros/h_tangseng.png">(),
     asset::picture<"heros/h_dscj.png">()},
    {2, asset::picture<"heros/h_bajie1.png">(), asset::picture<"heros/h_bajie.png">(),
     asset::picture<"heros/h_dahailaoz.png">()},
    {3, asset::picture<"heros/h_shaseng1.png">(), asset::picture<"heros/h_shaseng.png">(),
     asset::picture<"heros/h_jjdj.png">()},
    {4, asset::picture<"heros/h_wukong1.png">(), asset::picture<"heros/h_wukong.png">(),
     asset::picture<"heros/h_sjjz.png">()},
};

// On the prop page Slot::entry is a position in this table: entry 0 is prop 4, entry 1 is prop 2.
// No price is kept here; it is asked of Prop by propId.
const SelectRoleAndPropMenu::PropCard SelectRoleAndPropMenu::kPropRing[kPropRingSize] = {
    {4, asset::picture<"heros/h_sl.png">(), asset::picture<"heros/h_sl1.png">(), asset::picture<"heros/h_sl2.png">()},
    {2, asset::picture<"heros/h_zd.png">(), asset::picture<"heros/h_zhadan.png">(),
     asset::picture<"heros/h_zd1.png">()},
    {3, asset::picture<"heros/h_llys.png">(), asset::picture<"heros/h_llys1.png">(),
     asset::picture<"heros/h_dlys2.png">()},
    {5, asset::picture<"heros/h_miaozhunjing.png">(), asset::picture<"heros/h_miaozhunjing2.png">(),
     asset::picture<"heros/h_miaozhunjing1.png">()},
};

// The four buttons of a family differ only in their slot, the last digit of their name.
const SelectRoleAndPropMenu::SlotButton SelectRoleAndPropMenu::kSlotButtons[] = {
    {"OnBattle1", &SelectRoleAndPropMenu::menuSelectCallback},
    {"OnBattle2", &SelectRoleAndPropMenu::menuSelectCallback},
    {"OnBattle3", &SelectRoleAndPropMenu::menuSelectCallback},
    {"OnBattle4", &SelectRoleAndPropMenu::menuSelectCallback},
    {"OnRecruit1", &SelectRoleAndPropMenu::menuGetCallback},
    {"OnRecruit2", &SelectRoleAndPropMenu::menuGetCallback},
    {"OnRecruit3", &SelectRoleAndPropMenu::menuGetCallback},
    {"OnRecruit4", &SelectRoleAndPropMenu::menuGetCallback},
    {"OnUnlock1", &SelectRoleAndPropMenu::menuAboutCallback},
    {"OnUnlock2", &SelectRoleAndPropMenu::menuAboutCallback},
    {"OnUnlock3", &SelectRoleAndPropMenu::menuAboutCallback},
    {"OnUnlock4", &SelectRoleAndPropMenu::menuAboutCallback},
    {"OnBuy1", &SelectRoleAndPropMenu::menuBuyCallback},
    {"OnBuy2", &SelectRoleAndPropMenu::menuBuyCallback},
    {"OnBuy3", &SelectRoleAndPropMenu::menuBuyCallback},
    {"OnBuy4", &SelectRoleAndPropMenu::menuBuyCallback},
};

SelectRoleAndPropMenu::SelectRoleAndPropMenu()
    : ScreenLayer({.enter = EnterRule::ReportOrStart,
                   .hide = HideRule::UntilStarted,
                   .showWithoutLoading = true,
                   .builtBlocked = true}) {}

SelectRoleAndPropMenu::~SelectRoleAndPropMenu() { Log::debug("SelectRoleAndPropMenu::~SelectRoleAndPropMenu"); }

// Slot buttons are matched by their whole name first, so the last character is known to be a digit
// when it is read: "OnBuy3" gives '3' - '0' = 3 and calls menuBuyCallback(3). An unknown name
// gives an empty callback.
MenuItem::Callback SelectRoleAndPropMenu::resolveMenuSelector(const std::string& name) {
    if (name == "OnBack") return [this](Ref* s) { onMenuItemBackClicked(s); };
    if (name == "OnPlay") return [this](Ref* s) { onMenuItemPlayClicked(s); };
    if (name == "OnPlus") return [this](Ref* s) { onMenuItemPlusClicked(s); };
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    for (const SlotButton& button : kSlotButtons) {
        if (name != button.name) continue;
        const int slot = name.back() - '0';
        return [this, handler = button.handler, slot](Ref*) { (this->*handler)(slot); };
    }
    return {};
}

// -- building

void SelectRoleAndPropMenu::onEnter() {
    // Hiding and blocking happen on each entering, and startSelf undoes both; everything after the
    // built_ check happens once, so entering again keeps the page, the indexes and the sprites.
    ScreenLayer::onEnter();
    setVisible(false);
    blockInput(true);
    if (built_) return;
    built_ = true;
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
    Player& player = *Player::getInstance();
    for (int entry = 0; entry < kRoleRingSize; ++entry) {
        const int roleId = kRoleRing[entry].roleId;
        owned_[entry] = player.getRoleHavingStatusByRoleId(roleId);
        // An owned role also counts as unlocked. fillRole relies on this to show exactly one of
        // its three buttons.
        unlocked_[entry] = owned_[entry] || player.getRoleOpenStatusByRoleId(roleId);
    }
    firstBuild_ = {true, true};
    roleIndex_ = propIndex_ = 0;
    isRolePage_ = false;
    // The sprites have to exist before setPageButton places, shows and fills them. The screen
    // begins on the prop page, which matches the sequence startSelf plays.
    initSprites();
    setPageButton(false);
    Global::getInstance()->setSelectRoleId(player.getLastRoleSelect());
    // Needed here because the layout step hides the big pictures only on the role page, and the
    // first page is the prop page.
    showBigPicture(false);
    schedule([this](float dt) { doAction(dt); }, "SelectRoleAndPropMenu::doAction");
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void SelectRoleAndPropMenu::initSprites() {
    roleTab_ = addSprite(this, asset::picture<"heros/h_renwu.png">(), 0);
    propTab_ = addSprite(this, asset::picture<"heros/h_daoju.png">(), 0);
    setIngotNum();
    selectedMarker_ = addSprite(this, asset::picture<"heros/h_yishangzhen.png">(), kTopZ);
    lockedMarker_ = addSprite(this, asset::picture<"heros/h_weijiesuo.png">(), kTopZ);
    for (Sprite* marker : {selectedMarker_.get(), lockedMarker_.get()}) place(marker, kMarkerPlace, 1);
    for (int entry = 0; entry < kRoleRingSize; ++entry) {
        bigPictures_[entry] = addSprite(this, kRoleRing[entry].big, kTopZ);
        place(bigPictures_[entry].get(), kBigPicturePlace, 1);
    }
    for (int i = 0; i < kRoleRingSize; ++i) {
        // Role dots stand at x = 340, 370, 400, 430 and 460, prop dots at 370 to 460. Both rows
        // share y = 40, as only the row of the current page is visible.
        roleDots_[i] = addSprite(this, asset::picture<"bigLevel/l_dian2.png">(), 0);
        place(roleDots_[i].get(), {340.0f + 30 * i, 40}, 1);
    }
    for (int j = 0; j < kPropRingSize; ++j) {
        propDots_[j] = addSprite(this, asset::picture<"bigLevel/l_dian2.png">(), 0);
        place(propDots_[j].get(), {370.0f + 30 * j, 40}, 1);
    }
    currentDot_ = addSprite(this, asset::picture<"bigLevel/l_dian1.png">(), kTopZ);
    Node* group = getChildByTag(kGroupTag);
    // A missing group is only logged: the slots are still built, with their button pointers left
    // null.
    if (!group) Log::error("SelectRoleAndPropMenu::initSprites  the layout has no button group %d", kGroupTag);
    for (int i = 0; i < kSlotCount; ++i) initSlot(slots_[i], i + 1);
}

// Makes the parts that stay with a slot for good; the card, skill, name, price and description are
// made anew by fillRole and fillProp. Slot numbers run from 1 to 4 and are also the tags of the
// anchors, while slots_ is indexed from 0.
void SelectRoleAndPropMenu::initSlot(Slot& slot, int number) {
    slot.cloud = addSprite(this, asset::picture<"heros/h_yun.png">(), kBackZ);
    slot.intro = addSprite(this, asset::picture<"heros/h_jieshao.png">(), kBackFrameZ);
    slot.speedFrame = addSprite(this, asset::picture<"heros/h_hui.png">(), kBackFrameZ);
    slot.swingFrame = addSprite(this, asset::picture<"heros/h_hui.png">(), kBackFrameZ);
    slot.speedBar = addSprite(this, asset::picture<"heros/h_lan.png">(), kBackFrameZ);
    slot.swingBar = addSprite(this, asset::picture<"heros/h_hong.png">(), kBackFrameZ);
    slot.speedWords = addSprite(this, kSpeedWords.file, kBackFrameZ);
    slot.swingWords = addSprite(this, kSwingWords.file, kBackFrameZ);
    // A child of the anchor, unlike the parts above, so it moves and scales with the slot and is
    // not placed in doAction. At -1 it lies behind the card, which is added at 0.
    slot.propFrame = addSprite(slotNode(number), asset::picture<"heros/h_daojukuang.png">(), -1);
    if (slot.propFrame) slot.propFrame->setPosition(0, 20);
    Node* group = getChildByTag(kGroupTag);
    auto button = [group, number](int firstTag) -> MenuItem* {
        // The four buttons of a family have consecutive tags, so slot 3 uses firstTag + 2.
        auto* item = group ? dynamic_cast<MenuItem*>(group->getChildByTag(firstTag + number - 1)) : nullptr;
        if (!item)
            Log::error("SelectRoleAndPropMenu::initSlot  group %d has no button %d", kGroupTag, firstTag + number - 1);
        return item;
    };
    slot.unlock = button(kUnlockTag);
    slot.buy = button(kBuyTag);
    slot.recruit = button(kRecruitTag);
    slot.battle = button(kBattleTag);
}

Node* SelectRoleAndPropMenu::slotNode(int slot) const { return getChildByTag(slot); }

void SelectRoleAndPropMenu::startSelf() {
    showAsStarted();
    blockInput(false);
    runSequence("daojuchuxian");
}

// -- the pages

void SelectRoleAndPropMenu::setPageButton(bool rolePage) {
    // Set first, because setNodeBySelectIndex at the end chooses its ring, index and filling by
    // this flag.
    isRolePage_ = rolePage;
    placeTab(roleTab_.get(), rolePage ? kRoleTabOnRolePage : kRoleTabOnPropPage);
    placeTab(propTab_.get(), rolePage ? kPropTabOnRolePage : kPropTabOnPropPage);
    for (Slot& slot : slots_) {
        for (Sprite* part : {slot.cloud.get(), slot.intro.get(), slot.speedFrame.get(), slot.swingFrame.get(),
                             slot.speedBar.get(), slot.swingBar.get(), slot.speedWords.get(), slot.swingWords.get()})
            show(part, rolePage);
        show(slot.name.get(), !rolePage);
        show(slot.price.get(), !rolePage);
        show(slot.propFrame.get(), !rolePage);
        show(slot.buy.get(), !rolePage);
        // On the role page these buttons are left to fillRole, which shows the one that fits the
        // role.
        if (!rolePage) {
            for (MenuItem* button : {slot.battle.get(), slot.recruit.get(), slot.unlock.get()}) show(button, false);
        }
    }
    for (const RefPtr<Sprite>& dot : roleDots_) show(dot.get(), rolePage);
    for (const RefPtr<Sprite>& dot : propDots_) show(dot.get(), !rolePage);
    // Marks the coming layout as one at rest. Without it the slots would be coloured as for a
    // turn, and focusSlot_ could stay at 1 or 3 from the last swipe while the centre card is in
    // slot 2.
    firstBuild_[rolePage] = true;
    // showMarkers runs only on the role page, so a marker left visible here would stay on the prop
    // page.
    show(selectedMarker_.get(), false);
    show(lockedMarker_.get(), false);
    setNodeBySelectIndex(true);
    setZ(getChildByTag(kGroupTag), kGroupZ);
}

// Fills all four slots around the index as it stands, so a turn must call this before changing the
// index. It serves both a page at rest and the start of a turn; firstBuild_ tells which, with one
// flag per page.
void SelectRoleAndPropMenu::setNodeBySelectIndex(bool toLeft) {
    const int size = isRolePage_ ? kRoleRingSize : kPropRingSize;
    const int index = isRolePage_ ? roleIndex_ : propIndex_;
    const bool first = firstBuild_[isRolePage_];
    // Clears what either page may have put in, so a page change leaves no price or skill picture
    // of the other page behind.
    for (int i = kSlotCount - 1; i >= 0; --i) clearFilling(slots_[i]);
    for (int i = 0; i < kSlotCount; ++i) {
        const int entry = Carousel::slotEntry(index, i, toLeft, size);
        isRolePage_ ? fillRole(i + 1, entry) : fillProp(i + 1, entry);
        // White where a card will stand in the centre: slot 2 at rest, slot 1 or 3 after a turn.
        tint(slots_[i], (i % 2 == 1) == first ? kWhite : kGrey);
    }
    // At rest slots 2 and 4 are white and 1 and 3 grey; for a turn it is the other way round. Only
    // the resting layout sets the focus here, as stepRing sets it for a turn.
    if (first) {
        focusSlot_ = 2;
        if (isRolePage_) setFrontSlot(focusSlot_);
    }
    firstBuild_[isRolePage_] = false;
    // Hides the old centre role's picture. The callers show the right one afterwards, when the
    // index is final.
    if (isRolePage_) showBigPicture(false);
    setZ(getChildByTag(kGroupTag), kGroupZ);
}

void SelectRoleAndPropMenu::clearFilling(Slot& slot) {
    removeNode(slot.item);
    removeNode(slot.skill);
    removeNode(slot.description);
    removeNode(slot.name);
    removeNode(slot.price);
    // -1 marks an empty slot; the loops that look for the selected role test for it before using
    // the entry as an index into kRoleRing.
    slot.entry = -1;
}

// An owned role gets Battle, an unlocked one not yet owned gets Recruit, and a locked one gets
// Unlock. Battle may be hidden again at the next frame by showMarkers if the role is the selected
// one.
void SelectRoleAndPropMenu::fillRole(int number, int entry) {
    Slot& slot = slots_[number - 1];
    slot.entry = entry;
    slot.item = addSprite(slotNode(number), kRoleRing[entry].card, 0);
    slot.skill = addSprite(this, kRoleRing[entry].skill, kBackFrameZ);
    show(slot.battle.get(), owned_[entry]);
    show(slot.recruit.get(), !owned_[entry] && unlocked_[entry]);
    show(slot.unlock.get(), !unlocked_[entry]);
}

void SelectRoleAndPropMenu::fillProp(int number, int entry) {
    Slot& slot = slots_[number - 1];
    const PropCard& card = kPropRing[entry];
    slot.entry = entry;
    slot.item = addSprite(slotNode(number), card.icon, 0);
    slot.description = addSprite(this, card.description, kBackFrameZ);
    slot.name = addSprite(this, card.name, kBackFrameZ);
    // Asked from the same source as the amount menuBuyCallback charges, so the price shown and the
    // price paid agree.
    slot.price = ingotDigits(Prop::getPrice(card.propId));
    if (slot.price) addChild(slot.price.get(), kBackFrameZ);
}

// Has to run after the filling, since the card and its texts are new nodes that carry no tint yet.
// The list covers the parts of both pages.
void SelectRoleAndPropMenu::tint(Slot& slot, Color3B color) {
    for (Node* node : std::initializer_list<Node*>{
             slot.item.get(), slot.skill.get(), slot.cloud.get(), slot.intro.get(), slot.speedFrame.get(),
             slot.swingFrame.get(), slot.speedBar.get(), slot.swingBar.get(), slot.speedWords.get(),
             slot.swingWords.get(), slot.propFrame.get(), slot.description.get(), slot.name.get(), slot.price.get(),
             slot.unlock.get(), slot.buy.get(), slot.recruit.get(), slot.battle.get()})
        tintNode(node, color);
}

// Raises one slot and lowers the other three, so the slot that was in front before needs no
// separate reset. The cloud and buttons go to 21 and the frames, bars and words to 121; the others
// get 11 and 111.
void SelectRoleAndPropMenu::setFrontSlot(int front) {
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = slots_[i];
        const bool inFront = i + 1 == front;
        for (Node* node :
             std::initializer_list<Node*>{slot.cloud.get(), slot.unlock.get(), slot.recruit.get(), slot.battle.get()})
            setZ(node, inFront ? kFrontZ : kBackZ);
        for (Node* node : std::initializer_list<Node*>{slot.intro.get(), slot.skill.get(), slot.speedFrame.get(),
                                                       slot.swingFrame.get(), slot.speedBar.get(), slot.swingBar.get(),
                                                       slot.speedWords.get(), slot.swingWords.get()})
            setZ(node, inFront ? kFrontFrameZ : kBackFrameZ);
    }
}

// The order matters: the slots are laid out from the old index, then the index moves, and only
// then is the big picture chosen, because it is found from the new index.
void SelectRoleAndPropMenu::stepRing(bool toLeft) {
    setNodeBySelectIndex(toLeft);
    int& index = isRolePage_ ? roleIndex_ : propIndex_;
    index = Carousel::turn(index, toLeft, isRolePage_ ? kRoleRingSize : kPropRingSize);
    if (isRolePage_) runSequence(toLeft ? "xiangzuo" : "xiangyou");
    else runSequence(toLeft ? "djxiangzuo" : "djxiangyou");
    // Moving left brings slot 3 to the centre, moving right slot 1. The focus changes at the start
    // of the turn, so the incoming slot's buttons already act while the sequence runs.
    focusSlot_ = toLeft ? 3 : 1;
    if (!isRolePage_) return;
    setFrontSlot(focusSlot_);
    showBigPicture(true);
}

// An entry of the ring on show, so the result may only index that page's table. getCentreRoleId
// below reads the role ring whichever page is open.
int SelectRoleAndPropMenu::centreEntry() const {
    return isRolePage_ ? Carousel::centre(roleIndex_, kRoleRingSize) : Carousel::centre(propIndex_, kPropRingSize);
}

int SelectRoleAndPropMenu::getCentreRoleId() const {
    return kRoleRing[Carousel::centre(roleIndex_, kRoleRingSize)].roleId;
}

// The big picture of the centre role alone, or none.
void SelectRoleAndPropMenu::showBigPicture(bool shown) {
    const int centre = Carousel::centre(roleIndex_, kRoleRingSize);
    for (int entry = 0; entry < kRoleRingSize; ++entry) show(bigPictures_[entry].get(), shown && entry == centre);
}

// Only starts the leaving sequence. isRolePage_ keeps its old value until doAnimationCompleted
// hears that the sequence has ended and calls setPageButton.
void SelectRoleAndPropMenu::changeCurrPage() {
    showBigPicture(false);
    runSequence(isRolePage_ ? "rwxiaoshi" : "daojuxiaoshi");
}

void SelectRoleAndPropMenu::doAnimationCompleted() {
    const std::string& name = animationManager_->getLastCompletedSequenceName();
    // Each leaving sequence names the page being left: after "rwxiaoshi" the prop page is set up,
    // after "daojuxiaoshi" the role page. The slots are refilled before the entrance starts. The
    // end of a turn or an entrance matches neither name and changes nothing.
    if (name == "rwxiaoshi") {
        setPageButton(false);
        runSequence("daojuchuxian");
    } else if (name == "daojuxiaoshi") {
        setPageButton(true);
        runSequence("renwuchuxian2");
        // Must come after setPageButton, which hides the picture while laying out the role page.
        showBigPicture(true);
    }
}

// -- every frame

void SelectRoleAndPropMenu::doAction(float) {
    // Most slot parts are children of the screen, not of the anchors, so position and scale are
    // copied to them at each frame; otherwise they would stand still while a sequence moves the
    // cards.
    for (int i = 0; i < kSlotCount; ++i) {
        Node* anchor = slotNode(i + 1);
        if (!anchor) continue;
        isRolePage_ ? placeRoleSlot(slots_[i], anchor->getPosition(), anchor->getScale())
                    : placePropSlot(slots_[i], anchor->getPosition(), anchor->getScale());
    }
    if (isRolePage_) showMarkers();
    if (currentDot_) {
        // The dot follows the ring index itself, whereas buttons and pictures use the entry that
        // Carousel::centre gives.
        const RefPtr<Sprite>& dot = isRolePage_ ? roleDots_[Carousel::wrap(roleIndex_, kRoleRingSize)]
                                                : propDots_[Carousel::wrap(propIndex_, kPropRingSize)];
        if (dot) currentDot_->setPosition(dot->getPosition());
    }
    Node* anchor = getChildByTag(kIngotAnchorTag);
    if (anchor && ingotLabel_) {
        // The label moves 8 to the left for each unit of k, so with k = 3 it stands 24 left of the
        // anchor and 13 below it.
        const int k = digitsAfterFirst(Player::getInstance()->getPropNum(kIngots));
        ingotLabel_->setPosition(anchor->getPositionX() - 8.0f * k, anchor->getPositionY() - 13);
    }
}

void SelectRoleAndPropMenu::placeRoleSlot(Slot& slot, Vec2 at, float s) {
    // Offsets shrink with the card so that its parts keep their arrangement. With the anchor at
    // (400, 300) and s = 0.5, the cloud offset (7, -124) gives (403.5, 238).
    auto from = [at, s](float dx, float dy) { return Vec2(at.x + dx * s, at.y + dy * s); };
    place(slot.cloud.get(), from(7, -124), s);
    place(slot.intro.get(), from(237, -111), s);
    for (MenuItem* button : {slot.battle.get(), slot.recruit.get(), slot.unlock.get()}) place(button, from(1, -139), s);
    place(slot.skill.get(), from(233.5f, -137.5f), s);
    place(slot.speedFrame.get(), from(226, -87.5f), s);
    place(slot.speedBar.get(), from(226, -87.5f), s);
    place(slot.swingFrame.get(), from(233.5f, -112.5f), s);
    place(slot.swingBar.get(), from(233.5f, -112.5f), s);
    place(slot.speedWords.get(), from(kSpeedWords.dx, -kSpeedWords.dy), s);
    place(slot.swingWords.get(), from(kSwingWords.dx, -kSwingWords.dy), s);
}

void SelectRoleAndPropMenu::placePropSlot(Slot& slot, Vec2 at, float s) {
    auto from = [at, s](float dx, float dy) { return Vec2(at.x + dx * s, at.y + dy * s); };
    place(slot.description.get(), from(-2.5f, -96.5f), s);
    place(slot.price.get(), from(-43.5f, -38), s);
    place(slot.name.get(), from(2, 30.5f), s);
    // The item is a child of the anchor, so this place is in the anchor's coordinates, not the
    // screen's, and s is applied on top of the anchor's own scale. Its local y is 140 at s = 1 and
    // 120 at s = 0.5.
    place(slot.item.get(), {0, 100 + 40 * s}, s);
    // Half of the height is fixed and half follows the scale: the button stands 70 above the
    // anchor at s = 1 and 52.5 above it at s = 0.5.
    place(slot.buy.get(), {at.x - 2 * s, at.y + 35 + 35 * s}, s);
}

void SelectRoleAndPropMenu::showMarkers() {
    const int selected = Global::getInstance()->getSelectRoleId();
    for (Slot& slot : slots_) {
        // The selected role has no Battle button to press. This loop only ever hides it;
        // menuSelectCallback brings it back when another role is chosen.
        if (slot.entry >= 0 && kRoleRing[slot.entry].roleId == selected) show(slot.battle.get(), false);
    }
    const bool unlocked = unlocked_[centreEntry()];
    // The two markers share one place and are never both visible, because the selected one also
    // requires the role to be unlocked. An unlocked role that is not selected shows neither.
    show(lockedMarker_.get(), !unlocked);
    show(selectedMarker_.get(), unlocked && getCentreRoleId() == selected);
}

// -- touches: a swipe turns the ring shown, a tap on the other page's tab changes page

void SelectRoleAndPropMenu::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (isBlocked() || touches.empty()) return;
    touchBegin_ = touches.front()->getLocation();
    touchMoved_ = false;
}

void SelectRoleAndPropMenu::onTouchesMoved(const std::vector<Touch*>&) {
    // Records only that there was movement; how far it went is judged from the two end points when
    // the touch ends.
    if (!isBlocked()) touchMoved_ = true;
}

void SelectRoleAndPropMenu::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (isBlocked() || touches.empty()) return;
    touchEnd_ = touches.front()->getLocation();
    const Swipe swipe = swipeOf(touchBegin_, touchEnd_, touchMoved_, kSwipeDistance);
    // Whatever is not a swipe counts as a tap, even if the finger moved a little.
    if (swipe != Swipe::None) stepRing(swipe == Swipe::ToLeft);
    else checkButtonEvent();
    touchMoved_ = false;
}

// The key code is ignored: any key let go acts as Back, and the result is true each time.
bool SelectRoleAndPropMenu::onKeyReleased(KeyCode) {
    onMenuItemBackClicked(nullptr);
    return true;
}

// The touch area of the tab standing behind, cut so that it does not cover the whole front tab. On
// the role page it starts at the role tab's right edge: with both tabs 100 by 60 it spans x 147 to
// 217 and y 7 to 49. On the prop page it runs from the role tab's left edge to the prop tab's
// centre, 36 to 182.
Rect SelectRoleAndPropMenu::otherTabBox() const {
    if (!roleTab_ || !propTab_) return {};
    const Vec2 role = roleTab_->getPosition(), prop = propTab_->getPosition();
    const Size roleSize = roleTab_->getContentSize(), propSize = propTab_->getContentSize();
    if (isRolePage_) {
        const float h = propSize.height * kTabBoxScale;
        return Rect(role.x + roleSize.width / 2, prop.y - h / 2, propSize.width * kTabBoxScale, h);
    }
    const float w = roleSize.width * kTabBoxScale, h = roleSize.height * kTabBoxScale;
    return Rect(role.x - w / 2, role.y - h / 2, prop.x - (role.x - w / 2), h);
}

void SelectRoleAndPropMenu::checkButtonEvent() {
    const Rect box = otherTabBox();
    // Both the start and the end must lie in the box, so a touch that slides onto the tab or off
    // it does not change the page.
    if (!Global::isInRect(box, touchBegin_.x, touchBegin_.y) || !Global::isInRect(box, touchEnd_.x, touchEnd_.y))
        return;
    click();
    changeCurrPage();
}

// -- buttons

bool SelectRoleAndPropMenu::actsFor(int slot) {
    // A blocked screen gives neither sound nor action. Otherwise the click is heard for a side
    // slot too, but only the focus slot gets true.
    if (isBlocked()) return false;
    click();
    return slot == focusSlot_;
}

void SelectRoleAndPropMenu::menuSelectCallback(int slot) {
    if (!actsFor(slot)) return;
    Global& global = *Global::getInstance();
    // Runs while Global still holds the former choice, giving that role its Battle button back.
    // After the id changes, showMarkers hides the new role's button at the next frame. The choice
    // is handed to Player only when Play is pressed.
    for (Slot& shown : slots_) {
        if (shown.entry >= 0 && kRoleRing[shown.entry].roleId == global.getSelectRoleId())
            show(shown.battle.get(), true);
    }
    global.setSelectRoleId(getCentreRoleId());
}

void SelectRoleAndPropMenu::menuGetCallback(int slot) {
    if (actsFor(slot)) openRoleDialog(true);
}

void SelectRoleAndPropMenu::menuAboutCallback(int slot) {
    if (actsFor(slot)) openRoleDialog(false);
}

void SelectRoleAndPropMenu::openRoleDialog(bool recruitView) {
    RoleInformation* dialog = ScreenNavigator::buildAs<RoleInformation>(ScreenType::RoleInformation, {.owner = this});
    // Leaves before the screen is dimmed and blocked: with no dialog, nothing would call reBack to
    // lift that again.
    if (!dialog) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(dialog);
    recruitView ? dialog->getRoleGetInfromationByRoleId(getCentreRoleId())
                : dialog->getRoleAboutInfromationByRoleId(getCentreRoleId());
}

void SelectRoleAndPropMenu::menuBuyCallback(int slot) {
    if (!actsFor(slot)) return;
    const int propId = kPropRing[centreEntry()].propId;
    Player& player = *Player::getInstance();
    const int held = player.getPropNum(propId);
    const int price = Prop::getPrice(propId);
    // Comes before the cap and price test, so a second one of this prop is answered with a prompt
    // instead of the refusal sound.
    if (propId == kAimLine && held >= 1) {
        PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(
            ScreenType::Prompt, {.owner = this, .ownerType = ScreenType::SelectRoleAndProp});
        if (!prompt) return;
        setBackGround(true);
        ScreenNavigator::addLayerToRunningScene(prompt);
        prompt->miaoZhunXianInformation();
        return;
    }
    // The store keeps no more than its cap: a prop bought past it would cost ingots for nothing.
    if (held >= DateManger::storedPropCap(propId) || player.getPropNum(kIngots) < price) {
        SoundEffect::play(SoundEffect::kRefused);
        return;
    }
    // Ingots and prop are counted and saved one by one, because each save call covers a single
    // prop id.
    player.appendPropNum(kIngots, -price);
    player.savePropNum(kIngots);
    player.appendPropNum(propId, 1);
    player.savePropNum(propId);
    setIngotNum();
    SoundEffect::play(SoundEffect::kBought);
}

bool SelectRoleAndPropMenu::reBack(int, bool refresh) {
    // Lifts the dimming set by openRoleDialog or menuBuyCallback, whether or not anything was
    // changed in the dialog.
    setBackGround(false);
    if (!refresh) return true;
    const int centre = Carousel::centre(roleIndex_, kRoleRingSize);
    // Both flags are set together to keep the rule that an owned role is unlocked. Later turns
    // read them in fillRole; the slot on show is corrected directly below, without a new layout.
    owned_[centre] = unlocked_[centre] = true;
    Slot& slot = slots_[focusSlot_ - 1];
    show(slot.recruit.get(), false);
    show(slot.battle.get(), true);
    setIngotNum();
    return true;
}

void SelectRoleAndPropMenu::onMenuItemPlusClicked(Ref*) {
    if (!isBlocked()) click();
}

void SelectRoleAndPropMenu::onMenuItemPlayClicked(Ref*) {
    // The scene switches at the next frame; a second press before it would build a second game.
    if (leaving_) return;
    click();
    Global& global = *Global::getInstance();
    const int role = global.getSelectRoleId();
    Player::getInstance()->setLastRoleSelect(role);
    Layer* next = nullptr;
    // A challenge level other than 0 goes straight to the challenge, without touching the last map
    // or the story episode.
    if (global.getChallengeLevel() != 0) {
        next = ScreenNavigator::build(ScreenType::Challenge, {.id = global.getNextChallengeGateId(), .roleId = role});
    } else {
        const int gate = global.getSelectGateId();
        Player::getInstance()->setLastMapId(Global::getMapIdByGateId(gate));
        // The 0 goes in first so that an id from an earlier gate cannot be read back below if the
        // second call sets nothing.
        global.setCartoonId(0);
        global.setCartoonId(gate);
        const int cartoon = global.getCartoonId();
        // Unlike role selection, the episode shows even when it has been seen; without it the game
        // starts at once.
        if (cartoon != 0) next = ScreenNavigator::build(ScreenType::Story, {.id = cartoon == 1 ? -999 : cartoon});
        // Reached with no episode for the gate, and also when building the story screen gave
        // nothing.
        if (!next) next = ScreenNavigator::build(ScreenType::Game, {.id = gate, .roleId = role});
    }
    if (!next) return;
    // Set only once a next screen exists, so after a failed build Play can be pressed again.
    leaving_ = true;
    ScreenNavigator::replaceScene(next);
}

// -- helpers

void SelectRoleAndPropMenu::setIngotNum() {
    // The label is replaced, not updated, so call this after each change of the ingot count. The
    // new label gets its place from doAction at the next frame.
    removeNode(ingotLabel_);
    ingotLabel_ = ingotDigits(Player::getInstance()->getPropNum(kIngots));
    if (ingotLabel_) addChild(ingotLabel_.get(), kTopZ);
}

void SelectRoleAndPropMenu::click() const { SoundEffect::play(SoundEffect::kClick); }

void SelectRoleAndPropMenu::runSequence(const char* name) {
    // Without an animation manager nothing is played, and steps that wait for the end of a
    // sequence, such as the page change, do not follow.
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(name);
}

} // namespace qh
