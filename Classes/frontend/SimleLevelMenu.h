// The gate list of one map in the least form the shell and the dialogs rely
// on: it hides itself when it enters, reports to its loading screen (or shows
// itself without one), starts with "zc", and dims and blocks itself while an
// overlay is up. The gates come with the front-end subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SimleLevelMenu : public ScreenLayer {
public:
    static SimleLevelMenu* create() { return makeAutoreleased<SimleLevelMenu>(); }
    ~SimleLevelMenu() override;
    const char* className() const override { return "SimleLevelMenu"; }

    /// Keeps the manager.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManager(manager); }
    /// Shows the list, unblocks it and plays "zc".
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the buttons.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SimleLevelMenu();
};

} // namespace qh
