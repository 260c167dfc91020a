// The challenge selection: a ring of six cards, two passes through the three
// challenge types, turned by swipes through four slots that the layout's
// timelines move; the card in the second slot is the selected one. "OnPlay"
// charges its entry fee in ingots, starts the run and opens the pre-game shop.
// The screen also shows the player's ingots and the page dots, opens the shop
// as an overlay, asks before leaving for the main screen, and shows the swipe
// tutorial the first time. It hides itself when it enters, reports to its
// loading screen (or starts at once without one), and dims and blocks itself
// while an overlay is up. Built from "selectChallenge.lyti" (class
// "lytLayerBattle"). Depends on the shell's Global, Player, Carousel and
// dialogs, and the screen factory.
#pragma once

#include <array>

#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace qh {

class LabelAtlas;
class Sprite;

class SelectChallenge : public ScreenLayer {
public:
    static constexpr int kCards = 6;
    static constexpr int kPages = 3;
    static constexpr int kSlots = 4;
    /// Layout tags: the button menu and its hidden child, and the anchor of the ingot count.
    static constexpr int kMenuTag = 999;
    static constexpr int kHiddenButtonTag = 89;
    static constexpr int kIngotAnchorTag = 10;
    /// A swipe travels more than this many points.
    static constexpr float kSwipeDistance = 50;

    static SelectChallenge* create() { return makeAutoreleased<SelectChallenge>(); }
    ~SelectChallenge() override;
    const char* className() const override { return "SelectChallenge"; }

    /// Keeps the manager, hides node 89 of its menu (tag 999) and listens for its sequences' ends.
    void setAnimationManager(AnimationManager* manager);
    /// Shows the screen, clears its busy flag and plays "daojuchuxian".
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    bool reBackBackClicked(bool leave) override;
    /// Lifts the dimming; neither argument is read.
    bool reBack(int unused, bool unusedToo) override { return setBackGround(false); }
    /// The shop overlay closed: the screen shows and takes input again.
    bool reBackWithVisiable() override;
    /// Turns the ring by one card: true to the next (the cards slide left), false to the previous.
    void setCurrProp(bool next);
    bool turnCarousel(bool toLeft) override {
        setCurrProp(toLeft);
        return true;
    }
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    void doAnimationCompleted() override;

    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    /// Any key asks before leaving, as "OnBack" does.
    bool onKeyReleased(KeyCode key) override;

    /// Charges the selected type's fee and starts the run into the pre-game shop; too few ingots
    /// dim the screen under the too-few-ingots notice. Ignored while the screen is busy.
    void onMenuItemPlayClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);
    void onMenuItemBackClicked(Ref* sender);
    void onMenuItemPlusClicked(Ref* sender);
    /// False (nothing charged) for another type than 1..3 or too few ingots.
    bool costChallenge();

    // -- queries
    /// The ChallengeLevelType of the selected card.
    int getSelectedType() const;
    /// The ring position of the card in the first slot.
    int getRingIndex() const { return ringIndex_; }
    /// The ring position each of the four slots shows now.
    int getSlotCard(int slot) const { return slotEntries_[slot]; }
    Sprite* getSlotPicture(int slot) const { return slotCards_[slot].get(); }
    Sprite* getCurrentPageDot() const { return pageDot_.get(); }
    Vec2 getPageDotPosition(int page) const;
    bool isBusy() const { return busy_ || isBlocked(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectChallenge();

private:
    void initSprites();
    /// Lays the ring into the four slots for a turn (or for the first time, with next true).
    void setNodeBySelectIndex(bool next);
    void placeSlots();
    void askToLeave();

    bool busy_ = true;
    bool firstLayout_ = true;
    /// The ring's first visible card; the selected one follows it.
    int ringIndex_ = 0;
    std::array<RefPtr<Sprite>, kCards> cardBacks_;
    std::array<RefPtr<Sprite>, kCards> cardCaptions_;
    std::array<RefPtr<Sprite>, kSlots> slotCards_;
    std::array<RefPtr<Sprite>, kSlots> slotCaptions_;
    std::array<RefPtr<Sprite>, kSlots> slotFrames_;
    std::array<int, kSlots> slotEntries_{};
    std::array<RefPtr<Sprite>, kPages> pageDots_;
    RefPtr<Sprite> pageDot_;
    RefPtr<LabelAtlas> ingotLabel_;
    float touchStart_ = 0;
    bool moved_ = false;
};

} // namespace qh
