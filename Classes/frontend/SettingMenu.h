// The settings overlay in the least form the dialogs rely on: it opens with
// "chuxian" over its owner (the button panel, ScreenType 3, or the pause menu,
// 8), closes on a key with "xiaoshi" and then returns to its owner. The sound
// switches come with the front-end subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SettingMenu : public ScreenLayer {
public:
    static SettingMenu* create() { return makeAutoreleased<SettingMenu>(); }
    ~SettingMenu() override;
    const char* className() const override { return "SettingMenu"; }

    /// Any key closes the panel once its entrance has ended.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the owner and its ScreenType (3 or 8) and listens for keys.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Keeps the manager and plays "chuxian" (busy until it ends).
    void setAnimationManager(AnimationManager* manager);
    /// Plays the closing "xiaoshi"; at its end the owner gets its reBack and the panel goes.
    void close();
    void doAnimationCompleted() override;

    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SettingMenu() = default;

private:
    ForwardLink forward_;
    bool busy_ = false;
    bool closing_ = false;
};

} // namespace qh
