#include "Classes/shop/Shop.h"

#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

// Before a game the shop waits hidden behind its loading screen; as an overlay it shows at once.
Shop::Shop()
    : ScreenLayer({.enter = EnterRule::ReportOrStart,
                   .hide = HideRule::UntilStartedBehindLoading,
                   .showWithoutLoading = true}) {}

Shop::~Shop() { Log::debug("Shop::~Shop"); }

MenuItem::Callback Shop::resolveMenuSelector(const std::string& name) {
    if (name == "OnBack") return [this](Ref* s) { onMenuItemBackClicked(s); };
    return {};
}

void Shop::setLoadingLayer(LoadingLayer* loading) {
    ScreenLayer::setLoadingLayer(loading);
    if (!loading) hideNodeByTags({1, 999, 1});
}

void Shop::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({2, 998, 89});
}

void Shop::startSelf() {
    showAsStarted();
    busy_ = true;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
}

void Shop::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() == "chuxian") busy_ = false;
}

bool Shop::reBackBackClicked(bool leave) {
    blockInput(false);
    if (!leave) return true;
    changeScreenThroughLoading(ScreenType::SimleLevel, [](QuarryhookScene& holder, LoadingLayer* loading) {
        return holder.getSimleLevelMenu(loading);
    });
    return true;
}

bool Shop::clearPropInformation() {
    blockInput(false);
    blocked2_ = false;
    return true;
}

void Shop::onMenuItemBackClicked(Ref*) {
    if (isBlocked() || busy_) return;
    ScreenLayer* owner = forward_.owner.get();
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (forward_.type == ScreenType::Pause || forward_.type == ScreenType::GameOver) {
        if (owner && !owner->reBackWithVisiable())
            Log::error("Shop::onMenuItemBackClicked  owner type = %d  owner is %s, which has no reBackWithVisiable()",
                       forward_.type, owner->className());
    } else if (getLoadingLayer() || forward_.type == ScreenType::None) {
        reBackBackClicked(true);
        return;
    } else {
        Log::error("Shop::onMenuItemBackClicked  owner type = %d  has no return", forward_.type);
    }
    holder->removeLayerToRunningScene(this);
}

} // namespace qh
