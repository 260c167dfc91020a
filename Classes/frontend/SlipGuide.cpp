#include "Classes/frontend/SlipGuide.h"

#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SlipGuide::~SlipGuide() { Log::debug("SlipGuide::~SlipGuide"); }

// The guided screen takes input again when the tutorial goes; its owner is read before the removal.
void SlipGuide::onTouchEnded(Touch&) {
    ScreenLayer* owner = forward_.owner.get();
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
    if (owner) owner->setBackGround(false);
}

void SlipGuide::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (manager) manager->runAnimationsForSequenceNamed("xiangyou");
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

} // namespace qh
