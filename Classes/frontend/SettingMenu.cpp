#include "Classes/frontend/SettingMenu.h"

#include "Classes/frontend/PanelOwner.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SettingMenu::~SettingMenu() { Log::debug("SettingMenu::~SettingMenu"); }

bool SettingMenu::onKeyReleased(KeyCode) {
    if (!busy_) close();
    return true;
}

void SettingMenu::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    setKeypadEnabled(true);
}

void SettingMenu::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!manager) return;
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
    PanelOwner::reBack(forward_, "SettingMenu::doAnimationCompleted");
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
