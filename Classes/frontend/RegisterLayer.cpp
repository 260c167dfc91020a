#include "Classes/frontend/RegisterLayer.h"

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

RegisterLayer::~RegisterLayer() { Log::debug("RegisterLayer::~RegisterLayer"); }

bool RegisterLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return false;
    tempPromptReBack();
    return true;
}

// Until the daily check is built no gift is ever due, and the main screen is told so at once.
void RegisterLayer::setForwardLayer(MainLayer* owner) {
    owner_ = owner;
    setKeypadEnabled(true);
    if (owner) owner->registerReBack(false);
}

bool RegisterLayer::tempPromptReBack() {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi1");
    return true;
}

void RegisterLayer::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() != "xiaoshi1") return;
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
