// Role and pet selection before a game, opened over the shop: the six roles
// on a carousel of four card slots (left, centre, right and one off screen
// that takes the card coming in during a turn), each slot with its cloud,
// introduction plate, speed and swing-speed bars, skill picture and the
// Battle, Recruit or Unlock button that fits its role; a swipe turns the
// carousel, a tap on the centre card describes its role. Only the centre
// slot's buttons act. The pet drawer (SelectPet) hangs under the chosen
// role and is driven from here. Back returns to the shop; Play starts the
// challenge game, the gate's story episode or the game by replacing the
// scene. Depends on the shell's screen protocol and dialogs, the shop, the
// story and the swipe tutorial.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/shell/Carousel.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/MenuItem.h"

namespace qh {

class LabelAtlas;
class Menu;
class MenuItem;
class SelectPet;
class Sprite;

class SelectRoleAndPet : public ScreenLayer {
public:
    static constexpr int kRoleCount = 6;
    static constexpr int kSlotCount = Carousel::kSlotCount;
    /// Layout tags: the slot anchors are 1..4, the ingot label's anchor 10, the menu 999 with the
    /// Play item 88 and a spare 89; the slot buttons are 11.. (Unlock), 31.. (Recruit), 41.. (Battle).
    static constexpr int kIngotAnchorTag = 10;
    static constexpr int kMenuTag = 999;
    static constexpr int kPlayTag = 88;
    static constexpr int kSpareTag = 89;
    static constexpr int kUnlockTag = 11;
    static constexpr int kRecruitTag = 31;
    static constexpr int kBattleTag = 41;
    /// A touch that moves further than this sideways is a swipe.
    static constexpr float kSwipeDistance = 50;
    /// The tint of the side slots.
    static constexpr Color3B kGrey = Carousel::kSideTint;
    static constexpr Color3B kWhite{255, 255, 255};

    /// A role's pictures: its card, its large name picture, its talk bubble and its skill picture.
    struct RolePictures {
        const char* card;
        const char* large;
        const char* bubble;
        const char* skill;
    };
    static const RolePictures kRoles[kRoleCount];

    /// The things a slot shows for its role.
    struct Slot {
        int role = -1;
        int speed = 0;
        int swingSpeed = 0;
        RefPtr<Sprite> card;
        RefPtr<Sprite> skill;
        RefPtr<Sprite> cloud;
        RefPtr<Sprite> label;
        RefPtr<Sprite> speedFrame;
        RefPtr<Sprite> swingFrame;
        RefPtr<Sprite> speedBar;
        RefPtr<Sprite> swingBar;
        RefPtr<Sprite> speedWords;
        RefPtr<Sprite> swingWords;
        MenuItem* unlock = nullptr;
        MenuItem* recruit = nullptr;
        MenuItem* battle = nullptr;
    };

    static SelectRoleAndPet* create() { return makeAutoreleased<SelectRoleAndPet>(); }
    ~SelectRoleAndPet() override;
    const char* className() const override { return "SelectRoleAndPet"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Builds the pet drawer, the ingot label, the role lists and the slots around the saved role.
    void onEnter() override;
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    /// Any key let go acts as "OnBack"; always handled, so the shop below never takes it too.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the manager, hides menu item 89 and listens for the ends of sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Keeps the screen that opened the selection; type 14 (the shop) hides it.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Where the shop came from (none and 0 before a game); any other type hides Play (item 88).
    void setBackInformation(ScreenLayer* owner, int type);
    /// Shows the screen, takes input and plays the entrance "renwuchuxian2".
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// An overlay of this screen has closed; `recruited` turns the centre card to Battle and redraws
    /// the ingots.
    bool reBack(int unused, bool recruited) override;
    /// The drawer is open (true): the menu takes no touches while it is.
    void setIsPet(bool open);
    /// Turns the carousel by one role: true to the next (cards move left), false to the previous.
    void setCurrRole(bool next);
    bool turnCarousel(bool toLeft) override {
        setCurrRole(toLeft);
        return true;
    }
    /// Lays the four slots out for the coming turn, before the index changes (same sense as setCurrRole).
    void setNodeBySelectIndex(bool next);
    /// The every-frame step: decorations follow their anchors, markers, the page dot and the ingots.
    void doAction(float dt);
    void doAnimationCompleted() override;

    void onMenuItemBackClicked(Ref* sender);
    void onMenuItemPlayClicked(Ref* sender);
    void onMenuItemPlusClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);
    void menuAbout1Callback(Ref*) { unlockBySlot(1); }
    void menuAbout2Callback(Ref*) { unlockBySlot(2); }
    void menuAbout3Callback(Ref*) { unlockBySlot(3); }
    void menuAbout4Callback(Ref*) { unlockBySlot(4); }
    void menuGet1Callback(Ref*) { recruitBySlot(1); }
    void menuGet2Callback(Ref*) { recruitBySlot(2); }
    void menuGet3Callback(Ref*) { recruitBySlot(3); }
    void menuGet4Callback(Ref*) { recruitBySlot(4); }
    void menuSelect1Callback(Ref*) { battleBySlot(1); }
    void menuSelect2Callback(Ref*) { battleBySlot(2); }
    void menuSelect3Callback(Ref*) { battleBySlot(3); }
    void menuSelect4Callback(Ref*) { battleBySlot(4); }

    int getBackType() const { return back_.type; }
    /// The slot (1..4) whose buttons act: the one that is, or ends the running turn, in the centre.
    int getCentreSlot() const { return centreSlot_; }
    int getCentreRole() const { return (carouselIndex_ + 1) % kRoleCount; }
    /// Slot 0..3 as last laid out.
    const Slot& getSlot(int slot) const { return slots_[slot]; }
    Sprite* getBubble(int role) const { return bubbles_[role].get(); }
    Sprite* getLargePicture(int role) const { return larges_[role].get(); }
    Sprite* getChosenPicture() const { return chosen_.get(); }
    Sprite* getLockedPicture() const { return locked_.get(); }
    Sprite* getPageMarker() const { return marker_.get(); }
    LabelAtlas* getIngotLabel() const { return ingots_.get(); }
    SelectPet* getPetPanel() const { return petPanel_.get(); }
    bool isPetOpen() const { return isPet_; }
    /// The centre card's hit box, which exists once the entrance has completed.
    bool hasCentreRect() const { return hasCentreRect_; }
    const Rect& getCentreRect() const { return centreRect_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectRoleAndPet();

private:
    bool takesInput() const { return !isBlocked() && !leaving_; }
    Menu* menu() const;
    MenuItem* menuItem(int tag) const;
    void readRoles();
    void addPageDots();
    void addIngotLabel();
    void makeSlotDecorations(Slot& slot, int index);
    void fillSlot(Slot& slot, int index, int role);
    void clearSlot(Slot& slot);
    void showButtonsFor(Slot& slot);
    void setBars(Slot& slot);
    void tint(Slot& slot, Color3B color);
    void setFront(int frontSlot);
    void placeDecorations(const Slot& slot, int index);
    void showMarkers();
    void showLargePicture(int role);
    Slot* slotShowing(int role);

    /// True when the touch was taken by the pet drawer.
    bool drawerTookTouch();
    void onSwipeOrTap();
    void describeCentreRole();
    void unlockBySlot(int n);
    void recruitBySlot(int n);
    void battleBySlot(int n);
    void openRoleInformation(bool recruitView);
    void leaveForTheShop();
    void click() const;

    ForwardLink forward_;
    ForwardLink back_;
    /// The lists and slots are made once, on the first entering.
    bool built_ = false;
    /// Back or Play has acted: the screen takes nothing more.
    bool leaving_ = false;

    int carouselIndex_ = 0;
    int centreSlot_ = 2;
    bool firstLayout_ = true;
    std::array<Slot, kSlotCount> slots_;
    std::array<bool, kRoleCount> owned_{};
    std::array<bool, kRoleCount> available_{};
    std::array<RefPtr<Sprite>, kRoleCount> larges_;
    std::array<RefPtr<Sprite>, kRoleCount> bubbles_;
    std::array<Vec2, kRoleCount> dots_{};
    RefPtr<Sprite> marker_;
    RefPtr<Sprite> chosen_;
    RefPtr<Sprite> locked_;
    RefPtr<LabelAtlas> ingots_;

    RefPtr<SelectPet> petPanel_;
    bool hasPet_ = false;
    bool isPet_ = false;
    int petTouched_ = -1;

    /// The entrance has completed: touches count from then on.
    bool entered_ = false;
    Rect centreRect_;
    bool hasCentreRect_ = false;
    bool touchOnCentre_ = false;
    bool touchMoved_ = false;
    Vec2 touchBegin_;
    Vec2 touchEnd_;
};

} // namespace qh
