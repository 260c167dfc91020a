#include "Classes/frontend/DrawLayer.h"

#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

DrawLayer::~DrawLayer() { Log::debug("DrawLayer::~DrawLayer"); }

bool DrawLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return false;
    close();
    return true;
}

void DrawLayer::setForwardLayer(GameControl* game) {
    game_ = game;
    setKeypadEnabled(true);
}

void DrawLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManager(manager);
    if (manager) manager->runAnimationsForSequenceNamed("tanchu");
}

void DrawLayer::close() {
    if (closed_) return;
    closed_ = true;
    if (GameControl* game = game_.get()) game->finishDraw();
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
