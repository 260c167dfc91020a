// The world map: the five big maps as a carousel of four slots (the current
// map in the centre slot, its neighbours beside it, a lock on every closed
// map), the current map's name and a row of page dots. A swipe turns the
// carousel by one map; a tap on the centre opens that map's gate list when the
// map is open and says why not otherwise. Every map is listed whatever the
// store says of it, so a closed map can never shift the names, flags and taps
// of the others. Entering saves the prop counts held in memory before it
// reloads them. Depends on the shell's screen protocol and dialogs.
#pragma once

#include <array>
#include <string>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Carousel.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class Sprite;

class BigLevelMenu : public ScreenLayer {
public:
    static constexpr int kMapCount = 5;
    static constexpr int kSlotCount = Carousel::kSlotCount;
    /// The slot in the centre once "zc" has run, and the layout tag of the name holder.
    static constexpr int kCentreSlot = 1;
    static constexpr int kNameTag = 5;
    /// A touch that moves further than this sideways is a swipe.
    static constexpr float kSwipeDistance = 50;
    /// The tint of the side slots and of closed maps.
    static constexpr Color3B kGrey{60, 60, 60};
    static constexpr Color3B kWhite{255, 255, 255};

    /// A map's picture and name picture (every map's frame is the same).
    struct MapPictures {
        const char* picture;
        const char* name;
    };
    static const MapPictures kMaps[kMapCount];
    static constexpr const char* kFrame = asset::picture<"bigLevel/l_kuang.png">();
    static constexpr const char* kLock = asset::picture<"bigLevel/l_suo.png">();

    static BigLevelMenu* create() { return makeAutoreleased<BigLevelMenu>(); }
    ~BigLevelMenu() override;
    const char* className() const override { return "BigLevelMenu"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Reads the maps, fills the slots and the dots, listens and sends "bigMap".
    void onEnter() override;
    /// Saves and reloads the prop counts, then reports or starts.
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    /// The back key acts as "OnBack"; handled only when it acts.
    bool onKeyReleased(KeyCode key) override;
    /// The first frame fixes the centre's hit rectangle; every frame moves the page marker.
    void update(float dt) override;

    void setLoadingLayer(LoadingLayer* loading) override;
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Shows the map, unblocks it and plays "zc"; busy until that ends.
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the map.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    bool reBackBackClicked(bool leave) override;
    /// The shop over the map has been left: the map shows again.
    bool reBackWithVisiable() override;
    /// Turns the carousel by one map: true to the next map (a move to the left), false to the previous.
    void setCurrPageIndex(bool next);
    bool turnCarousel(bool toLeft) override {
        setCurrPageIndex(toLeft);
        return true;
    }
    void doAnimationCompleted() override;

    void onMenuItemBackClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);

    bool isBusy() const { return busy_; }
    int getCurrentMap() const { return current_; }
    /// The MapId a slot shows, -1 before the slots are filled.
    int getSlotMap(int slot) const { return slotMap_[slot]; }
    Sprite* getSlotPicture(int slot) const { return slotPicture_[slot].get(); }
    Sprite* getSlotLock(int slot) const { return slotLock_[slot].get(); }
    Sprite* getNameSprite() const { return name_.get(); }
    /// The centre's hit rectangle; empty until the first frame.
    const Rect& getCentreRect() const { return centreRect_; }
    bool hasCentreRect() const { return hasCentreRect_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    BigLevelMenu();

private:
    bool takesInput() const { return !isBlocked() && !busy_ && !leaving_; }
    /// Shows map `map` in slot `slot`: frame, picture and lock on the slot's node.
    void fillSlot(int slot, int map);
    void clearSlot(int slot);
    /// Refills the slots after the index has changed, as the turn's sequence expects them.
    void setNodeBySelectIndex(bool toLeft);
    void tint(int slot, Color3B color);
    void showName();
    void addPageDots();
    void checkButtonEvent(Vec2 end);
    void askToLeave();
    void click() const;

    bool busy_ = false;
    bool leaving_ = false;
    int current_ = 0;
    std::array<bool, kMapCount> open_{};
    std::array<int, kSlotCount> slotMap_{-1, -1, -1, -1};
    std::array<RefPtr<Sprite>, kSlotCount> slotPicture_;
    std::array<RefPtr<Sprite>, kSlotCount> slotFrame_;
    std::array<RefPtr<Sprite>, kSlotCount> slotLock_;
    std::array<Vec2, kMapCount> dots_{};
    RefPtr<Sprite> marker_;
    RefPtr<Sprite> name_;
    Rect centreRect_;
    bool hasCentreRect_ = false;
    bool touchOnCentre_ = false;
    bool moved_ = false;
    Vec2 touchStart_;
};

} // namespace qh
