// The world map in the least form the shell and the dialogs rely on: built
// hidden and blocked, it reports to its loading screen when it has entered (or
// starts itself without one), starts with "zc", dims and blocks itself while
// an overlay is up, and leaves for the main screen when asked. The maps and
// gates come with the front-end subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class BigLevelMenu : public ScreenLayer {
public:
    static BigLevelMenu* create() { return makeAutoreleased<BigLevelMenu>(); }
    ~BigLevelMenu() override;
    const char* className() const override { return "BigLevelMenu"; }

    /// Reloads the prop counts from the saved keys, then reports or starts.
    void onEnterTransitionDidFinish() override;

    void setLoadingLayer(LoadingLayer* loading) override;
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Shows the map, unblocks it and plays "zc"; busy until that ends.
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the buttons.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    bool reBackBackClicked(bool leave) override;
    void doAnimationCompleted() override;

    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    BigLevelMenu();

private:
    bool busy_ = false;
};

} // namespace qh
