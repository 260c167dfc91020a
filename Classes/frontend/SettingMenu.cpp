#include "Classes/frontend/SettingMenu.h"

#include <new>

#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SettingMenu* SettingMenu::create() {
    auto* layer = new (std::nothrow) SettingMenu();
    if (layer) layer->autorelease();
    return layer;
}

SettingMenu::~SettingMenu() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("SettingMenu::~SettingMenu");
}

bool SettingMenu::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

bool SettingMenu::onKeyReleased(KeyCode) {
    if (!busy_) close();
    return true;
}

void SettingMenu::setForwardLayer(Layer* owner, int type) {
    owner_ = owner;
    ownerType_ = type;
    setKeypadEnabled(true);
}

void SettingMenu::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (!manager) return;
    manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
    busy_ = true;
    manager->runAnimationsForSequenceNamed("chuxian");
}

void SettingMenu::close() {
    busy_ = true;
    closing_ = true;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
}

void SettingMenu::doAnimationCompleted() {
    busy_ = false;
    if (!closing_ || animationManager_->getLastCompletedSequenceName() != "xiaoshi") return;
    closing_ = false;
    Layer* owner = owner_.get();
    if (ownerType_ == ScreenType::Pause) {
        if (auto* pause = dynamic_cast<PauseLayer*>(owner)) pause->reBack();
    } else if (ownerType_ == ScreenType::Main) {
        if (auto* panel = dynamic_cast<MainAttachLayer*>(owner)) panel->reBack();
    } else {
        Log::error("SettingMenu::doAnimationCompleted  owner type = %d  has no return", ownerType_);
    }
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
