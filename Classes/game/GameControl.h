// The controller of one game on one gate: built from "guide1.lyti", it owns the
// gate and the role, draws the HUD (clock, coin target, coins and bar, caption,
// prop counts, gem slots, combo, start-of-game talk, cheering pet), ticks
// everything once a frame in a fixed order, throws the hook on a tap, spends
// the bomb, strength and hourglass props, collects the five gems into gem
// mode, pauses through its pause menu and hands the end of the game to its
// settlement. Every overlay of a game blocks it while it is up. The tutorial
// and the challenge game derive from it and differ only in the eight virtual
// operations of the block marked below, kept in that order; their own ticks run
// the base tick's named steps (the protected block) in their own order. The HUD,
// the prop timers, the gem mode and the settlement are its parts.
// Depends on Gate, Role, GameHud, PropTimers, GemMode, GameSettlement, the HUD
// effects, Explode, the shell's Global, Player, MusicControl and ScreenNavigator,
// and engine/scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/game/GateGame.h"
#include "Classes/game/GemMode.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/assets/PicturePreloader.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace qh {

class Explode;
class Explosive;
class Gate;
class GameHud;
class GameSettlement;
class LabelAtlas;
class LastTimeCountEffect;
class LayerColor;
class Menu;
class PropTimers;
class Role;
class ScoreAppendEffect;
class Sensitization;
class Sprite;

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
    static constexpr int kPropCount = GemMode::kPropCount;
    static constexpr int kFirstGem = GemMode::kFirstGem;
    static constexpr int kLastGem = GemMode::kLastGem;
    /// Seconds from the end condition to gameOver.
    static constexpr float kEndDelay = 1.5f;
    /// Depth of the HUD's buttons and effects.
    static constexpr int kHudZ = 999;
    /// Pixels of put-off pictures a frame of play decodes (a quarter of the loading screen's, under a
    /// millisecond), so the pictures a skill or a step shows later are ready by then.
    static constexpr long kPlayPixelBudget = PicturePreloader::kFramePixelBudget / 4;

    static GameControl* create() { return makeAutoreleased<GameControl>(); }
    ~GameControl() override;
    const char* className() const override { return "GameControl"; }
    /// The game on screen is the running game, the one a background event pauses.
    void onEnter() override;
    void onExit() override;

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
    /// Seeds the clock again at a number of seconds left and draws it.
    void restartClock(int seconds);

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
    size_t getCatchCount() const override { return getDynamicTargets().size(); }
    Catch* getCatchAt(size_t i) const override;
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
    /// A Buddha light was spent on this game.
    bool getBuddhaUsed() const { return buddhaUsed_; }
    bool getIsJewel() const { return gems_->isOn(); }
    int getJewelSkillType() const { return gems_->skillType(); }
    void setJewelSkillType(int type) { gems_->setSkillType(type); }
    /// The gem of PropId 9..13 held in this game (0 or 1).
    int getHeldGem(int gemId) const;
    bool getStrengthActive() const;
    bool getHourglassActive() const;
    Explosive* getExplosive() const;
    Gate* getGate() const { return gate_.get(); }
    Role* getRole() const { return role_.get(); }
    /// Times the role's skill was started (finishRoleSkillEffect).
    int getRoleSkillCount() const { return roleSkillCount_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GameControl();

    /// What both pause handlers share: block, move the gem counters into the profile (not in the
    /// tutorial), mark paused, open the pause menu; false (nothing changed) without a pause menu.
    bool openPauseMenu();
    /// The GameLayerType; a variant sets its own before the set-up.
    void setGameLayerType(int type) { type_ = type; }
    /// The role-skill animation is up; keys wait for its end.
    bool isRoleSkillEffectUp() const { return roleSkillEffectUp_; }
    /// The clock's running count in seconds; below -9999 until the clock is seeded.
    float getClockCount() const { return timeCount_; }
    /// The figures the settlement reads, as the tick leaves them at the end of a game.
    void setEndFigures(int lastCoin, int leastCoin, bool buddhaUsed);
    /// Stores the level's "map" value without drawing the caption (a variant draws its own).
    void storeCurrMapId(int mapId) { currMapId_ = mapId; }
    /// Takes the end of the game back: play goes on with the clock seeded again at the seconds.
    void reopenWithClock(int seconds);

    // -- the base tick's steps, in the order doAction runs them, for a variant's own tick
    /// The frame's share of a sixtieth of a second, at most 2, for everything that moves.
    void setTimeRatio(float dt);
    /// The tip, the count-down and the Buddha reward, one a frame; true ends the tick.
    bool runOpeners();
    /// The gate's tip when it has not been shown yet, over the game; true when it opened.
    bool openTip();
    /// While the coin rain runs it alone moves; true when it ran.
    bool tickCoinRain(float dt);
    /// Moving targets against the static targets they touch.
    void intersectCheck();
    /// The role and the gate.
    void tickRoleAndGate(float dt);
    /// The rest in order: combo, coins, explosions, highlights, gems, the end delay, the clock, the props.
    void tickRest(float dt);
    /// The prop buttons' highlights (also stepped while a blocked variant waits).
    void tickPropHighlights(float dt);
    /// A tap of the normal game: fires a gem skill that waits for it, else throws the hook.
    void handleTap();

    // -- what a variant's own set-up, buttons and gem skill share with the base
    /// Starts the gem skill of a JewelSkillType and its announcement over the blocked game.
    void startJewelSkill(int kind);
    /// The running gem skill's JewelSkillStatus; -1 without one.
    int getJewelSkillStatus() const;
    /// Spends one of a prop: sound, profile count, redrawn button count.
    void spendProp(int propId);
    /// The HUD of this game.
    GameHud& hud() const { return *hud_; }
    /// Keeps the level's map values without drawing them.
    void keepMapId(int mapId) { currMapId_ = mapId; }
    void keepSceneId(int sceneId) { currSceneId_ = sceneId; }

private:
    std::unique_ptr<Gate> gate_;
    RefPtr<Role> role_;
    bool buddhaUsed_ = false;
    bool buddhaPending_ = false;
    bool isGameOver_ = false;
    int tipId_ = 0;
    bool firstTickDone_ = false;
    bool roleSkillEffectUp_ = false;
    int leaveTime_ = 0;
    int leastCoin_ = 0;
    int currMapId_ = 0;
    int currSceneId_ = 0;
    bool isTiming_ = true;
    float timeCount_ = -10000;
    int lastCoin_ = -1;
    bool countDownShown_ = false;
    bool isBackGround_ = false;
    bool resumedAfterPause_ = false;
    int type_ = kNormalGame;

    // Set-up and HUD pieces.
    void bindHud();
    void preparePicturesAhead();
    void addStartTalk();
    void goBackToGateList();
    // Tick pieces.
    void doExplode(float dt);
    void doLiuGuang(float dt);
    bool tickEnd(float dt);
    /// The end condition: the clock stops, the role's skill ends, gameOver follows in 1.5 s.
    void endGame();
    void tickClock(float dt);

    std::unique_ptr<GameSettlement> settlement_;
    int gateId_ = 0;
    int roleId_ = 0;
    int roleSkillCount_ = 0;
    std::unique_ptr<GameHud> hud_;
    std::unique_ptr<PropTimers> props_;
    std::unique_ptr<GemMode> gems_;
    std::vector<RefPtr<Explode>> explodes_;
    RefPtr<Sensitization> highlights_[3];
    RefPtr<LastTimeCountEffect> clockPulse_;
    RefPtr<LayerColor> greyLayer_;
    bool scoreFlyFrozen_ = false;
    std::vector<RefPtr<ScoreAppendEffect>> scoreAppendEffects_;
    int shownCombo_ = 0;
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
