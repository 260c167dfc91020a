// The results screen over a finished normal game (the game stays beneath it,
// blocked), on "gameover.lyti". A won game shows its stars with a burst each,
// then four counters (coins, ingots earned, longest combo, gems picked up)
// that spin like reels for one second before they settle, under fireworks
// that move every 40 frames; a lost game plays "fail" under falling snow and
// shows the gate's coin target, its next button disabled.
// Both offer two paid goods through the purchase dialog and lead on: to the
// shop over the screen, to the gate list, to the same gate again, and after a
// win to the next gate (or home when there is none). Only the first press
// that leaves the screen counts. Depends on the shell's ScreenNavigator,
// Global, Player, MusicControl, dialogs and bridge names, and engine/scene,
// engine/particles and engine/layout.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/game/Fireworks.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Ref.h"

namespace qh {

class GameControl;
class LabelAtlas;
class MenuItem;
class MenuItemImage;
class ParticleSystem;
class Sprite;

class GameOverLayer : public ScreenLayer {
public:
    /// Layout tags: the stars' node and its three stars; the buttons' holder, its menu and the
    /// next button; the board and its score box, ingot box, goods and label holders and offer cells.
    static constexpr int kStarsTag = 1;
    static constexpr int kFirstStarTag = 4;
    static constexpr int kButtonsTag = 2;
    static constexpr int kMenuTag = 999;
    static constexpr int kNextTag = 3;
    static constexpr int kBoardTag = 3;
    static constexpr int kScoreBoxTag = 1;
    static constexpr int kIngotBoxTag = 2;
    static constexpr int kGoodsHolderTag = 3;
    static constexpr int kLabelHolderTag = 4;
    static constexpr int kFirstCellTag = 10;
    /// The buy button's place among the menu's children.
    static constexpr int kBuyIndex = 3;
    /// The counters, in the order of the reel lists.
    enum Counter { kCoins, kIngots, kCombo, kGems, kCounterCount };
    static constexpr int kOfferCount = 2;
    static constexpr int kNoOffer = -1;

    static GameOverLayer* create() { return makeAutoreleased<GameOverLayer>(); }
    /// Frees with the screen every skeleton, texture and sprite frame the engine caches, so
    /// that the next screen starts with empty caches.
    ~GameOverLayer() override;
    const char* className() const override { return "GameOverLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;

    /// Builds the whole screen for the finished game, won or lost.
    void setAnimationManager(AnimationManager* manager, GameControl* game, bool won);
    /// Stores the blocked flag only (no dim layer): buttons are ignored while it is set.
    bool setBackGround(bool blocked) override {
        blockInput(blocked);
        return true;
    }
    /// The shop's return: the results screen shows again and takes input.
    bool reBackWithVisiable() override;
    /// "xingxing2" loops for as long as the screen lives.
    void doAnimationCompleted() override;

    // -- buttons
    void onMenuItemShopClicked(Ref* sender);
    void onMenuItemMenuClicked(Ref* sender);
    void onMenuItemReplayClicked(Ref* sender);
    void onMenuItemNextClicked(Ref* sender);
    void onMenuItemSelect2Clicked(Ref* sender);
    void onMenuItemSelect3Clicked(Ref* sender);
    void onMenuItemBuyClicked(Ref* sender);
    /// The purchase dialog's outcomes.
    void onMenuItemPaySuccess();
    void onMenuItemPayFailed();

    // -- timeline callbacks of "win"
    void calStar1();
    void calStar2();
    void calStar3();

    /// The counters' frame tick after a win.
    void doAction(float dt);

    /// One reel of a counter: ten digit labels "0".."9" of the kind's strip at (x, y) in the
    /// holder, all hidden but "0". Kinds: 0 coins, 1 ingots, 2 small digits.
    static std::vector<RefPtr<LabelAtlas>> makeZhuan(double x, double y, int kind, Node* holder);
    /// The i-th child of the buttons' menu (kBuyIndex: the buy button), or none.
    Node* getNode(int i) const;
    /// The next button (tag 3 of the buttons' menu), or none.
    MenuItemImage* getNextButton() const;

    /// -1 not set, 0 lost, 1 won.
    int getResult() const { return result_; }
    /// The chosen offer's index, or kNoOffer.
    int getChosenOffer() const { return chosen_; }
    /// The counter's value label (hidden until the reels stop), its reels, last digit first.
    LabelAtlas* getValueLabel(Counter counter) const { return values_[counter].get(); }
    const std::vector<std::vector<RefPtr<LabelAtlas>>>& getReels(Counter counter) const { return reels_[counter]; }
    bool isSpinning() const { return spinning_; }
    /// A lost game's coin target, shown where a won game's counters stand; none after a win.
    LabelAtlas* getTargetLabel() const { return target_.get(); }
    /// The firework, snow and last star burst particles, when shown.
    ParticleSystem* getFirework() const { return fireworks_.current(); }
    ParticleSystem* getSnow() const { return snow_.get(); }
    ParticleSystem* getStarBurst() const { return starBurst_.get(); }
    /// A button of this screen has replaced the scene.
    bool isLeaving() const { return leaving_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GameOverLayer();

private:
    void buildOffers();
    void buildWon(GameControl* game);
    void buildLost(GameControl* game);
    void addTargetLabel(int target);
    void showStars(int stars);
    void addCounter(Counter counter, int value, int kind, int holderTag, float x, float y);
    void burstStar(int stars, int needed, float x, int sound);
    void chooseOffer(int offer);
    void addInformationAboutGoods();
    void removeInformationAboutGoods();
    /// Leaves through a new loading screen for the screen of the type; the first success only.
    void leaveFor(int type);
    bool buttonsWork() const { return !isBlocked() && result_ != -1 && !leaving_; }
    Node* boardChild(int tag) const;

    WeakRef<GameControl> game_;
    float elapsed_ = 0;
    int frames_ = 0;
    bool rolling_ = false;
    bool spinning_ = false;
    int result_ = -1;
    bool leaving_ = false;
    int starNum_ = 0;
    RefPtr<ParticleSystem> starBurst_;
    RefPtr<ParticleSystem> snow_;
    Fireworks fireworks_;
    std::array<RefPtr<LabelAtlas>, kCounterCount> values_;
    std::array<std::vector<std::vector<RefPtr<LabelAtlas>>>, kCounterCount> reels_;
    RefPtr<Sprite> plus_;
    RefPtr<LabelAtlas> target_;
    int chosen_ = kNoOffer;
    RefPtr<Sprite> selectionFrame_;
    std::vector<RefPtr<Sprite>> offerPrices_;
    std::vector<RefPtr<Sprite>> offerGoods_;
    std::vector<int> offerPayIds_;
    std::vector<RefPtr<Sprite>> offerLabels_;
};

} // namespace qh
