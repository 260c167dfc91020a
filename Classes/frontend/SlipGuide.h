// The swipe tutorial in the least form the shell relies on: it lies over the
// guided screen (ScreenType 6, 16 or 19), plays "xiangyou" and takes touches;
// a touch that ends removes it and gives the guided screen its input back. The swipe itself comes with the front-end
// subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SlipGuide : public ScreenLayer {
public:
    static SlipGuide* create() { return makeAutoreleased<SlipGuide>(); }
    ~SlipGuide() override;
    const char* className() const override { return "SlipGuide"; }

    bool onTouchBegan(Touch& touch) override { return true; }
    void onTouchEnded(Touch& touch) override;

    /// Keeps the guided screen and its ScreenType.
    void setForwardLayer(ScreenLayer* owner, int type) { forward_ = {owner, type}; }
    /// Keeps the manager, plays "xiangyou" and takes touches.
    void setAnimationManager(AnimationManager* manager);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SlipGuide() = default;

private:
    ForwardLink forward_;
};

} // namespace qh
