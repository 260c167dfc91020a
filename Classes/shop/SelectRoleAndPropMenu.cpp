#include "Classes/shop/SelectRoleAndPropMenu.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SelectRoleAndPropMenu::SelectRoleAndPropMenu() : ScreenLayer({.showWithoutLoading = true}) {}

SelectRoleAndPropMenu::~SelectRoleAndPropMenu() { Log::debug("SelectRoleAndPropMenu::~SelectRoleAndPropMenu"); }

void SelectRoleAndPropMenu::startSelf() {
    showAsStarted();
    busy_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
}

} // namespace qh
