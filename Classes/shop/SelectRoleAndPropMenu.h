// A combined role-and-prop screen (nothing in the game opens it) in the least form the shell and the
// dialogs rely on: with no loading screen it shows at once, and the returns of
// its prompts and dialogs (reBack) lift its blocking. It starts with "daojuchuxian". The cards come
// with the shop subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SelectRoleAndPropMenu : public ScreenLayer {
public:
    static SelectRoleAndPropMenu* create() { return makeAutoreleased<SelectRoleAndPropMenu>(); }
    ~SelectRoleAndPropMenu() override;
    const char* className() const override { return "SelectRoleAndPropMenu"; }

    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }
    /// Shows the screen, clears its busy flag and plays "daojuchuxian".
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the blocking; the int is not read; refresh redraws after a recruit.
    bool reBack(int unused, bool refresh) override { return setBackGround(false); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectRoleAndPropMenu();

private:
    bool busy_ = true;
};

} // namespace qh
