#include "Classes/pets/SelectPet.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SelectPet* SelectPet::create() {
    auto* layer = new (std::nothrow) SelectPet();
    if (layer) layer->autorelease();
    return layer;
}

SelectPet::~SelectPet() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("SelectPet::~SelectPet");
}

bool SelectPet::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void SelectPet::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (!manager) return;
    manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
    busy_ = true;
    manager->runAnimationsForSequenceNamed("cx");
}

} // namespace qh
