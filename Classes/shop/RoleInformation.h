// The role information dialog in the least form the dialogs rely on: it lies
// over role selection and, when a notice it opened has ended
// (InformationReBack), clears its busy flag and, after a recruit, refreshes
// the selection and removes itself. Recruiting comes with the shop subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class SelectRoleAndPet;

class RoleInformation : public Layer, public LayoutOwner {
public:
    static RoleInformation* create();
    ~RoleInformation() override;
    const char* className() const override { return "RoleInformation"; }

    bool assignMember(const std::string& name, Ref* object) override;

    /// Keeps the selection screen that is called back on close.
    void setForwardLayer(SelectRoleAndPet* owner);
    void setAnimationManager(AnimationManager* manager);
    /// Marks that a role was just recruited (the next InformationReBack closes the dialog).
    void setRecruited(bool recruited) { recruited_ = recruited; }
    /// A notice of the dialog has ended.
    void InformationReBack();
    void doAnimationCompleted() {}

    bool isBusy() const { return busy_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<SelectRoleAndPet> owner_;
    bool busy_ = false;
    bool recruited_ = false;
};

} // namespace qh
