// The exit dialog over the main screen: "OnExit" ends the program once its
// closing has played; "OnContinue", or any key let go, closes it and gives the
// main screen back. Both buttons and the key rest while one of its sequences
// runs. Depends on the shell's screen protocol.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {


class ExitLayer : public ScreenLayer {
public:
    static ExitLayer* create() { return makeAutoreleased<ExitLayer>(); }
    ~ExitLayer() override;
    const char* className() const override { return "ExitLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Any key acts as "OnContinue"; the dialog takes every key while it is up.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the main screen and listens for keys.
    void setForwardLayer(ScreenLayer* owner);
    /// Keeps the manager and plays "chuxian" (busy until it ends).
    void setAnimationManager(AnimationManager* manager);
    void onMenuItemExitClicked(Ref* sender);
    void onMenuItemContinueClicked(Ref* sender);
    void doAnimationCompleted() override;

    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ExitLayer() = default;

private:
    void close(bool exit);

    WeakRef<ScreenLayer> owner_;
    bool busy_ = false;
    bool exitChosen_ = false;
    bool closed_ = false;
};

} // namespace qh
