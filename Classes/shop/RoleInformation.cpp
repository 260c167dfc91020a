#include "Classes/shop/RoleInformation.h"

#include <new>

#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

RoleInformation* RoleInformation::create() {
    auto* layer = new (std::nothrow) RoleInformation();
    if (layer) layer->autorelease();
    return layer;
}

RoleInformation::~RoleInformation() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("RoleInformation::~RoleInformation");
}

bool RoleInformation::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void RoleInformation::setForwardLayer(SelectRoleAndPet* owner) { owner_ = owner; }

void RoleInformation::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void RoleInformation::InformationReBack() {
    busy_ = false;
    if (!recruited_) return;
    if (SelectRoleAndPet* owner = owner_.get()) owner->reBack(0, true);
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
