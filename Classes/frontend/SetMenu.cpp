/*
 * Plays "chuxian" as soon as the layout's animation manager arrives and "xiaoshi" on each press of
 * the close button; without a manager neither plays.
 */
#include "Classes/frontend/SetMenu.h"

#include "engine/layout/AnimationManager.h"

namespace qh {

MenuItem::Callback SetMenu::resolveMenuSelector(const std::string& name) {
    if (name == "OnOff") return [this](Ref* sender) { onMenuItemOffClicked(sender); };
    return {};
}

void SetMenu::setAnimationManager(AnimationManager* manager) {
    keepAnimationManager(manager);
    if (manager) manager->runAnimationsForSequenceNamed("chuxian");
}

void SetMenu::onMenuItemOffClicked(Ref*) {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
}

} // namespace qh
