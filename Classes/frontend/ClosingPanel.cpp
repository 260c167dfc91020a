/*
 * Closes an overlay and returns control to its owner. The close button and the keys share one
 * path: play "xiaoshi", then hand back through the layout's callback or the sequence's end,
 * whichever comes first. busy_ holds off input while a sequence runs, and handedBack_ lets only
 * one of the two ends through.
 */
#include "Classes/frontend/ClosingPanel.h"

#include <string>

#include "Classes/frontend/PanelOwner.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {} // namespace

MenuItem::Callback ClosingPanel::resolveMenuSelector(const std::string& name) {
    if (name == "OnOff") return [this](Ref* sender) { onMenuItemOffClicked(sender); };
    return {};
}

std::function<void()> ClosingPanel::resolveCallback(const std::string& name) {
    if (name == "calXiaoShiFinish") return [this] { calXiaoShiFinish(); };
    return {};
}

bool ClosingPanel::onKeyReleased(KeyCode) {
    onMenuItemOffClicked(nullptr);
    return true;
}

void ClosingPanel::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    setKeypadEnabled(true);
}

void ClosingPanel::onMenuItemOffClicked(Ref*) {
    if (busy_) return;
    SoundEffect::play(SoundEffect::kClick);
    // Without an animation manager no sequence end would come, so the hand-back happens at once.
    if (!runBusy("xiaoshi")) calXiaoShiFinish();
}

void ClosingPanel::doAnimationCompleted() {
    busy_ = false;
    // A "xiaoshi" without its callback still hands back, so the owner is never left blocked.
    if (animationManager_->getLastCompletedSequenceName() == "xiaoshi") calXiaoShiFinish();
}

void ClosingPanel::calXiaoShiFinish() {
    if (handedBack_) return;
    handedBack_ = true;
    const std::string caller = std::string(className()) + "::calXiaoShiFinish";
    // An owner this panel cannot return to is only logged; the panel still leaves the scene below.
    if (forward_.type == ScreenType::Pause && !takesPauseMenu_)
        Log::error("%s  owner type = %d  has no return", caller.c_str(), forward_.type);
    else PanelOwner::reBack(forward_, caller.c_str());
    // Stays last, because leaving the scene may release the panel.
    ScreenNavigator::removeLayerToRunningScene(this);
}

bool ClosingPanel::runBusy(const char* sequence) {
    if (!animationManager_) return false;
    // Set before the run, so that a sequence ending within the call cannot leave the panel busy.
    busy_ = true;
    animationManager_->runAnimationsForSequenceNamed(sequence);
    return true;
}

} // namespace qh
