#include "Classes/frontend/HalpLayer.h"

#include "Classes/frontend/PanelOwner.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"

namespace qh {

HalpLayer::~HalpLayer() { Log::debug("HalpLayer::~HalpLayer"); }

bool HalpLayer::onKeyReleased(KeyCode) {
    close();
    return true;
}

void HalpLayer::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    setKeypadEnabled(true);
}

void HalpLayer::close() {
    if (closed_) return;
    closed_ = true;
    PanelOwner::reBack(forward_, "HalpLayer::close");
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
