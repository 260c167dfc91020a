// The controller of one game on one gate, in the least form the shell and the
// dialogs rely on: built from "guide1.lyti", set up with a gate and a role,
// started by the loading screen's hand-over or by itself, blocked and
// unblocked by every overlay, paused through its pause menu (its pause button,
// any key, or the application going to the background) and told when the
// lottery, the role-skill animation or the gem announcement ends. The hook,
// the gate and the clock come with the game-control subsystem.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl : public ScreenLayer {
public:
    /// GameLayerType: normal, tutorial and challenge game.
    static constexpr int kNormalGame = 1;
    static constexpr int kTutorialGame = 2;
    static constexpr int kChallengeGame = 3;

    static GameControl* create() { return makeAutoreleased<GameControl>(); }
    ~GameControl() override;
    const char* className() const override { return "GameControl"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Any key pauses, except while the role-skill animation is up; handled keys stop there.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the manager.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManager(manager); }
    /// Sets up the game; behind a loading screen it waits blocked and reports, otherwise it starts.
    void setGameControl(int gateId, int roleId);
    /// Shows the game, unblocks it without the grey layer and runs "zc".
    void startSelf() override;

    /// Blocks with the grey layer (black, alpha 200) over the running scene, or lifts it.
    bool setBackGround(bool blocked) override;
    /// Blocks or unblocks without the grey layer.
    void setBackGroundWithOutGreyLayer(bool blocked);
    /// Opens the pause menu; ignored while the game is over or blocked. Sender may be none.
    virtual void onMenuItemPauseClicked(Ref* sender);
    /// The role-skill animation has ended.
    virtual void finishRoleSkillEffect();
    /// The gem announcement has ended.
    void finishJewelSkillEffect();
    /// The lottery has closed: the results screen opens as won.
    void finishDraw();
    /// The gem-skill purchase's outcomes.
    void payJewelSuccess();
    void payJewelFailed();

    /// The GameLayerType: 1 normal, 2 tutorial, 3 challenge.
    int getType() const { return type_; }
    int getGameLayerType() const { return type_; }
    bool isBackGround() const { return isBackGround_; }
    bool getIsGameOver() const { return isGameOver_; }
    int getGateId() const { return gateId_; }
    int getRoleId() const { return roleId_; }
    int getLeastCoin() const { return leastCoin_; }
    void setLeastCoin(int coins) { leastCoin_ = coins; }
    int getCurrMapId() const { return currMapId_; }
    int getCurrSceneId() const { return currSceneId_; }
    /// Times the role's skill was started (finishRoleSkillEffect).
    int getRoleSkillCount() const { return roleSkillCount_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GameControl();

    /// What both pause handlers share: block, mark paused in the profile, open the pause menu;
    /// false (nothing changed) when the pause menu cannot be built.
    bool openPauseMenu();

    int type_ = kNormalGame;
    bool isBackGround_ = false;
    bool isGameOver_ = false;
    bool roleSkillEffectUp_ = false;
    bool resumedAfterPause_ = false;

private:
    RefPtr<LayerColor> greyLayer_;
    int gateId_ = 0;
    int roleId_ = 0;
    int leastCoin_ = 0;
    int currMapId_ = 0;
    int currSceneId_ = 0;
    int roleSkillCount_ = 0;

    // -- the gate's own coin target, which the Buddha reward records before it halves the target:
    // a rewarded game's stars are counted against it, not against twice the half (odd targets).
public:
    /// Stored by the Buddha reward; 0 when no reward has run.
    void setGateLeastCoin(int coins) { gateLeastCoin_ = coins; }
    int getGateLeastCoin() const { return gateLeastCoin_; }

private:
    int gateLeastCoin_ = 0;
};

} // namespace qh
