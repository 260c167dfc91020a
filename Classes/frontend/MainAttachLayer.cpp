#include "Classes/frontend/MainAttachLayer.h"

#include "Classes/frontend/MainLayer.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

MainAttachLayer::~MainAttachLayer() { Log::debug("MainAttachLayer::~MainAttachLayer"); }

void MainAttachLayer::setAnimationManager(AnimationManager* manager, MainLayer* owner) {
    keepAnimationManagerAndListen(manager);
    owner_ = owner;
    if (!dimNode_) dimNode_ = addHiddenDimNode();
    if (manager) manager->runAnimationsForSequenceNamed("dianjijixu");
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

void MainAttachLayer::setBlocked(bool blocked) {
    blockInput(blocked);
    if (dimNode_) dimNode_->setVisible(blocked);
}

bool MainAttachLayer::reBack() {
    setBlocked(false);
    return true;
}

} // namespace qh
