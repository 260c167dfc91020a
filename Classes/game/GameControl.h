// The controller of one game on one gate: built from "guide1.lyti", it owns the
// gate and the role, draws the HUD (clock, coin target, coins and bar, caption,
// prop counts, gem slots, combo, start-of-game talk, cheering pet), ticks
// everything once a frame in a fixed order, throws the hook on a tap, spends
// the bomb, strength and hourglass props, collects the five gems into gem
// mode, pauses through its pause menu and hands the end of the game to its
// settlement. Every overlay of a game blocks it while it is up. The tutorial
// and the challenge game derive from it and differ only in the eight virtual
// operations of the block marked below, kept in that order.
// Depends on Gate, Role, GameHud, the HUD effects, Explode, Explosive, the shell's
// Global, Player, MusicControl and QuarryhookScene, and engine/scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/game/GateGame.h"
#include "Classes/hook/JewelSkillHolder.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace qh {

class Explode;
class Explosive;
class Gate;
class GameHud;
class GameSettlement;
class JewelAttachEffect;
class LabelAtlas;
class LastTimeCountEffect;
class LayerColor;
class Menu;
class PowerBuff;
class Role;
class ScoreAppendEffect;
class Sensitization;
class Sprite;
class TimeAttachEffect;

class GameControl : public ScreenLayer, public GateGame {
public:
    /// GameLayerType: normal, tutorial and challenge game.
    static constexpr int kNormalGame = 1;
    static constexpr int kTutorialGame = 2;
    static constexpr int kChallengeGame = 3;
    /// Layout tags: clock anchor, coin bar, caption anchor, the three prop menus, the gem-purchase menu.
    static constexpr int kClockTag = 1;
    static constexpr int kCoinBarTag = 2;
    static constexpr int kCaptionTag = 3;
    static constexpr int kBombMenuTag = 5;
    static constexpr int kStrengthMenuTag = 6;
    static constexpr int kHourglassMenuTag = 7;
    static constexpr int kGemMenuTag = 999;
    /// Tag of the count label on a prop menu.
    static constexpr int kPropCountTag = 10086;
    /// Props spent and gems held in a game (PropId).
    static constexpr int kPropCount = 14;
    static constexpr int kFirstGem = 9;
    static constexpr int kLastGem = 13;
    /// Seconds from the end condition to gameOver.
    static constexpr float kEndDelay = 1.5f;
    /// Seconds a strength potion or an hourglass timer runs.
    static constexpr float kPropTime = 15.0f;

    static GameControl* create() { return makeAutoreleased<GameControl>(); }
    ~GameControl() override;
    const char* className() const override { return "GameControl"; }

    /// A tap throws the hook, or fires a gem skill that waits for it.
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    /// Any key pauses, except while the role-skill animation is up; handled keys stop there.
    bool onKeyReleased(KeyCode key) override;
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;

    // -- the eight operations the tutorial and the challenge game override, in this order.
    /// Blocks with the grey layer (black, alpha 200) over the running scene, or lifts it.
    bool setBackGround(bool blocked) override;
    /// The frame tick; dt in seconds.
    virtual void doAction(float dt);
    /// Stores the level's "map" value and draws the caption's map number.
    void setCurrMapId(int mapId) override;
    /// Stores the gate's number within its map and draws it in the caption.
    void setCurrSceneId(int sceneId) override;
    /// The role-skill animation has ended: the role's skill starts.
    virtual void finishRoleSkillEffect();
    /// Chooses and starts a gem skill.
    virtual void doJewelSkill();
    /// The end-of-game chain, entered again after each prompt it opens.
    virtual void gameOver();
    /// Advances the coin fly-ins and redraws the coins when they change.
    virtual void scoreAppend(float dt);
    // -- end of the eight.

    /// Keeps the manager.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManager(manager); }
    /// Sets up the game; behind a loading screen it waits blocked and reports, otherwise it starts.
    /// A gate that cannot be loaded is logged and the game goes back to the gate list.
    void setGameControl(int gateId, int roleId);
    /// Shows the game, unblocks it without the grey layer and runs "zc".
    void startSelf() override;

    /// Blocks or unblocks without the grey layer.
    void setBackGroundWithOutGreyLayer(bool blocked);
    /// Shows or hides (and freezes) the gem and coin fly-ins and the combo display.
    void setLiZiTeXiaoVisible(bool visible);

    // -- buttons
    void onMenuItemProp1Clicked(Ref* sender);
    void onMenuItemProp2Clicked(Ref* sender);
    void onMenuItemProp3Clicked(Ref* sender);
    void onMenuItemSkillClicked(Ref* sender);
    void onMenuItemGemClicked(Ref* sender);
    /// Opens the pause menu; ignored while the game is over or blocked. Sender may be none.
    virtual void onMenuItemPauseClicked(Ref* sender);
    /// The normal, tutorial and challenge games pause; the tutorial through its own pause handler.
    bool pauseForBackground() override;

    /// The gem announcement has ended: the five gems are spent unless the skill was bought.
    void finishJewelSkillEffect();
    /// The lottery has closed: the results screen opens as won.
    void finishDraw();
    /// The gem-skill purchase's outcomes.
    void payJewelSuccess();
    void payJewelFailed();

    // -- props: kind 1 bomb, 2 strength potion, 3 hourglass
    void doSkills(int kind);
    void releaseSkills(int kind);
    /// A new bomb at the hook's catch becomes the one in flight and is added to the layer.
    void addExplosive(Hanger* hook) override;

    // -- HUD
    /// Sets and draws the seconds left.
    void setLeaveTime(int seconds) override;
    /// Sets and draws the coin target; the first call of a normal game may spend a Buddha light.
    void setLeastCoin(int coins) override;
    void setTipId(int tipId) override { tipId_ = tipId; }
    /// Draws the coins last counted and the progress bar.
    void setGetCoinLabel();
    /// Where coin fly-ins end.
    Vec2 getGetCoinLabelPosition() const;
    /// A new count label for a prop button (at most 99 shown).
    LabelAtlas* getPropNumLable(int propId) const;
    /// Shows a gem (9..13) in its slot with a sparkle.
    void addJewelBomb(int gemId);
    /// The combo display, checked every frame.
    void checkContinueCount(float dt);
    void setContinueCount(int count);
    /// The start-of-game talk of a WordsId; false when it has none.
    bool doWordsById(int wordsId);

    // -- what the hook, the targets and the roles call (HookGame, GateGame)
    const std::vector<RefPtr<Target>>& getTargets() const override;
    const std::vector<RefPtr<DynamicTarget>>& getDynamicTargets() const override;
    void addExplode(int type, double x, double y) override;
    /// Lights (or dims) a button's highlight: 0 bomb, 1 strength, 2 hourglass.
    void setLiuGuangVisiable(int button, bool visible) override;
    int getMinUnhavingJewelId() const override;
    void setRoleStatus(int status) override;
    Node* getGameLayer() const override { return const_cast<GameControl*>(this); }
    int getCurrMapId() const override { return currMapId_; }
    bool hasFrames() const override;
    void setIsFrameMoving(bool moving) override;
    void setIsDynamicTargetMoving(bool moving) override;
    /// The princess hides what stands near her through the gate.
    bool addHideTarget(Target* target) override;
    bool addHideDynamicTarget(DynamicTarget* mover) override;
    void setIsTiming(bool timing) override { isTiming_ = timing; }
    /// Forwards to Global::setValueTimes.
    void setValueTimes(int targetType, int times);
    /// Gem mode on or off; on also waits for the tap that fires the skill.
    void setIsJewel(bool on);

    // -- queries
    /// The GameLayerType: 1 normal, 2 tutorial, 3 challenge.
    int getType() const override { return type_; }
    int getGameLayerType() const { return type_; }
    bool isBackGround() const { return isBackGround_; }
    bool getIsGameOver() const { return isGameOver_; }
    int getGateId() const { return gateId_; }
    int getRoleId() const { return roleId_; }
    int getLeastCoin() const { return leastCoin_; }
    int getCurrSceneId() const { return currSceneId_; }
    int getLeaveTime() const { return leaveTime_; }
    int getLastCoin() const { return lastCoin_; }
    /// The settlement's figures of the finished game (0 before it).
    int getCoinNum() const;
    int getIngotNum() const;
    int getStarNum() const;
    /// The next gate is a hidden gate whose opening is to be tested at the end.
    bool getHiddenGateCheckPending() const { return hiddenGateCheckPending_; }
    /// A Buddha light was spent on this game.
    bool getBuddhaUsed() const { return buddhaUsed_; }
    bool getIsJewel() const { return isJewel_; }
    int getJewelSkillType() const { return jewelSkillType_; }
    void setJewelSkillType(int type) { jewelSkillType_ = type; }
    /// The gem of PropId 9..13 held in this game (0 or 1).
    int getHeldGem(int gemId) const;
    bool getStrengthActive() const { return strengthActive_; }
    bool getHourglassActive() const { return hourglassActive_; }
    Explosive* getExplosive() const { return explosive_.get(); }
    Gate* getGate() const { return gate_.get(); }
    Role* getRole() const { return role_.get(); }
    /// Times the role's skill was started (finishRoleSkillEffect).
    int getRoleSkillCount() const { return roleSkillCount_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    friend class GameSettlement;
    GameControl();

    /// What both pause handlers share: block, move the gem counters into the profile (not in the
    /// tutorial), mark paused, open the pause menu; false (nothing changed) without a pause menu.
    bool openPauseMenu();

    std::unique_ptr<Gate> gate_;
    RefPtr<Role> role_;
    int jewelSkillType_ = -1;
    /// The running gem skill of jewelSkillType_.
    JewelSkillHolder jewelSkill_;
    bool jewelSkillBought_ = false;
    bool buddhaUsed_ = false;
    bool buddhaPending_ = false;
    bool isGameOver_ = false;
    int tipId_ = 0;
    bool hiddenGateCheckPending_ = false;
    bool firstTickDone_ = false;
    bool roleSkillEffectUp_ = false;
    int leaveTime_ = 0;
    int leastCoin_ = 0;
    int currMapId_ = 0;
    int currSceneId_ = 0;
    bool isTiming_ = true;
    bool isJewel_ = false;
    float timeCount_ = -10000;
    int lastCoin_ = -1;
    bool countDownShown_ = false;
    int heldGems_[kPropCount] = {};
    bool isBackGround_ = false;
    bool jewelWaitingTap_ = false;
    bool strengthActive_ = false;
    float strengthTime_ = 0;
    bool hourglassActive_ = false;
    float hourglassTime_ = 0;
    bool resumedAfterPause_ = false;
    int type_ = kNormalGame;

private:
    // Set-up and HUD pieces.
    void bindHud();
    void addStartTalk();
    void goBackToGateList();
    // Tick pieces.
    bool runOpeners();
    void intersectCheck();
    void doExplode(float dt);
    void doLiuGuang(float dt);
    void tickGems(float dt);
    bool tickEnd(float dt);
    /// The end condition: the clock stops, the role's skill ends, gameOver follows in 1.5 s.
    void endGame();
    void tickClock(float dt);
    void tickProps(float dt);
    void checkJewelSkill(float dt);
    void updateJewelSkill(float dt);
    /// Spends one of a prop: sound, profile count, redrawn button count.
    void spendProp(int propId);
    void playEffect(int soundId) const;

    std::unique_ptr<GameSettlement> settlement_;
    int gateId_ = 0;
    int roleId_ = 0;
    int roleSkillCount_ = 0;
    std::unique_ptr<GameHud> hud_;
    std::vector<RefPtr<Explode>> explodes_;
    RefPtr<Sensitization> highlights_[3];
    RefPtr<PowerBuff> powerBuff_;
    RefPtr<LastTimeCountEffect> clockPulse_;
    RefPtr<LayerColor> greyLayer_;
    RefPtr<Explosive> explosive_;
    bool jewelFlyFrozen_ = false;
    std::vector<RefPtr<JewelAttachEffect>> jewelAttachEffects_;
    bool scoreFlyFrozen_ = false;
    std::vector<RefPtr<ScoreAppendEffect>> scoreAppendEffects_;
    int shownCombo_ = 0;
    std::vector<RefPtr<TimeAttachEffect>> timeAttachEffects_;
    bool gateMissing_ = false;
    bool goneBack_ = false;

    // -- the gate's own coin target, which the Buddha reward records before it halves the target:
    // a rewarded game's stars are counted against it, not against twice the half (odd targets).
public:
    /// Stored by the Buddha reward.
    void setGateLeastCoin(int coins) { gateLeastCoin_ = coins; }
    /// The target the gate set: the stored one, or the coin target when no reward has run.
    int getGateLeastCoin() const { return gateLeastCoin_ >= 0 ? gateLeastCoin_ : leastCoin_; }

private:
    int gateLeastCoin_ = -1;
};

} // namespace qh
