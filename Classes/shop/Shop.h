// The shop in the least form the shell and the dialogs rely on. Before a game
// it arrives through a loading screen (ScreenType 14) and starts with
// "chuxian"; as an overlay (no loading screen) it shows at once over its owner
// and its "OnBack" gives the owner back its screen (pause menu 8, results
// screen 15). It takes the returns of its prompts and notices. The goods and
// the start of the game come with the shop subsystem.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class Shop : public ScreenLayer {
public:
    static Shop* create() { return makeAutoreleased<Shop>(); }
    ~Shop() override;
    const char* className() const override { return "Shop"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;

    /// With none the shop shows at once and node 1 of its menu (tag 999 under child 1) is hidden.
    void setLoadingLayer(LoadingLayer* loading) override;
    /// Keeps the owner and its ScreenType (0, 3, 6, 8, 15, 16 or 17) for the back button.
    void setForwardLayer(ScreenLayer* owner, int type) { forward_ = {owner, type}; }
    /// Keeps the manager and hides node 89 of its panel (tag 998 under child 2).
    void setAnimationManager(AnimationManager* manager);
    /// Shows the shop and plays "chuxian" (goods off until it ends).
    void startSelf() override;
    /// Lifts the shop's blocking; with true leaves for the gate list through a loading screen.
    bool reBackBackClicked(bool leave) override;
    /// Lifts the blocking and forgets the chosen goods.
    bool clearPropInformation() override;
    /// The second blocking flag (goods clicks ignored while set).
    bool setBackGround2(bool on) override {
        blocked2_ = on;
        return true;
    }
    /// The back button: to the owner by its type, or out of the shop before a game.
    void onMenuItemBackClicked(Ref* sender);
    void doAnimationCompleted() override;

    bool isBlocked2() const { return blocked2_; }
    bool isBusy() const { return busy_; }
    int getOwnerType() const { return forward_.type; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Shop();

private:
    ForwardLink forward_;
    bool blocked2_ = false;
    bool busy_ = true;
};

} // namespace qh
