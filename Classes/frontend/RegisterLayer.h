// The daily gift: a panel over the main screen that grants one reward a day
// and counts a streak of consecutive days, seven rewards for its days 1 to 7.
// While it is built it decides whether a gift is due today; if not, it tells
// the main screen at once and stays unseen in its waiting sequence. Otherwise
// it waits in "cx" until the main screen pops it up, grants the day's reward
// once on "OnReceive", shows the reward panel and closes on "OnKnow" (after
// the props-full notice when a prop reached its cap), then tells the main
// screen and leaves. The back key does nothing here: it belongs to the main
// screen, whose exit dialog blocks the panel.
#pragma once

#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Clock.h"

namespace qh {

class MainLayer;

class RegisterLayer : public ScreenLayer {
public:
    /// The longest streak; the day after its last gift starts again at 1.
    static constexpr int kStreakDays = 7;
    /// A prop reward never takes a count past this.
    static constexpr int kPropCap = 99;

    static RegisterLayer* create() { return makeAutoreleased<RegisterLayer>(); }
    ~RegisterLayer() override;
    const char* className() const override { return "RegisterLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    void onEnter() override;

    /// Keeps the main screen that is told registerReBack.
    void setForwardLayer(MainLayer* owner);
    /// Keeps the manager and runs the gift check.
    void setAnimationManager(AnimationManager* manager);
    /// Pops the panel up ("tanchu").
    void startSelf() override;
    /// The main screen's exit dialog blocks (true) and frees (false) both buttons.
    bool setBackGround(bool blocked) override;
    /// The props-full notice has ended: the panel closes.
    bool tempPromptReBack() override;
    void onMenuItemReceiveClicked(Ref* sender);
    void onMenuItemKnowClicked(Ref* sender);
    void doAnimationCompleted() override;

    /// (years since 1900) x 1000 + day of the year from 0.
    static int dayStamp(const LocalDate& date);
    /// The streak count a gift on `today` has after the last one on `lastDay` with `lastCount`;
    /// 0 when no gift is due (taken today, or the clock stands before the last gift).
    static int streakCount(int today, int lastDay, int lastCount);

    /// The count of today's gift; 0 when none is due.
    int getCount() const { return count_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    RegisterLayer() = default;

private:
    /// Lays out the day cells and the reward pictures for today's count.
    void initByCount(int count);
    /// Grants the reward of the count; a prop reward stops at its cap and sets the stock-full flag.
    void getRegisterWard(int count);
    void tellOwner(bool taken);
    void showTurningLight();

    WeakRef<MainLayer> owner_;
    int today_ = 0;
    int count_ = 0;
    bool stockFull_ = false;
    bool blocked_ = false;
    bool received_ = false;
    bool knowPressed_ = false;
};

} // namespace qh
