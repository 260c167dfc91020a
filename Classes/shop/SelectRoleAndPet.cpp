#include "Classes/shop/SelectRoleAndPet.h"

#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"

namespace qh {

SelectRoleAndPet::SelectRoleAndPet() : ScreenLayer({.showWithoutLoading = true}) {}

SelectRoleAndPet::~SelectRoleAndPet() { Log::debug("SelectRoleAndPet::~SelectRoleAndPet"); }

void SelectRoleAndPet::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({999, 89});
}

void SelectRoleAndPet::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    if (owner) owner->setVisible(false);
    setKeypadEnabled(true);
}

bool SelectRoleAndPet::onKeyReleased(KeyCode) {
    if (isBlocked() || closing_) return true;
    ScreenLayer* owner = forward_.owner.get();
    if (!owner) return false;
    closing_ = true;
    owner->setVisible(true);
    owner->reBack(ScreenType::SelectRoleAndPet, false);
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
    return true;
}

} // namespace qh
