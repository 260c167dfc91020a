// The return of the panels that open over the main screen's button panel
// (ScreenType 3) or the pause menu (8): settings, help and about. Both owners
// take the panel's closing as reBack(). The panels' sounds go through here too,
// so that a game without audio stays silent instead of failing.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class PanelOwner {
public:
    /// Calls reBack() on the owner chosen by its ScreenType (nothing when it has gone or is of another
    /// class); any other type is logged as "<caller>  owner type = N  has no return".
    static void reBack(const ScreenLayer::ForwardLink& owner, const char* caller);
};

} // namespace qh
