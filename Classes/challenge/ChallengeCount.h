// The settlement at the end of a challenge run, over the dimmed game or after
// the ranking list: the levels cleared, the run's ingot and rice awards paid
// into the profile once per run, the run total, the food-full notice when the
// rice reached its mark, and the ways on: the main screen or a new run.
// Built from "challengeCount.lyti" (class "lytLayerScore"); its blocking is a
// flag only. Depends on ChallengeLayer's award table, the shell's Global,
// Player and dialogs, and the screen factory.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class ChallengeCount : public ScreenLayer {
public:
    /// Layout tags: the holder of the labels, and in it the level's node and the awards' node.
    static constexpr int kHolderTag = 3;
    static constexpr int kLevelTag = 1;
    static constexpr int kAwardsTag = 2;
    /// The rice count from which a paid award shows the food-full notice.
    static constexpr int kRiceFull = 99;

    static ChallengeCount* create() { return makeAutoreleased<ChallengeCount>(); }
    ~ChallengeCount() override;
    const char* className() const override { return "ChallengeCount"; }

    /// Keeps the manager and the screen that opened it (the game or the ranking screen), pays the
    /// run's awards and draws the figures.
    void setAnimationManager(AnimationManager* manager, ScreenLayer* opener);
    /// Buttons ignore input while set; nothing is dimmed.
    bool setBackGround(bool on) override {
        blockInput(on);
        return true;
    }
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    void doAnimationCompleted() override;

    void onMenuItemMenuClicked(Ref* sender);
    void onMenuItemReplayClicked(Ref* sender);

    bool getIsRiceFull() const { return isRiceFull_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ChallengeCount() = default;

private:
    /// Pays the ingots and rice of the run unless this run has been paid already.
    void payAwards();
    void drawFigures();
    void addDigits(int tag, int value, const char* strip, int width, int height, float x, float y);

    WeakRef<ScreenLayer> opener_;
    int ingots_ = 0;
    int rice_ = 0;
    bool isRiceFull_ = false;
};

} // namespace qh
