/*
 * Runs one level of a challenge on top of the ordinary game and decides what follows it. The run's
 * level, time level and coin total live in Global, so they survive the replacement of this layer
 * by the next level's. While playing, coin changes are added to the total before the base handles
 * them, and a clock that runs out short of the target may be extended by a purchase. At the end a
 * cleared level leads to the next, while a lost one unlocks roles, adds the coin award and passes
 * through a chain of ranking requests. A failed reply in that chain goes straight to the
 * settlement.
 */
#include "Classes/challenge/ChallengeLayer.h"

#include <array>
#include <string>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/NetWork.h"
#include "Classes/challenge/QHJson.h"
#include "Classes/game/GameSettlement.h"
#include "Classes/game/Gate.h"
#include "Classes/hook/Role.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/SaveBatch.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kAimLineProp = 5;
// PropIds settled into the profile after a challenge game: rice to the last gem.
constexpr int kFirstSettledProp = 7;
constexpr int kLastSettledProp = 13;
constexpr int kLastRole = 5;

// Base amounts for one level; ingots and rice are still multiplied by the Factor of the run's
// type, coins are not.
struct Award {
    int coins;
    int ingots;
    int rice;
};
// By ChallengeLevel 1 (or less) .. 11 (or more).
constexpr std::array<Award, 11> kAwards{{{0, 0, 0},
                                         {500, 10, 1},
                                         {1000, 20, 2},
                                         {2000, 40, 3},
                                         {5000, 70, 4},
                                         {10000, 100, 5},
                                         {15000, 140, 6},
                                         {20000, 180, 7},
                                         {27000, 220, 8},
                                         {35000, 270, 9},
                                         {50000, 320, 10}}};

struct Factor {
    int ingots;
    int rice;
};
Factor factorOfType(int type) {
    switch (type) {
    case 2: return {5, 3};
    case 3: return {10, 5};
    default: return {1, 1};
    }
}

// Counts digits without the sign: 0 gives 1, 250 and -250 both give 3.
int decimalDigits(int value) {
    int digits = 1;
    for (int v = value; v >= 10 || v <= -10; v /= 10) ++digits;
    return digits;
}

} // namespace

ChallengeLayer::~ChallengeLayer() { Log::debug("ChallengeLayer::~ChallengeLayer"); }

int ChallengeLayer::getChallengeAwardByPropId(int propId) {
    const Global* global = Global::getInstance();
    const int level = global->getChallengeLevel();
    // Row 0 serves level 1 and below, the last row level 11 and above. Level 5 reads {5000, 70,
    // 4}; with type 2 that gives 5000 coins, 70 * 5 = 350 ingots and 4 * 3 = 12 rice. A run lost
    // on level 1 earns nothing.
    const Award& award = kAwards[level <= 1 ? 0 : level >= 11 ? 10 : level - 1];
    const Factor factor = factorOfType(global->getChallengeLevelType());
    switch (propId) {
    case 0: return award.coins;
    case 1: return award.ingots * factor.ingots;
    case 7: return award.rice * factor.rice;
    default: return 0;
    }
}

// -- start

void ChallengeLayer::setChallengeLayer(int gateId, int roleId) {
    setGameLayerType(kChallengeGame);
    countSumLabel_ = nullptr;
    setGameControl(gateId, roleId);
    countSumLabelFollows_ = true;
    setTipId(0);
    // Without a gate there is nothing to play, so neither the aim line nor the clock is touched.
    if (!getGate()) return;
    handBackAimLine();
    // Set after the base set-up, so the challenge level's time is the one that counts.
    restartClock(Global::getInstance()->getTimeByChallengeLevel());
}

// A challenge game is played without the aim line: the one the base set-up spent is returned.
void ChallengeLayer::handBackAimLine() {
    Role* role = getRole();
    // The role's flag tells whether an aim line was spent. It is cleared below, so a repeated call
    // cannot return a second one.
    if (!role || !role->getIsHaveAlignment()) return;
    Player* player = Player::getInstance();
    player->appendPropNum(kAimLineProp, 1);
    player->savePropNum(kAimLineProp);
    role->setIsHaveAlignment(false);
}

// -- the base's operations

bool ChallengeLayer::onKeyReleased(KeyCode) {
    GameControl::onMenuItemPauseClicked(nullptr);
    return true;
}

bool ChallengeLayer::setBackGround(bool blocked) { return GameControl::setBackGround(blocked); }
void ChallengeLayer::finishRoleSkillEffect() { GameControl::finishRoleSkillEffect(); }
void ChallengeLayer::doJewelSkill() { GameControl::doJewelSkill(); }
// The scene id is ignored here on purpose of the override: the body is empty and nothing is passed
// to the base.
void ChallengeLayer::setCurrSceneId(int) {}

// -- HUD

void ChallengeLayer::setCurrMapId(int mapId) {
    Node* anchor = getChildByTag(kCaptionTag);
    const Vec2 caption = anchor ? anchor->getPosition() : Vec2{};
    Sprite* title = Sprite::create(asset::picture<"gam/g_diduosc.png">());
    title->setPosition(caption.x - 14, caption.y - 14);
    addChild(title);
    const int level = Global::getInstance()->getChallengeLevel();
    LabelAtlas* number = LabelAtlas::create(std::to_string(level), asset::picture<"gam/g_guankashuzi.png">(), 12, 15,
                                            '0');
    // A two-digit level starts 8 points further left than a one-digit one.
    number->setPosition(caption.x - (level >= 10 ? 27 : 19), caption.y - 22);
    addChild(number);
    storeCurrMapId(mapId);
    drawCountSum();
}

void ChallengeLayer::setChallengCountSum() {
    // A last coin count of -1 adds nothing. Otherwise only the change since that count goes in:
    // with a total of 1200, a last count of 300 and 450 coins now, the total becomes 1350.
    if (getLastCoin() != -1) {
        Global* global = Global::getInstance();
        global->setChallengeCountSum(global->getChallengeCountSum() + global->getPropAwardNumById(0) - getLastCoin());
        countSumLabelFollows_ = false;
    }
    drawCountSum();
}

void ChallengeLayer::drawCountSum() {
    // Each redraw makes a new label, so the old one has to be removed first or the numbers would
    // lie on top of each other.
    if (countSumLabel_) countSumLabel_->removeFromParent();
    countSumLabel_ = LabelAtlas::create(std::to_string(Global::getInstance()->getChallengeCountSum()),
                                        asset::picture<"gam/g_zongfen.png">(), 16, 21, '0');
    placeCountSum();
    addChild(countSumLabel_.get(), kHudZ);
}

void ChallengeLayer::placeCountSum() {
    if (!countSumLabel_) return;
    Node* anchor = getChildByTag(kCountSumTag);
    const Vec2 at = anchor ? anchor->getPosition() : Vec2{};
    // k is the number of digits after the first, each moving the label one 16-point glyph left. A
    // total of 1350 has k = 3 and starts at at.x + 8.
    const int k = decimalDigits(Global::getInstance()->getChallengeCountSum()) - 1;
    countSumLabel_->setPosition(at.x + 56 - 16.0f * k, at.y - 10);
}

void ChallengeLayer::scoreAppend(float dt) {
    // The total is updated before the base call because the sum needs the previous getLastCoin(),
    // which the base may move on.
    if (getLastCoin() != Global::getInstance()->getPropAwardNumById(0)) setChallengCountSum();
    GameControl::scoreAppend(dt);
}

// -- the tick and the time offer

void ChallengeLayer::doAction(float dt) {
    // Until the first coin change is added, the label is placed again on each tick and so keeps up
    // with an anchor that moves.
    if (countSumLabelFollows_) placeCountSum();
    GameControl::doAction(dt);
    // The offer needs all four: the game over, no time left, an offer still armed, and too few
    // coins to clear the level.
    if (getIsGameOver() && getLeaveTime() == 0 && timeOfferArmed_ && getLastCoin() < getLeastCoin()) offerTime();
}

void ChallengeLayer::offerTime() {
    // Disarmed before the dialog opens, since doAction() keeps testing on later ticks and would
    // open it again.
    timeOfferArmed_ = false;
    if (PayInfoLayer::openFor(this, ScreenType::Game, kTimePay, &ChallengeLayer::payTimeAgainSuccess,
                              &ChallengeLayer::payTimeAgainFailed))
        setBackGroundWithOutGreyLayer(true);
}

void ChallengeLayer::payTimeAgainSuccess() {
    setBackGroundWithOutGreyLayer(false);
    // Arms the offer again, so time can be bought once more if the added seconds also run out
    // short of the target. After a refusal it stays disarmed and play is not extended.
    timeOfferArmed_ = true;
    Global::getInstance()->setChallengeTimeLevel(1);
    reopenWithClock(kBoughtSeconds);
}

void ChallengeLayer::payTimeAgainFailed() { setBackGroundWithOutGreyLayer(false); }

// -- the end of the game

void ChallengeLayer::gameOver() {
    // The flag falls only when the next level is opened or the ranking step begins. If endRun()
    // stops at a new role's prompt it stays set, and a later call goes through the whole function
    // again.
    if (!gameOverArmed_) return;
    SaveBatch batch("ChallengeLayer::gameOver");
    setBackGround(true);
    Player* player = Player::getInstance();
    player->setGameLayer(nullptr);
    player->setGameLayerIsPause(true);
    player->getMusicControl()->stopLoopEffect();
    settleOnce();
    // Reaching the coin target clears the level, and so does a gate with no targets left, even
    // with too few coins.
    const bool cleared = getLastCoin() >= getLeastCoin() || (getGate() && getGate()->getTargetTotalNum() == 0);
    if (cleared) {
        clearLevel();
    } else {
        endRun();
    }
}

// Coins and ingots of a challenge game stay in the run; rice, goods and gems go to the profile.
void ChallengeLayer::settleOnce() {
    // Needed because gameOver() may run again after a role prompt; without it the same rice, goods
    // and gems would be added twice.
    if (settled_) return;
    settled_ = true;
    Global* global = Global::getInstance();
    Player* player = Player::getInstance();
    for (int id = kFirstSettledProp; id <= kLastSettledProp; ++id) {
        player->appendPropNum(id, global->getPropAwardNumById(id));
        player->savePropNum(id);
    }
    GameSettlement::settlePetElements();
}

void ChallengeLayer::clearLevel() {
    gameOverArmed_ = false;
    Global* global = Global::getInstance();
    // The order matters: the best level is recorded before the step up. Clearing level 3 records 3
    // and sets 4, and the next gate is asked for after that.
    Player::getInstance()->setChallengeMaxLevel(global->getChallengeLevel());
    global->setChallengeLevel(global->getChallengeLevel() + 1);
    global->setChallengeTimeLevel(global->getChallengeTimeLevel() + 1);
    ScreenNavigator::replace(ScreenType::Challenge,
                             {.id = global->getNextChallengeGateId(), .roleId = global->getSelectRoleId()});
}

void ChallengeLayer::endRun() {
    // While a role prompt is up nothing below may run. The coin award is therefore added once, on
    // the call that finds no more roles to open.
    if (openNewRole()) return;
    Global* global = Global::getInstance();
    // Added before any upload, because uploadOwnRecord() sends this total as the score.
    global->setChallengeCountSum(global->getChallengeCountSum() + getChallengeAwardByPropId(0));
    // With this flag set the service is asked about the player first; otherwise the record is
    // uploaded at once.
    if (Player::getInstance()->getChallengeAppendName()) {
        NetWork::getInstance()->isHavingDate(this, &ChallengeLayer::onIsHavingDateCompleted);
    } else {
        uploadOwnRecord();
    }
    Log::debug("ChallengeLayer   1");
    gameOverArmed_ = false;
}

bool ChallengeLayer::openNewRole() {
    Player* player = Player::getInstance();
    while (roleCursor_ <= kLastRole) {
        // The cursor is a member and moves on before the test, so each role is tried once per
        // layer and the next call continues behind the last one shown.
        const int roleId = roleCursor_++;
        if (!GameSettlement::isNewRoleOpenByRoleId(roleId)) continue;
        player->setRoleOpenStatusByRoleId(roleId, true);
        player->setOpenNewRole(true);
        auto* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                             {.owner = this, .ownerType = ScreenType::Game});
        // The role is already open in the profile at this point; without a prompt the search
        // simply goes on to the next.
        if (!prompt) continue;
        prompt->addNewRole();
        ScreenNavigator::addLayerToRunningScene(prompt);
        return true;
    }
    return false;
}

void ChallengeLayer::uploadOwnRecord() {
    Global* global = Global::getInstance();
    Player* player = Player::getInstance();
    ChallengeRecord_ run = player->getChallengeById();
    // The current level was lost, so the one before it is the last cleared: a run ending on level
    // 6 is recorded as 5.
    run.challengeLevel = global->getChallengeLevel() - 1;
    run.highestScore = global->getChallengeCountSum();
    run.roleId = global->getSelectRoleId();
    player->updateChallenge(run);
    // Sends the record as the player holds it after the update, not the local copy.
    NetWork::getInstance()->updateSelfChallengeDate(player->getChallengeById(), this,
                                                    &ChallengeLayer::onUpdateChallengeDateCompleted);
}

// -- ranking replies

void ChallengeLayer::openSettlement() { ScreenNavigator::open(ScreenType::ChallengeCount, {.owner = this}); }

// A reply that came but is no reply of the service (a sign-in page, say) fails as one that did not.
void ChallengeLayer::onIsHavingDateCompleted(Node*, const HttpResponse* response) {
    // The body is parsed only if the request succeeded, and parsing may change the player. That is
    // why the name flag is read again below: still set, it opens ChallengeModeOver; otherwise the
    // upload follows.
    if (!NetWork::replySucceeded(response, true) || !QHJson().getSelfInformation(response->bodyText())) {
        openSettlement();
        return;
    }
    if (Player::getInstance()->getChallengeAppendName()) {
        ScreenNavigator::open(ScreenType::ChallengeModeOver, {.owner = this, .ownerType = ScreenType::Game});
        return;
    }
    uploadOwnRecord();
}

void ChallengeLayer::onUpdateChallengeDateCompleted(Node*, const HttpResponse* response) {
    if (!NetWork::replySucceeded(response, false) || !QHJson::readSelf(response->bodyText()).ok()) {
        openSettlement();
        return;
    }
    // Cleared only after a readable reply; a failed upload leaves the flag as it was. The ranking
    // list is then requested as the last step.
    Player::getInstance()->setChallengeUpdate(false);
    NetWork::getInstance()->getChallengeDate(this, &ChallengeLayer::onGetChallengeDateCompleted);
}

void ChallengeLayer::onGetChallengeDateCompleted(Node*, const HttpResponse* response) {
    // The ranking screen opens only when the list could be read.
    if (!NetWork::replySucceeded(response, true) || !QHJson().getChallengeDate(response->bodyText())) {
        openSettlement();
        return;
    }
    ScreenNavigator::open(ScreenType::ChallengeModeOver, {.owner = this, .ownerType = ScreenType::Game});
}

} // namespace qh
