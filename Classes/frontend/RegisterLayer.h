// The daily gift in the least form the dialogs rely on: it keeps the main
// screen, and when a notice it opened has ended (tempPromptReBack) or the back
// key is let go it plays its closing "xiaoshi1" and removes itself at the end.
// The daily check and the gifts come with the front-end subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class MainLayer;

class RegisterLayer : public ScreenLayer {
public:
    static RegisterLayer* create() { return makeAutoreleased<RegisterLayer>(); }
    ~RegisterLayer() override;
    const char* className() const override { return "RegisterLayer"; }

    /// The back key closes the gift panel.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the main screen and enables the back key.
    void setForwardLayer(MainLayer* owner);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }
    /// A notice of the gift has ended: plays the closing "xiaoshi1".
    bool tempPromptReBack() override;
    void doAnimationCompleted() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    RegisterLayer() = default;

private:
    WeakRef<MainLayer> owner_;
};

} // namespace qh
