#include "Classes/shop/SelectRoleAndPet.h"

#include "engine/base/Log.h"

namespace qh {

SelectRoleAndPet::SelectRoleAndPet() : ScreenLayer({.showWithoutLoading = true}) {}

SelectRoleAndPet::~SelectRoleAndPet() { Log::debug("SelectRoleAndPet::~SelectRoleAndPet"); }

void SelectRoleAndPet::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({999, 89});
}

} // namespace qh
