#include "Classes/frontend/PanelOwner.h"

#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"

namespace qh {

void PanelOwner::reBack(const ScreenLayer::ForwardLink& owner, const char* caller) {
    Layer* screen = owner.owner.get();
    if (owner.type == ScreenType::Pause) {
        if (auto* pause = dynamic_cast<PauseLayer*>(screen)) pause->reBack();
    } else if (owner.type == ScreenType::Main) {
        if (auto* panel = dynamic_cast<MainAttachLayer*>(screen)) panel->reBack();
    } else {
        Log::error("%s  owner type = %d  has no return", caller, owner.type);
    }
}

} // namespace qh
