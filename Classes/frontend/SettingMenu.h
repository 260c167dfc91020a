// The settings overlay in the least form the dialogs rely on: it opens with
// "chuxian" over its owner (the button panel, ScreenType 3, or the pause menu,
// 8), closes on a key with "xiaoshi" and then returns to its owner. The sound
// switches come with the front-end subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;

class SettingMenu : public Layer, public LayoutOwner {
public:
    static SettingMenu* create();
    ~SettingMenu() override;
    const char* className() const override { return "SettingMenu"; }

    bool assignMember(const std::string& name, Ref* object) override;
    /// Any key closes the panel once its entrance has ended.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the owner and its ScreenType (3 or 8) and listens for keys.
    void setForwardLayer(Layer* owner, int type);
    /// Keeps the manager and plays "chuxian" (busy until it ends).
    void setAnimationManager(AnimationManager* manager);
    /// Plays the closing "xiaoshi"; at its end the owner gets its reBack and the panel goes.
    void close();
    void doAnimationCompleted();

    bool isBusy() const { return busy_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<Layer> owner_;
    int ownerType_ = -1;
    bool busy_ = false;
    bool closing_ = false;
};

} // namespace qh
