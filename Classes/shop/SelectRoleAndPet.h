// Role and pet selection in the least form the shell, the dialogs and the
// shop rely on: with no loading screen it shows at once, and the returns of
// its prompts and dialogs (reBack) lift its blocking. It hides node 89 of its
// menu (tag 999). Opened over the shop it hides the shop, and the back key
// shows the shop again and hands it back with reBack(19). The cards come with
// role selection itself.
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
    /// Keeps the screen that opened the selection, and hides it.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Where the shop came from: its owner and ScreenType, or none before a game.
    void setBackInformation(ScreenLayer* owner, int type) { back_ = {owner, type}; }
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the blocking; the int is not read; refresh redraws after a recruit.
    bool reBack(int unused, bool refresh) override { return setBackGround(false); }
    /// Back: the opener shows again and takes control back; the selection goes.
    bool onKeyReleased(KeyCode key) override;

    int getBackType() const { return back_.type; }
    /// Turns the carousel by one role: true as a swipe to the left, false to the right. The least
    /// form has no carousel, so nothing turns.
    void setCurrRole(bool toLeft) {}

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectRoleAndPet();

private:
    ForwardLink forward_;
    ForwardLink back_;
    bool closing_ = false;
};

} // namespace qh
