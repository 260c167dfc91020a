// One game of a challenge run: the normal game on one gate with the run's clock,
// a HUD of the challenge level and the run's running total instead of the map
// and gate numbers, the offer of 60 s more for a purchase when the clock runs
// out below the target, and an end that either starts the next level on a new
// random gate or ends the run (roles opened, the level bonus, the ranking
// requests, whose replies open the name entry and list or the settlement).
// Built from "challenge1.lyti" (class "lytLayerPlay2"); the run's level, clock
// level, type and total live in Global. Depends on GameControl and its
// settlement's rules, NetWork, QHJson, the shell's Global and Player, and the
// screen factory.
#pragma once

#include "Classes/game/GameControl.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/LabelAtlas.h"

namespace qh {

class ChallengeLayer : public GameControl {
public:
    /// HUD tag of the run total's anchor.
    static constexpr int kCountSumTag = 88;
    /// PayId of the 60 s offer and the seconds it buys.
    static constexpr int kTimePay = 2;
    static constexpr int kBoughtSeconds = 60;

    static ChallengeLayer* create() { return makeAutoreleased<ChallengeLayer>(); }
    ~ChallengeLayer() override;
    const char* className() const override { return "ChallengeLayer"; }

    /// Makes the game a challenge game, sets up the gate and starts it on the run's clock.
    void setChallengeLayer(int gateId, int roleId);

    /// The award of the current ChallengeLevel for PropId 0 (the level bonus), 1 (ingots) and 7
    /// (rice), the last two by the factor of the run's type; 0 for any other PropId.
    static int getChallengeAwardByPropId(int propId);
    /// Adds the game's new coins to the run total and redraws it.
    void setChallengCountSum();
    void payTimeAgainSuccess();
    void payTimeAgainFailed();

    // -- ranking replies
    void onIsHavingDateCompleted(Node* node, const HttpResponse* response);
    void onUpdateChallengeDateCompleted(Node* node, const HttpResponse* response);
    void onGetChallengeDateCompleted(Node* node, const HttpResponse* response);

    /// Any key pauses through the base's pause handler.
    bool onKeyReleased(KeyCode key) override;

    bool setBackGround(bool blocked) override;
    void doAction(float dt) override;
    /// Draws the level caption and the run total; the map value is stored, not drawn.
    void setCurrMapId(int mapId) override;
    /// The gate number is not shown in a challenge game.
    void setCurrSceneId(int sceneId) override;
    void finishRoleSkillEffect() override;
    void doJewelSkill() override;
    /// Settles once, then clears the level or ends the run.
    void gameOver() override;
    void scoreAppend(float dt) override;

    // -- queries
    LabelAtlas* getCountSumLabel() const { return countSumLabel_.get(); }
    bool getGameOverArmed() const { return gameOverArmed_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ChallengeLayer() = default;

private:
    void handBackAimLine();
    void offerTime();
    void settleOnce();
    void clearLevel();
    void endRun();
    /// Opens the prompt of the next role the run opened; false when none is left.
    bool openNewRole();
    /// Offers the run to the profile's own record and uploads the record kept.
    void uploadOwnRecord();
    void drawCountSum();
    void placeCountSum();
    void openSettlement();

    bool gameOverArmed_ = true;
    bool timeOfferArmed_ = true;
    bool settled_ = false;
    int roleCursor_ = 2;
    RefPtr<LabelAtlas> countSumLabel_;
    bool countSumLabelFollows_ = false;
};

} // namespace qh
