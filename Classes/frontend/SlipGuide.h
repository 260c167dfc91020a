// The swipe tutorial: a transparent overlay over a carousel screen (the world
// map, role selection or challenge selection) that asks first for a swipe to
// the right, then for one to the left, turning the screen underneath with each,
// and then closes for good: the screen takes input again and its saved flag is
// cleared. The screen underneath turns through its turnCarousel. Depends on the shell.
#pragma once

#include <vector>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SlipGuide : public ScreenLayer {
public:
    /// The least horizontal travel, in design points, that is more than a tap.
    static constexpr float kSwipeDistance = 50;

    static SlipGuide* create() { return makeAutoreleased<SlipGuide>(); }
    ~SlipGuide() override;
    const char* className() const override { return "SlipGuide"; }

    /// Keeps the guided screen and its ScreenType (6, 16 or 19).
    void setForwardLayer(ScreenLayer* owner, int type) { forward_ = {owner, type}; }
    /// Keeps the manager, plays "xiangyou" and takes every touch.
    void setAnimationManager(AnimationManager* manager);
    /// Turns the guided screen by the step left behind and moves to `step`; from 3 on the tutorial
    /// is finished and removed.
    void setIsLeft(int step);
    /// The hand of the current step plays again.
    void doAnimationCompleted() override;

    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;

    /// 1 waits for a swipe to the right, 2 for one to the left, 3 and more is finished.
    int getStep() const { return step_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SlipGuide() = default;

private:
    void finish(ScreenLayer* owner);

    ForwardLink forward_;
    int step_ = 1;
    Vec2 touchStart_;
    Vec2 touchEnd_;
    bool moved_ = false;
};

} // namespace qh
