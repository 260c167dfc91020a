// Role and pet selection in the least form the shell and the
// dialogs rely on: with no loading screen it shows at once, and the returns of
// its prompts and dialogs (reBack) lift its blocking. It hides node 89 of its menu (tag 999). The cards come
// with the shop subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SelectRoleAndPet : public ScreenLayer {
public:
    static SelectRoleAndPet* create() { return makeAutoreleased<SelectRoleAndPet>(); }
    ~SelectRoleAndPet() override;
    const char* className() const override { return "SelectRoleAndPet"; }

    /// Keeps the manager, hides node 89 of its menu (tag 999) and listens for the ends of sequences.
    void setAnimationManager(AnimationManager* manager);
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the blocking; the int is not read; refresh redraws after a recruit.
    bool reBack(int unused, bool refresh) override { return setBackGround(false); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectRoleAndPet();
};

} // namespace qh
