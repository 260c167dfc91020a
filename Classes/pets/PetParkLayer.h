// The pet park in the least form the shell and the dialogs rely on: reached
// only through a loading screen, it hides itself when it enters, reports but
// never starts itself, starts with "chuxian", dims and blocks itself while an
// overlay is up, and leaves for the main screen when asked. The pets come
// with the pets subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class PetParkLayer : public ScreenLayer {
public:
    static PetParkLayer* create() { return makeAutoreleased<PetParkLayer>(); }
    ~PetParkLayer() override;
    const char* className() const override { return "PetParkLayer"; }

    /// Keeps the manager and hides node 88 of its menu (tag 999).
    void setAnimationManager(AnimationManager* manager);
    /// Shows the park and plays "chuxian".
    void startSelf() override;
    /// Dims and blocks (true) or lifts both; mark and confirmed carry a prompt's answer.
    bool setBackGround(bool dim, int mark, bool confirmed) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    bool reBackBackClicked(bool leave) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PetParkLayer();
};

} // namespace qh
