// The gate list of the chosen big map: its twelve gates (nine normal, three
// hidden) on two pages of six, each with its number, its stars and a light or
// a lock. A tap on an open gate chooses it and opens the shop before the game;
// a tap on a closed one says why it is closed (naming the pets that open a
// hidden gate). Swipes and the page buttons turn the page; "OnBack" and the
// back key return to the world map. The list reads the profile and writes
// nothing. Depends on the shell's screen protocol and dialogs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class LabelAtlas;
class Sprite;

class SimleLevelMenu : public ScreenLayer {
public:
    static constexpr int kItemCount = 12;
    static constexpr int kPageSize = 6;
    static constexpr int kStarCount = 3;
    /// The page buttons' menu, and its items' tags.
    static constexpr int kPageMenuTag = 999;
    static constexpr int kPreviousTag = 1;
    static constexpr int kNextTag = 2;
    static constexpr float kSwipeDistance = 50;
    static constexpr const char* kLight = asset::picture<"sLevel/l_liang.png">();
    static constexpr const char* kLock = asset::picture<"sLevel/l_suo.png">();
    static constexpr const char* kStarLit = asset::picture<"sLevel/l_xing1.png">();
    static constexpr const char* kStarDark = asset::picture<"sLevel/l_xing2.png">();
    static constexpr const char* kDigits = asset::picture<"sLevel/l_shuzi.png">();
    static constexpr int kDigitWidth = 23;
    static constexpr int kDigitHeight = 35;

    static SimleLevelMenu* create() { return makeAutoreleased<SimleLevelMenu>(); }
    ~SimleLevelMenu() override;
    const char* className() const override { return "SimleLevelMenu"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Reads the chosen map's gates, builds the items and dots, listens and sends "level".
    void onEnter() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    /// The back key acts as "OnBack"; handled only when it acts.
    bool onKeyReleased(KeyCode key) override;
    /// Places the labels and stars by their items, fixes the hit rectangles once, moves the page marker.
    void update(float dt) override;

    /// Keeps the manager.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManager(manager); }
    /// Shows the list, unblocks it and plays "zc".
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the list.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Turns the page: true to the next, false to the previous; nothing past either end.
    void setCurrPageIndex(bool next);

    void onMenuItemBackClicked(Ref* sender);
    void onMenuItemNextClicked(Ref* sender);
    void onMenuItemForwardClicked(Ref* sender);

    int getCurrentPage() const { return page_; }
    int getPageCount() const { return pageCount_; }
    const std::vector<int>& getGateIds() const { return gateIds_; }
    /// What item i (0..11) shows: its number label, light, lock and stars.
    LabelAtlas* getNumberLabel(int item) const { return labels_[item].get(); }
    Sprite* getLight(int item) const { return lights_[item].get(); }
    Sprite* getLock(int item) const { return locks_[item].get(); }
    Sprite* getStar(int item, int k, bool lit) const {
        return (lit ? litStars_ : darkStars_)[item * kStarCount + k].get();
    }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SimleLevelMenu();

private:
    bool takesInput() const { return !isBlocked() && !leaving_; }
    void initGateIdInformation();
    void initItemSprite();
    /// Item `item` shows the state of the gate at `place` of the map.
    void showItemState(int item, int place);
    /// A new number label for `item` showing `number`, in place of the old one.
    void replaceNumberLabel(int item, int number);
    void checkButtonEvent(Vec2 end);
    void showPageButtons();
    void click() const;

    bool leaving_ = false;
    int page_ = 1;
    int gateCount_ = 0;
    int pageCount_ = 0;
    bool hitRectsPending_ = false;
    std::vector<RefPtr<Sprite>> dots_;
    RefPtr<Sprite> marker_;
    std::vector<int> gateIds_;
    std::vector<bool> open_;
    std::vector<int> stars_;
    std::array<RefPtr<LabelAtlas>, kItemCount> labels_;
    std::array<RefPtr<Sprite>, kItemCount> lights_;
    std::array<RefPtr<Sprite>, kItemCount> locks_;
    std::array<RefPtr<Sprite>, kItemCount * kStarCount> litStars_;
    std::array<RefPtr<Sprite>, kItemCount * kStarCount> darkStars_;
    Vec2 touchStart_;
    std::array<Rect, kPageSize> hitRects_{};
    bool moved_ = false;
    int touchedItem_ = -1;
};

} // namespace qh
