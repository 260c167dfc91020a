#include "Classes/frontend/SimleLevelMenu.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SimleLevelMenu::SimleLevelMenu()
    : ScreenLayer({.enter = EnterRule::ReportOrStart, .hide = HideRule::UntilStarted, .builtBlocked = true}) {}

SimleLevelMenu::~SimleLevelMenu() { Log::debug("SimleLevelMenu::~SimleLevelMenu"); }

void SimleLevelMenu::startSelf() {
    showAsStarted();
    blockInput(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

} // namespace qh
