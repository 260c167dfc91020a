// The role dialog a selection screen opens over itself for its centre role
// when that role is not owned: the unlock conditions of a locked role
// ("jiesuo", whose buttons are "OnUnlock" and "OnOff") or the recruit view
// with the role's price in ingots ("zhaomu", with "OnBuy" and "OnOff").
// "OnBuy" recruits the role when the ingots cover its price; a notice says
// bought or too few ingots, and while it plays the dialog takes no press.
//
// The owner is any screen that answers reBack(int, bool): role and pet
// selection or the combined role-and-prop screen. It dims itself, adds the
// dialog and calls one view operation with the RoleId of its centre card; the
// dialog calls reBack(0, false) when it is closed (it undims) and
// reBack(0, true) after a recruit (the centre role is owned now and the ingots
// have dropped), and then removes itself.
// Depends on the shell (screens, notices, Player, Global).
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class RoleInformation : public ScreenLayer {
public:
    /// The tag of the node that receives the pictures of both views.
    static constexpr int kPicturesTag = 1;

    static RoleInformation* create() { return makeAutoreleased<RoleInformation>(); }
    ~RoleInformation() override;
    const char* className() const override { return "RoleInformation"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// The dialog claims every touch: nothing under it takes a tap while it is up.
    bool onTouchBegan(Touch& touch) override { return true; }

    /// Keeps the screen told when the dialog closes (see above).
    void setForwardLayer(ScreenLayer* owner);
    /// Keeps the manager; the ends of its sequences change nothing.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManager(manager); }

    /// The unlock-conditions view of a RoleId: its condition and, for roles 2 and 3, the star total.
    void getRoleAboutInfromationByRoleId(int roleId);
    /// The recruit view of a RoleId: its price in ingots, when it has one.
    void getRoleGetInfromationByRoleId(int roleId);
    /// The notice of the last "OnBuy" has ended: after a recruit the dialog closes.
    bool InformationReBack() override;

    void onMenuItemBuyClicked(Ref* sender);
    /// "OnOff" and "OnUnlock": the dialog closes and the owner undims.
    void onMenuItemOffClicked(Ref* sender);
    void onMenuItemUnlockClicked(Ref* sender) { onMenuItemOffClicked(sender); }

    int getRoleId() const { return roleId_; }
    /// True while a notice of the dialog plays, and once it is closing.
    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    RoleInformation();

private:
    void showView(const char* sequence, int roleId);
    void addPicture(Node* picture, float x, float y);
    void notice(int kind);
    void close(bool recruited);

    WeakRef<ScreenLayer> owner_;
    int roleId_ = -1;
    bool busy_ = false;
    bool recruited_ = false;
};

} // namespace qh
