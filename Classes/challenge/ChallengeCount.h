// The settlement at the end of a challenge run, over the dimmed game or after
// the ranking list: the levels cleared, the run's ingot and rice awards paid
// into the profile once per run, the run total, the food-full notice when the
// rice reached its mark, fireworks, two goods offered for purchase, and the
// ways on: the shop over the screen, the main screen or a new run. Built from
// "challengeCount.lyti" (class "lytLayerScore"); its blocking is a flag only.
// Depends on ChallengeLayer's award table, the game's fireworks, the shell's
// Global, Player and dialogs, and the screen factory.
#pragma once

#include <array>

#include "Classes/shell/AssetNames.h"
#include "Classes/game/Fireworks.h"
#include "Classes/shell/ScreenLayer.h"

namespace qh {

class Sprite;

class ChallengeCount : public ScreenLayer {
public:
    /// Layout tags: the holder of the figures and offers, and in it the level's node, the awards'
    /// node, the selected offer's icon and caption nodes, and the two offers' buttons.
    static constexpr int kHolderTag = 3;
    static constexpr int kLevelTag = 1;
    static constexpr int kAwardsTag = 2;
    static constexpr int kIconTag = 3;
    static constexpr int kCaptionTag = 4;
    static constexpr int kFirstOfferTag = 10;
    static constexpr int kOffers = 2;
    /// The rice count from which a paid award shows the food-full notice.
    static constexpr int kRiceFull = 99;
    static constexpr const char* kFireworkFile = asset::particle<"lizieffect/yanhua/yanhua.plist">();

    static ChallengeCount* create() { return makeAutoreleased<ChallengeCount>(); }
    ~ChallengeCount() override;
    const char* className() const override { return "ChallengeCount"; }

    /// Keeps the manager and the screen that opened it (the game or the ranking screen), pays the
    /// run's awards and draws the figures, the offers and the first firework.
    void setAnimationManager(AnimationManager* manager, ScreenLayer* opener);
    /// Buttons ignore input while set; nothing is dimmed.
    bool setBackGround(bool on) override {
        blockInput(on);
        return true;
    }
    /// The shop overlay closed: the screen shows and takes input again.
    bool reBackWithVisiable() override;
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    void doAnimationCompleted() override;
    void update(float dt) override;

    void onMenuItemSelect2Clicked(Ref* sender);
    void onMenuItemSelect3Clicked(Ref* sender);
    void onMenuItemBuyClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);
    void onMenuItemMenuClicked(Ref* sender);
    void onMenuItemReplayClicked(Ref* sender);
    void onMenuItemPaySuccess();
    void onMenuItemPayFailed();

    // -- queries
    bool getIsRiceFull() const { return isRiceFull_; }
    int getGoodsIndex() const { return goodsIndex_; }
    /// The PayId of the selected offer.
    int getSelectedPayId() const;
    ParticleSystem* getFirework() const { return fireworks_.current(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ChallengeCount();

private:
    /// Pays the ingots and rice of the run unless this run has been paid already.
    void payAwards();
    void drawFigures();
    void addDigits(int tag, int value, const char* strip, int width, int height, float x, float y);
    Node* holderChild(int tag) const;
    void buildOffers();
    void selectOffer(int index);
    /// A notice of the kind over the screen, which blocks it until the notice ends.
    void showNotice(int kind);

    WeakRef<ScreenLayer> opener_;
    int ingots_ = 0;
    int rice_ = 0;
    bool isRiceFull_ = false;
    int goodsIndex_ = -1;
    std::array<RefPtr<Sprite>, kOffers> icons_;
    std::array<RefPtr<Sprite>, kOffers> captions_;
    RefPtr<Sprite> selectMarker_;
    Fireworks fireworks_;
    int frames_ = 0;
};

} // namespace qh
