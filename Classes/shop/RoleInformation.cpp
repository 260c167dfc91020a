#include "Classes/shop/RoleInformation.h"

#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "engine/base/Log.h"

namespace qh {

RoleInformation::~RoleInformation() { Log::debug("RoleInformation::~RoleInformation"); }

void RoleInformation::setForwardLayer(SelectRoleAndPet* owner) { owner_ = owner; }

bool RoleInformation::InformationReBack() {
    busy_ = false;
    if (!recruited_) return true;
    if (SelectRoleAndPet* owner = owner_.get()) owner->reBack(0, true);
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
    return true;
}

} // namespace qh
