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

} // namespace qh
