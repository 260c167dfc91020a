// The daily gift in the least form the dialogs rely on: it keeps the main
// screen, and when a notice it opened has ended (tempPromptReBack) or the back
// key is let go it plays its closing "xiaoshi1" and removes itself at the end.
// The daily check and the gifts come with the front-end subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class MainLayer;

class RegisterLayer : public Layer, public LayoutOwner {
public:
    static RegisterLayer* create();
    ~RegisterLayer() override;
    const char* className() const override { return "RegisterLayer"; }

    bool assignMember(const std::string& name, Ref* object) override;
    /// The back key closes the gift panel.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the main screen and enables the back key.
    void setForwardLayer(MainLayer* owner);
    void setAnimationManager(AnimationManager* manager);
    /// A notice of the gift has ended: plays the closing "xiaoshi1".
    void tempPromptReBack();
    void doAnimationCompleted();

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<MainLayer> owner_;
};

} // namespace qh
