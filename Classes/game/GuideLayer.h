// The tutorial game: a GameControl of GameLayerType 2 that plays one stage
// (GuideId 1..7) on its tutorial gate with a fixed role. It shows only the
// controls the stage has reached, stops the game at each step to explain it
// (GameAttach's dialogs, the Finger, a SpotLightLayer around the button to
// press), pays each stage's award once, and at its end starts the next stage
// by replacing the scene; after stage 7 it clears "GuideFirst" and opens the
// world map. Its tick runs its steps and then the base tick's named steps.
// Depends on GameControl, GameAttach, Finger, Gate, the hook's Role, Hanger and
// Target, the shell's Global, Player, PromptLayer, SpotLightLayer and
// SaveBatch, and engine/scene.
#pragma once

#include <vector>

#include "Classes/game/GameControl.h"

namespace qh {

class Finger;
class SpotLightLayer;
class Target;

class GuideLayer : public GameControl {
public:
    /// The stages of the tutorial.
    static constexpr int kFirstStage = 1;
    static constexpr int kLastStage = 7;
    /// Tags in menu 999 of the tutorial's copies of the prop buttons, the skill and the gem button.
    static constexpr int kSkillItemTag = 8;
    static constexpr int kGemItemTag = 9;
    /// Depth of the finger and the spotlight.
    static constexpr int kStepZ = 1998;
    /// fingerState: none, a tap that throws, the spotlit button, a tap that fires the gem skill.
    static constexpr int kNoFinger = 0;
    static constexpr int kThrowTap = 1;
    static constexpr int kButtonPress = 2;
    static constexpr int kGemTap = 3;

    static GuideLayer* create() { return makeAutoreleased<GuideLayer>(); }
    ~GuideLayer() override;
    const char* className() const override { return "GuideLayer"; }

    /// Sets up the tutorial stage; reports to its loading screen or starts itself.
    void setGuideLayer(int stage);
    /// The stage being played (as set up).
    int getGuideStage() const { return stage_; }
    /// The stage being taught: the stage, except in stage 5, which steps it through 1, 2, 3, 4, 3.
    int getTaughtStage() const { return guideStage_; }

    // -- the gate's step targets (tutorial gates only)
    void setStepNum(int step) override;
    void addStepTarget(Target* target) override;
    size_t getStepTargetCount() const { return stepTargets_.size(); }

    /// Stores the step counter; in stage 5 it also moves to the step's lesson.
    void setCheckStep(int step);
    int getCheckStep() const { return checkStep_; }

    // -- the overrides of the eight
    bool setBackGround(bool blocked) override;
    void doAction(float dt) override;
    void setCurrMapId(int mapId) override;
    void setCurrSceneId(int sceneId) override;
    void doJewelSkill() override;
    void gameOver() override;

    /// The step check: 1 when a step fired in this tick, else 0 (after the collision check).
    int myIntersectCheck();
    /// Grants the award of the stage being taught (prop counts saved at once).
    void getAward();

    // -- input
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    /// Any key pauses through the normal game's pause, which also sends the "pause" message.
    bool onKeyReleased(KeyCode key) override;
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    void onMenuItemProp1Clicked(Ref* sender);
    void onMenuItemProp2Clicked(Ref* sender);
    void onMenuItemProp3Clicked(Ref* sender);
    void onMenuItemSkillClicked(Ref* sender);
    /// The tutorial's pause, also used when the application goes to the background: no message.
    void onMenuItemPauseClicked(Ref* sender) override;

    // -- what the tutorial's dialogs (GameAttach) report when they are closed
    /// The step's explanation dialog has been read.
    void setStepExplained(bool explained) { stepExplained_ = explained; }
    bool getStepExplained() const { return stepExplained_; }
    /// An instruction dialog is on screen.
    void setDialogOpen(bool open) { dialogOpen_ = open; }
    bool getDialogOpen() const { return dialogOpen_; }

    // -- queries
    int getFingerState() const { return fingerState_; }
    Finger* getFinger() const { return finger_.get(); }
    SpotLightLayer* getSpotLight() const { return spotLight_.get(); }
    bool getAimCheckOn() const { return aimCheckOn_; }
    /// The next use of the prop taught in a stage (2 strength, 3 bomb, 4 hourglass) is free.
    bool getFreePropUse(int stage) const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GuideLayer();

private:
    struct Stage;
    static const Stage& stageOf(int stage);

    // Set-up.
    void putStepPicturesAhead() const;
    void changeStageGems();
    void hideByStage();
    void setPropSetVisible(int propId, bool visible);
    void setSkillVisible(bool visible);
    void setGemButtonVisible(bool visible);
    void setFreePropUse(int stage, bool free);
    // Steps.
    bool fireStep();
    bool fireAimStep(int state);
    bool targetInAim() const;
    void startButtonStep();
    void startSkillStep();
    void showGemStep();
    void openDialog(int part);
    void openInstruction();
    void showFinger(float x, float y);
    void hideFinger();
    void openSpotLight(int button);
    void removeSpotLight();
    /// The press of the spotlit button of the lesson, if it is the one awaited; true ends the press.
    bool takeSpotlitPress(int lesson);
    /// Whether the stage's award is still to be taken; a stage outside 1..7 has none.
    bool awardOpen(int stage) const;
    void openAwardPrompt();
    /// Marks the award taken and grants it, in one store batch.
    void takeAward();
    void myGameOver();
    bool useFreeProp(int stage, int kind);

    int stage_ = 0;
    bool stepExplained_ = false;
    bool dialogOpen_ = false;
    bool ignoreNextTap_ = false;
    int stepNum_ = 0;
    int checkStep_ = -1;
    bool awardPending_ = false;
    std::vector<RefPtr<Target>> stepTargets_;
    bool winPending_ = false;
    int guideStage_ = 0;
    RefPtr<Finger> finger_;
    int fingerState_ = kNoFinger;
    bool aimCheckOn_ = false;
    bool buttonDone_ = false;
    RefPtr<SpotLightLayer> spotLight_;
    int targetsAtStart_ = 0;
    bool freePropUse_[kLastStage] = {};
    /// Taps count once the first explanation has been read (stages 6 and 7 at once).
    bool tapsAccepted_ = false;
    /// The end chain has left for the next stage or the world map.
    bool left_ = false;
};

} // namespace qh
