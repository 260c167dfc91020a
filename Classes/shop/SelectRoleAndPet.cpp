#include "Classes/shop/SelectRoleAndPet.h"

#include <new>

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

SelectRoleAndPet* SelectRoleAndPet::create() {
    auto* layer = new (std::nothrow) SelectRoleAndPet();
    if (layer) layer->autorelease();
    return layer;
}

SelectRoleAndPet::~SelectRoleAndPet() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("SelectRoleAndPet::~SelectRoleAndPet");
}

bool SelectRoleAndPet::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void SelectRoleAndPet::setLoadingLayer(LoadingLayer* loading) {
    loadingLayer_ = loading;
    if (!loading) setVisible(true);
}

void SelectRoleAndPet::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (Node* menu = getChildByTag(999)) {
        if (Node* node = menu->getChildByTag(89)) node->setVisible(false);
    }
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void SelectRoleAndPet::setBackGround(bool dim) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (dim) {
        if (!dimLayer_) dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        if (!dimLayer_->getParent()) holder->addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        holder->removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

void SelectRoleAndPet::reBack(int, bool) { setBackGround(false); }

} // namespace qh
