// The combined role-and-prop screen (only the screen factory builds it; no
// screen opens it): two pages, each a ring of cards in four slots with its
// centre card in slot 2 at rest. The prop page comes first and sells the
// props of the shop's ingot row; the role page chooses, recruits or explains
// the roles, the first card standing for Xiaolongnv. Tapping the other page's
// tab changes page, a swipe turns the ring shown, and "OnPlay" starts the
// game at once, a map's story episode first even when it has been seen.
// "OnBack" and the back key leave the player here.
//
// A ring position means its card's RoleId wherever a role is meant (choosing,
// recruiting, the unlock view, the chosen marker): position 0 is Xiaolongnv,
// not HuLuWa, who has no card. A prop is sold only while fewer are held than
// the store keeps, so no purchase takes ingots for a count that is not saved.
// Depends on the shell (screens, dialogs, Player, Global, Prop) and
// RoleInformation.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/shell/Carousel.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class LabelAtlas;
class MenuItem;
class Sprite;

class SelectRoleAndPropMenu : public ScreenLayer {
public:
    static constexpr int kSlotCount = Carousel::kSlotCount;
    static constexpr int kRoleRingSize = 5;
    static constexpr int kPropRingSize = 4;
    /// The first tag of each family of slot buttons in group 999 (slot N has tag + N - 1).
    static constexpr int kUnlockTag = 11, kBuyTag = 21, kRecruitTag = 31, kBattleTag = 41;
    static constexpr int kGroupTag = 999, kIngotAnchorTag = 10;
    static constexpr float kSwipeDistance = 50;

    /// A card of the role ring and the RoleId it stands for.
    struct RoleCard {
        int roleId;
        const char* card;
        const char* big;
        const char* skill;
    };
    static const RoleCard kRoleRing[kRoleRingSize];
    /// A card of the prop ring: the PropId and its pictures.
    struct PropCard {
        int propId;
        const char* icon;
        const char* name;
        const char* description;
    };
    static const PropCard kPropRing[kPropRingSize];

    static SelectRoleAndPropMenu* create() { return makeAutoreleased<SelectRoleAndPropMenu>(); }
    ~SelectRoleAndPropMenu() override;
    const char* className() const override { return "SelectRoleAndPropMenu"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Hidden and blocked, reads the roles, builds the prop page and starts listening.
    void onEnter() override;
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    /// Any key acts as "OnBack", which does nothing.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }
    /// Shows the screen, unblocks it and plays the prop page's entrance.
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Undims; with true (a recruit) the centre role is owned and the ingots are redrawn.
    bool reBack(int unused, bool refresh) override;
    void doAnimationCompleted() override;

    // -- buttons; a slot button acts only in the slot in focus
    void onMenuItemBackClicked(Ref* sender) {}
    void onMenuItemPlayClicked(Ref* sender);
    void onMenuItemPlusClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender) { onMenuItemPlusClicked(sender); }
    /// "OnBattleN": the centre role is chosen.
    void menuSelectCallback(int slot);
    /// "OnRecruitN": the recruit view of the centre role.
    void menuGetCallback(int slot);
    /// "OnUnlockN": the unlock-conditions view of the centre role.
    void menuAboutCallback(int slot);
    /// "OnBuyN": one of the centre prop for its price in ingots.
    void menuBuyCallback(int slot);

    /// Turns the ring of the page shown by one card: true as a swipe to the left.
    void setCurrRole(bool toLeft) { stepRing(toLeft); }
    void setCurrProp(bool toLeft) { stepRing(toLeft); }
    /// The every-frame placing of the slots' items, markers, page dot and ingot label.
    void doAction(float dt);

    bool isRolePage() const { return isRolePage_; }
    int getRoleIndex() const { return roleIndex_; }
    int getFocusSlot() const { return focusSlot_; }
    /// The RoleId of the centre card of the role ring.
    int getCentreRoleId() const;
    LabelAtlas* getIngotLabel() const { return ingotLabel_.get(); }
    Sprite* getSelectedMarker() const { return selectedMarker_.get(); }
    Sprite* getLockedMarker() const { return lockedMarker_.get(); }
    bool isLeaving() const { return leaving_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectRoleAndPropMenu();

private:
    // What one slot shows: decorations made once, the filling made afresh by each build, and its
    // buttons from group 999.
    // A slot button's name and the handler of its family.
    struct SlotButton {
        const char* name;
        void (SelectRoleAndPropMenu::*handler)(int slot);
    };
    static const SlotButton kSlotButtons[4 * kSlotCount];

    struct Slot {
        RefPtr<Sprite> cloud, intro, speedFrame, swingFrame, speedBar, swingBar, speedWords, swingWords, propFrame;
        int entry = -1;
        RefPtr<Sprite> item, skill, description, name;
        RefPtr<LabelAtlas> price;
        RefPtr<MenuItem> unlock, buy, recruit, battle;
    };

    void initSprites();
    void initSlot(Slot& slot, int number);
    void setPageButton(bool rolePage);
    void setNodeBySelectIndex(bool toLeft);
    void clearFilling(Slot& slot);
    /// Fills slot `number` (1..4) with the ring entry.
    void fillRole(int number, int entry);
    void fillProp(int number, int entry);
    void tint(Slot& slot, Color3B color);
    void setFrontSlot(int slot);
    void stepRing(bool toLeft);
    void placeRoleSlot(Slot& slot, Vec2 at, float scale);
    void placePropSlot(Slot& slot, Vec2 at, float scale);
    void showMarkers();
    void showBigPicture(bool shown);
    void changeCurrPage();
    void checkButtonEvent();
    Rect otherTabBox() const;
    bool actsFor(int slot);
    void openRoleDialog(bool recruitView);
    void setIngotNum();
    int centreEntry() const;
    Node* slotNode(int slot) const;
    void click() const;
    void runSequence(const char* name);

    bool built_ = false;
    bool isRolePage_ = false;
    int roleIndex_ = 0;
    int propIndex_ = 0;
    int focusSlot_ = 2;
    // Per page (index 1 the role page): the next build is a first one.
    std::array<bool, 2> firstBuild_{true, true};
    std::array<bool, kRoleRingSize> owned_{};
    std::array<bool, kRoleRingSize> unlocked_{};
    std::array<Slot, kSlotCount> slots_;
    std::array<RefPtr<Sprite>, kRoleRingSize> bigPictures_;
    std::array<RefPtr<Sprite>, kRoleRingSize> roleDots_;
    std::array<RefPtr<Sprite>, kPropRingSize> propDots_;
    RefPtr<Sprite> currentDot_;
    RefPtr<Sprite> roleTab_;
    RefPtr<Sprite> propTab_;
    RefPtr<Sprite> selectedMarker_;
    RefPtr<Sprite> lockedMarker_;
    RefPtr<LabelAtlas> ingotLabel_;
    Vec2 touchBegin_;
    Vec2 touchEnd_;
    bool touchMoved_ = false;
    bool leaving_ = false;
};

} // namespace qh
