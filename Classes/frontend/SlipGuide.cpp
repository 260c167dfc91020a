#include "Classes/frontend/SlipGuide.h"

#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SlipGuide::~SlipGuide() { Log::debug("SlipGuide::~SlipGuide"); }

void SlipGuide::onTouchEnded(Touch&) { QuarryhookScene::getInstance()->removeLayerToRunningScene(this); }

void SlipGuide::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (manager) manager->runAnimationsForSequenceNamed("xiangyou");
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

} // namespace qh
