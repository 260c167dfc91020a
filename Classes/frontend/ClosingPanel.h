// What the help pages and the about panel share: an overlay over the main
// screen's button panel (ScreenType 3) or the pause menu (8) that closes on its
// close button or any key with "xiaoshi", ignores both while a sequence runs,
// and hands back to its owner at the "calXiaoShiFinish" that "xiaoshi" holds,
// then leaves the running scene. The end of "xiaoshi" hands back as well,
// once, in case a layout lacks the callback.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class ClosingPanel : public ScreenLayer {
public:
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;
    /// Any key closes the panel, as its close button does.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the owner and its ScreenType and listens for keys.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Close: ignored while busy; plays the click and "xiaoshi".
    void onMenuItemOffClicked(Ref* sender);
    /// Tells the owner by its ScreenType, once, and leaves the running scene.
    void calXiaoShiFinish();
    /// Any sequence that ends leaves the panel idle; the end of "xiaoshi" also hands back.
    void doAnimationCompleted() override;

    bool isBusy() const { return busy_; }

protected:
    /// `takesPauseMenu`: whether the pause menu (8) is an owner this panel returns to.
    explicit ClosingPanel(bool takesPauseMenu) : takesPauseMenu_(takesPauseMenu) {}

    /// Runs a sequence of the layout and is busy until it ends; false without a manager.
    bool runBusy(const char* sequence);

    bool busy_ = false;

private:
    ForwardLink forward_;
    bool takesPauseMenu_;
    bool handedBack_ = false;
};

} // namespace qh
