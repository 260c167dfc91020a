/*
 * Hands a closing panel back to the pause menu or the main screen through reBack(), and logs
 * owners that cannot take it.
 */
#include "Classes/frontend/PanelOwner.h"

#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"

namespace qh {

void PanelOwner::reBack(const ScreenLayer::ForwardLink& owner, const char* caller) {
    if (owner.type != ScreenType::Pause && owner.type != ScreenType::Main) {
        Log::error("%s  owner type = %d  has no return", caller, owner.type);
        return;
    }
    // An owner that has gone yields null here and is skipped without a log line.
    ScreenLayer* screen = owner.owner.get();
    if (screen && !screen->reBack())
        Log::error("%s  owner type = %d  owner is %s, which has no reBack()", caller, owner.type, screen->className());
}

} // namespace qh
