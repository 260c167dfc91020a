// The main screen's button panel: every road out of the main screen starts on
// one of its buttons (the world map or the tutorial game, the challenge mode,
// the pet park, the shop, settings, help, three messages to the application
// side, the exit dialog). The main screen adds it above itself when its intro
// ends; it waits for a tap ("dianjijixu") until started, then brings its
// buttons in ("anniuchuxian") and points a spotlight at the pet park while an
// egg is born. Guarded buttons are ignored while a sequence of the panel runs
// or a dialog covers it; a button that leaves the screen acts once. Depends on
// the shell's screen protocol and dialogs.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class MainLayer;
class SpotLightLayer;

class MainAttachLayer : public ScreenLayer {
public:
    /// Design points of the egg spotlight: the hole over the pet park button, the message, the arrow.
    static constexpr Vec2 kSpotHole{706, 414};
    static constexpr Vec2 kSpotMessage{340, 410};
    static constexpr Vec2 kSpotArrow{585, 410};

    static MainAttachLayer* create() { return makeAutoreleased<MainAttachLayer>(); }
    ~MainAttachLayer() override;
    const char* className() const override { return "MainAttachLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;
    /// Clears the play pop-up, takes the back key.
    void onEnter() override;
    /// Watches for the tap that starts the panel once the gift question is settled.
    bool onTouchBegan(Touch& touch) override { return true; }
    void onTouchEnded(Touch& touch) override;
    /// The back key: closes the play pop-up, else opens the exit dialog; handled only when it acts.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the manager and the main screen, plays "dianjijixu" and watches touches.
    void setAnimationManager(AnimationManager* manager, MainLayer* owner);
    /// Brings the buttons in ("anniuchuxian"); busy until it ends.
    void startSelf() override;
    /// Dims the panel (true) behind a dialog: the guarded buttons and the back key rest.
    bool setBackGround(bool dim) override;
    /// A dialog the panel opened has closed.
    bool reBack() override;
    /// The shop opened over the main screen has been left: both show again.
    bool reBackWithVisiable() override;
    /// The egg spotlight has been touched away (or the pet park button pressed through it).
    void spotLighLayerCallBack();
    void doAnimationCompleted() override;

    void onMenuItemPlayClicked(Ref* sender);
    void onMenuItemOffClicked(Ref* sender);
    void onMenuItemStoryClicked(Ref* sender);
    void onMenuItemBattleClicked(Ref* sender);
    void onMenuItemMonsterClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);
    void onMenuItemSetupClicked(Ref* sender);
    void onMenuItemHelpClicked(Ref* sender);
    void onMenuItemMoreClicked(Ref* sender);
    void onMenuItemBackClicked(Ref* sender);
    void onMenuItemAboutClicked(Ref* sender);
    void onMenuItemRankClicked(Ref* sender);
    void onMenuItemMoreGameClicked(Ref* sender);
    void onMenuItemExitClicked(Ref* sender);
    void calJiXuFinish();

    bool isBusy() const { return busy_; }
    bool isDimmed() const { return isBlocked(); }
    bool isPanelStarted() const { return started_; }
    bool isPlayOpen() const { return playOpen_; }
    bool isSpotLightShown() const { return spotLightShown_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    MainAttachLayer();

private:
    /// Ignored while dimmed or busy, and after the panel has asked to leave its screen.
    bool guarded() const { return isBlocked() || busy_ || leaving_; }
    void run(const char* sequence);
    void click() const;
    /// The messages to the application side: they change nothing here, but rest behind a dialog.
    void sendMessage(const char* name);
    void showEggSpotLight();
    /// Leaves the main screen through a loading screen for the screen `build` makes; acts once.
    void leaveFor(int type, const std::function<Layer*(LoadingLayer*)>& build);
    /// Opens an overlay over the dimmed panel.
    void openOverlay(Layer* overlay);

    bool spotLightShown_ = false;
    RefPtr<SpotLightLayer> spotLight_;
    bool busy_ = false;
    bool started_ = false;
    bool playOpen_ = false;
    bool inputEnabled_ = false;
    bool leaving_ = false;
    WeakRef<MainLayer> owner_;
    LayerColor* dimNode_ = nullptr; // a child: the tree keeps it
};

} // namespace qh
