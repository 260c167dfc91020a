#include "Classes/frontend/CustomAboutLayer.h"

#include "Classes/frontend/PanelOwner.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

CustomAboutLayer::~CustomAboutLayer() { Log::debug("CustomAboutLayer::~CustomAboutLayer"); }

bool CustomAboutLayer::onKeyReleased(KeyCode) {
    close();
    return true;
}

void CustomAboutLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManager(manager);
    if (manager) manager->runAnimationsForSequenceNamed("chuxian");
}

void CustomAboutLayer::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    setKeypadEnabled(true);
}

void CustomAboutLayer::close() {
    if (closed_) return;
    closed_ = true;
    PanelOwner::reBack(forward_, "CustomAboutLayer::close");
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
