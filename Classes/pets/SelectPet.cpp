#include "Classes/pets/SelectPet.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SelectPet::~SelectPet() { Log::debug("SelectPet::~SelectPet"); }

void SelectPet::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!manager) return;
    busy_ = true;
    manager->runAnimationsForSequenceNamed("cx");
}

bool SelectPet::outOrBack(bool open) {
    if (busy_ || !animationManager_) return false;
    busy_ = true;
    animationManager_->runAnimationsForSequenceNamed(open ? "chuxian" : "xiaoshi");
    return true;
}

bool SelectPet::selectOtherPet(int slot) { return !busy_; }

} // namespace qh
