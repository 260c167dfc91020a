// The exit dialog in the least form the shell relies on: it opens with
// "chuxian" over the main screen and any key (once the entrance has ended)
// continues the game by closing it. Leaving the game comes with the front-end
// subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class MainLayer;

class ExitLayer : public Layer, public LayoutOwner {
public:
    static ExitLayer* create();
    ~ExitLayer() override;
    const char* className() const override { return "ExitLayer"; }

    bool assignMember(const std::string& name, Ref* object) override;
    /// Any key continues the game: the dialog closes.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the main screen and listens for keys.
    void setForwardLayer(MainLayer* owner);
    /// Keeps the manager and plays "chuxian" (busy until it ends).
    void setAnimationManager(AnimationManager* manager);
    void doAnimationCompleted() { busy_ = false; }

    bool isBusy() const { return busy_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<MainLayer> owner_;
    bool busy_ = false;
};

} // namespace qh
