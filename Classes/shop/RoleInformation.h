// The role information dialog in the least form the dialogs rely on: it lies
// over role selection and, when a notice it opened has ended
// (InformationReBack), clears its busy flag and, after a recruit, refreshes
// the selection and removes itself. Recruiting comes with the shop subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SelectRoleAndPet;

class RoleInformation : public ScreenLayer {
public:
    static RoleInformation* create() { return makeAutoreleased<RoleInformation>(); }
    ~RoleInformation() override;
    const char* className() const override { return "RoleInformation"; }

    /// Keeps the selection screen that is called back on close.
    void setForwardLayer(SelectRoleAndPet* owner);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }
    /// Marks that a role was just recruited (the next InformationReBack closes the dialog).
    void setRecruited(bool recruited) { recruited_ = recruited; }
    /// The unlock-conditions view of the role. The least form shows nothing.
    void getRoleAboutInfromationByRoleId(int roleId) {}
    /// The recruit view of the role, with its price. The least form shows nothing.
    void getRoleGetInfromationByRoleId(int roleId) {}
    /// A notice of the dialog has ended.
    bool InformationReBack() override;

    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    RoleInformation() = default;

private:
    WeakRef<SelectRoleAndPet> owner_;
    bool busy_ = false;
    bool recruited_ = false;
};

} // namespace qh
