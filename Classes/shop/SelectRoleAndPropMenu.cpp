#include "Classes/shop/SelectRoleAndPropMenu.h"

#include <new>

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

SelectRoleAndPropMenu* SelectRoleAndPropMenu::create() {
    auto* layer = new (std::nothrow) SelectRoleAndPropMenu();
    if (layer) layer->autorelease();
    return layer;
}

SelectRoleAndPropMenu::~SelectRoleAndPropMenu() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("SelectRoleAndPropMenu::~SelectRoleAndPropMenu");
}

bool SelectRoleAndPropMenu::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void SelectRoleAndPropMenu::setLoadingLayer(LoadingLayer* loading) {
    loadingLayer_ = loading;
    if (!loading) setVisible(true);
}

void SelectRoleAndPropMenu::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void SelectRoleAndPropMenu::startSelf() {
    setVisible(true);
    busy_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
}

void SelectRoleAndPropMenu::setBackGround(bool dim) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (dim) {
        if (!dimLayer_) dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        if (!dimLayer_->getParent()) holder->addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        holder->removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

void SelectRoleAndPropMenu::reBack(int, bool) { setBackGround(false); }

} // namespace qh
