// The shop: four money goods sold through the purchase dialog, four props
// sold for ingots, the player's ingots, and the door into a game. Built with a
// loading screen it is the shop before a game (Start launches the chosen gate,
// Back asks whether to leave for the gate list, or the main screen in the
// challenge mode); built without one it lies over an owner screen, hides Start
// and hands the owner back its screen on Back.
//
// A money goods is refused before the purchase dialog opens when its grant
// could not be kept: a Buddha light while one is already held, a grant that
// would push a prop or the pet food past the count the store keeps. Every
// return to the shop redraws the ingot label, since the screens over it may
// spend or grant ingots. Once the shop is leaving (Start pressed, Back over an
// owner, leaving confirmed) it takes no further press.
// Depends on the shell (screens, dialogs, Player, Global, Prop) and ShopCeil.
#pragma once

#include <string>
#include <vector>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class LabelAtlas;
class LayerColor;
class Menu;
class PromptLayer;
class ShopCeil;
class ShopCeilBase;
class SpotLightLayer;

class Shop : public ScreenLayer {
public:
    /// The PayIds of the money row and the PropIds of the ingot row, in display order.
    static constexpr int kPayRow[] = {6, 4, 8, 9};
    static constexpr int kPropRow[] = {4, 2, 3, 5};
    /// The most of a prop sold for ingots that one may hold before the shop refuses to sell more.
    static constexpr int kPropFull = 99;
    /// Seconds from Start to the game.
    static constexpr float kStartDelay = 1.0f;

    static Shop* create() { return makeAutoreleased<Shop>(); }
    ~Shop() override;
    const char* className() const override { return "Shop"; }
    /// Starts the next game by replacing the scene: the challenge game in the challenge mode, else
    /// the selected gate's story episode when it is due, else the game; saves "lastmapid".
    static void launchGame();

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;

    /// With none (an overlay shop) the Start control is hidden.
    void setLoadingLayer(LoadingLayer* loading) override;
    /// Keeps the owner and its ScreenType; hides the role button over the pause menu and node 88
    /// of the role group before a challenge game.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Keeps the manager, hides node 89 of the role group and listens for the ends of sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Hides the shop, blocks it and builds its rows; the key listener and the frame step start.
    void onEnter() override;
    /// Shows the shop and plays "chuxian" (the cells stay off until it ends).
    void startSelf() override;
    void doAnimationCompleted() override;
    bool onKeyReleased(KeyCode key) override;

    // -- returns of the dialogs over the shop
    /// Shows or hides the dim layer and blocks or unblocks; unblocking redraws the ingot label.
    bool setBackGround(bool on) override;
    /// A prompt or notice over the detail panel is up (true) or gone; gone after a money goods also
    /// clears the choice.
    bool setBackGround2(bool on) override;
    /// Undims, enables every cell and forgets the chosen goods; no dialog is up any more.
    bool clearPropInformation() override;
    /// The answer to the leave question: true leaves for the gate list (the main screen in the
    /// challenge mode) through a loading screen.
    bool reBackBackClicked(bool leave) override;
    /// Role selection (19) has closed: the choice is cleared and the buttons show again.
    bool reBack(int type, bool refresh) override;

    // -- what the cells call
    /// Chooses a goods (ignored while blocked); for an ingot goods builds the detail panel.
    void setPropInformation(int id, ShopCeilBase* cell, bool isPay);
    /// A money goods was chosen: refused by a prompt or notice, or offered by the purchase dialog.
    void onMenuItemPayButtonClicked();
    /// An ingot goods was chosen: the detail panel comes out.
    void onMenuItemButtonClicked();
    Menu* getPageMenu() const { return pageMenu_.get(); }
    /// Locks (true) or unlocks the cells for a running sequence, unless a goods is chosen.
    void setIsDoaction(bool on);
    /// Redraws the ingot label from the profile.
    void setIngotNum();

    // -- buttons
    void onMenuItemBackClicked(Ref* sender);
    void onMenuItemPlayClicked(Ref* sender);
    void onMenuItemPlusClicked(Ref* sender);
    void onMenuItemPersonClicked(Ref* sender);
    void onMenuItemOffClicked(Ref* sender);
    void onMenuItemBuyClicked(Ref* sender);

    /// The purchase dialog's answers.
    void onMenuItemPaySuccess();
    void onMenuItemPayFailed();
    /// The new-role spotlight has been touched.
    void spotLighLayerCallBack();
    /// The frame step: the launch delay after Start.
    void doAction(float dt);

    bool isBusy() const { return isDoaction_; }
    bool isBlocked2() const { return isPrompting_; }
    bool isLeaving() const { return leaving_; }
    bool isSpotLight() const { return isSpotLight_; }
    int getSelectId() const { return selectId_; }
    int getOwnerType() const { return forward_.type; }
    /// The two rows of cells, in display order.
    const std::vector<RefPtr<ShopCeil>>& getPayCeils() const { return payCeils_; }
    const std::vector<RefPtr<ShopCeil>>& getPropCeils() const { return propCeils_; }
    /// The ingot label and the detail panel's copies of the counts; null before they exist.
    LabelAtlas* getIngotLabel() const { return ingotLabel_.get(); }
    LabelAtlas* getInfoNum() const { return infoNum_.get(); }
    LabelAtlas* getInfoIngot() const { return infoIngot_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Shop();

private:
    bool isOverlay() const;
    Node* child(int tag) const;
    Node* nodeAt(std::initializer_list<int> tags) const;
    void buildRow(std::vector<RefPtr<ShopCeil>>& row, const int (&ids)[4], bool isPay, float y);
    void setCeilsEnabled(bool enabled);
    void forgetChoice();
    void rebuildInfoCounts();
    void removeInfoNode(RefPtr<Node>& node);
    void removeInfoNode(RefPtr<LabelAtlas>& node);
    void notice(int type, int subType);
    void prompt(void (*kind)(PromptLayer&));
    bool refusePayGoods(int payId);
    void showSpotLight();
    void runSequence(const char* name);

    ForwardLink forward_;
    bool isPrompting_ = false;
    bool isDoaction_ = false;
    bool isCeilFree_ = true;
    int selectId_ = -1;
    ShopCeilBase* selectCeil_ = nullptr;
    bool isBuy_ = false;
    float startTime_ = -1.0f;
    bool isSpotLight_ = false;
    bool leaving_ = false;
    bool built_ = false;
    // Kept apart from the loading screen, which is gone once it has started the shop.
    bool preGame_ = false;
    WeakRef<SpotLightLayer> spotLightLayer_;
    RefPtr<LayerColor> backGroundLayer_;
    std::vector<RefPtr<ShopCeil>> payCeils_;
    std::vector<RefPtr<ShopCeil>> propCeils_;
    RefPtr<Menu> pageMenu_;
    RefPtr<LabelAtlas> ingotLabel_;
    RefPtr<Node> infoImage_;
    RefPtr<Node> infoText_;
    RefPtr<LabelAtlas> infoPrice_;
    RefPtr<LabelAtlas> infoNum_;
    RefPtr<LabelAtlas> infoIngot_;
};

} // namespace qh
