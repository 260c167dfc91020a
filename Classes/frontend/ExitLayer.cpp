#include "Classes/frontend/ExitLayer.h"

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

ExitLayer::~ExitLayer() { Log::debug("ExitLayer::~ExitLayer"); }

bool ExitLayer::onKeyReleased(KeyCode) {
    if (!busy_) QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
    return true;
}

void ExitLayer::setForwardLayer(MainLayer* owner) {
    owner_ = owner;
    setKeypadEnabled(true);
}

void ExitLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!manager) return;
    busy_ = true;
    manager->runAnimationsForSequenceNamed("chuxian");
}

} // namespace qh
