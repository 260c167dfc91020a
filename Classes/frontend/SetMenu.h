// A minimal panel with one close button, kept beside the settings panel; no
// getter builds it. Its button plays "xiaoshi" and nothing else.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SetMenu : public ScreenLayer {
public:
    static SetMenu* create() { return makeAutoreleased<SetMenu>(); }
    const char* className() const override { return "SetMenu"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Keeps the manager and plays "chuxian".
    void setAnimationManager(AnimationManager* manager);
    void onMenuItemOffClicked(Ref* sender);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SetMenu() = default;
};

} // namespace qh
