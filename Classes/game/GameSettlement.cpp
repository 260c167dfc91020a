/*
 * Credits a finished game's winnings to the profile, then works through what follows from them,
 * one overlay per entry to gameOver(). The first entry runs settle(), which copies the gate ids,
 * coins and stars into members that the later steps read. The functions that may open an overlay
 * return true when they did, and their callers return at once, so the remaining steps wait for a
 * later entry. One-shot flags and the role cursor carry the progress between entries. When the
 * lottery, the story or the results take over, handedOver_ turns further entries into no-ops, and
 * finishDraw() leads from the lottery to the results.
 */
#include "Classes/game/GameSettlement.h"

#include <functional>
#include <vector>

#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/PropId.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace qh {
namespace {

constexpr int kLastProp = 13;
constexpr int kFirstGem = 9;
constexpr int kLastCappedProp = 4;
constexpr int kFirstCappedProp = 2;
constexpr int kLastNormalGate = 9;
constexpr int kLastMap = 4;
constexpr int kLastHideGate = 12;

// The place decides which rules apply to a gate: 9 is the last normal gate of a map, and 10 to 12
// are its hidden gates.
int placeInMap(int gateId) { return gateId % Global::kGatesPerMap; }

// Packs the local date into one number that grows with the calendar, so that days compare with a
// plain <. Year value 124, month 3 and day 5 give 1240305; month and day stay below 100 and cannot
// spill into the next field.
int todayStamp() {
    const LocalDate date = Clock::shared().today();
    return date.day + 100 * date.month + 10000 * date.yearsSince1900;
}

// The opening conditions of the roles that open by play: stars won and a map open, or the
// challenge level reached and a map open.
struct RoleOpening {
    int roleId;
    int starSum;
    int challengeLevel;
    int mapId;
};
// A 0 leaves that condition without effect. Role 2 needs 10 stars and map 1, role 5 needs
// challenge level 7 and map 4. Role 4 has no row, so isNewRoleOpenByRoleId() returns false for it
// although the cursor passes it.
constexpr RoleOpening kRoleOpenings[] = {
    {2, 10, 0, 1},
    {3, 45, 0, 2},
    {5, 0, 7, 4},
};

} // namespace

GameSettlement::GameSettlement(GameControl& game) : game_(game) {}

void GameSettlement::gameOver() {
    if (handedOver_ || game_.isBackGround()) return;
    SaveBatch batch("GameSettlement::gameOver");
    game_.setBackGround(true);
    Player* player = Player::getInstance();
    player->setGameLayer(nullptr);
    player->setGameLayerIsPause(true);
    if (!settled_) settle();
    // Reaching the target exactly is a win. The test is repeated on each entry, while coinNum_ and
    // starNum_ stay as settle() left them.
    const bool won = game_.getLastCoin() >= game_.getLeastCoin();
    if (!won) {
        // A loss uses up the pending record without writing stars or opening a gate.
        settlePending_ = false;
        lost();
    } else if (nextGateId_ == -1) {
        wonWithoutNextGate();
    } else {
        wonWithNextGate();
    }
}

void GameSettlement::finishDraw() { openResults(true); }

void GameSettlement::settle() {
    settled_ = true;
    Global* global = Global::getInstance();
    gateId_ = global->getSelectGateId();
    // A copy is kept because openHiddenGate() and offerFollowingHiddenGate() may later change the
    // next gate held in Global. With the copy, the re-entries of a game that began without a next
    // gate stay on the same branch.
    nextGateId_ = global->getSelectGateNextGateId();
    const int place = placeInMap(gateId_);
    // The candidate is the gate right after this one, so places 9 to 11 lead to hidden places 10
    // to 12. Place 12 has no hidden gate after it.
    hiddenGateCheckPending_ = place >= 9 && place <= 11;
    Player* player = Player::getInstance();
    player->setMapLastRoleId(Global::getMapIdByGateId(gateId_), global->getSelectRoleId());
    player->getMusicControl()->stopLoopEffect();
    settleProps();
    settlePetElements();
}

void GameSettlement::settleProps() {
    Global* global = Global::getInstance();
    Player* player = Player::getInstance();
    coinNum_ = global->getPropAwardNumById(0);
    // The stars must be known before the ingots, because getIngotByCoin() reads starNum_ to choose
    // the share.
    starNum_ = getStarNumByCoinAndGate(coinNum_, game_.getLeastCoin());
    ingotNum_ = getIngotByCoin(coinNum_);
    // These ingots are added before the loop, whose first round adds the ingots counted during
    // play and saves both together.
    player->appendPropNum(PropId::kIngots, ingotNum_);
    for (int id = PropId::kIngots; id <= kLastProp; ++id) {
        const int won = global->getPropAwardNumById(id);
        player->appendPropNum(id, won);
        const bool capped = id >= kFirstCappedProp && id <= kLastCappedProp;
        // A cap of 0 means the count is not limited.
        const int cap = capped ? kPropCap : id == PropId::kMeat ? kFoodCap : 0;
        // The surplus is taken back after the full amount was added: 97 held and 5 won make 102,
        // then -3 brings it to 99. Landing exactly on the cap also raises the notice, but a full
        // count with nothing won does not.
        if (cap > 0 && won > 0 && player->getPropNum(id) >= cap) {
            player->appendPropNum(id, cap - player->getPropNum(id));
            (capped ? propsFullNotice_ : foodFullNotice_) = true;
        }
        player->savePropNum(id);
        // Gems are moved, not copied, as the pause moves them: profile + counter stays what is held.
        if (id >= kFirstGem) global->appendPropAwardGet(id, -won);
    }
}

void GameSettlement::settlePetElements() {
    Global* global = Global::getInstance();
    Player* player = Player::getInstance();
    for (int id = 0; id < Player::kPetElementCount; ++id) {
        if (player->getPetHaving(id) || player->getPetBorn(id)) continue;
        player->appendPetElement(id, global->getPetElementGetById(id));
        // Tested after the addition, so the elements of this very game can complete the pet.
        if (Global::getPetIsOpenByIdAndNum(id, player->getPetElement(id))) player->setPetBorn(id, true);
    }
}

void GameSettlement::wonWithoutNextGate() {
    Player* player = Player::getInstance();
    if (settlePending_) {
        player->setGateLeverStatusByGateId(gateId_, starNum_);
        settlePending_ = false;
    }
    // A hidden gate opened here gets its open flag but is not yet the next gate.
    // offerFollowingHiddenGate() finds that flag, usually on a later entry, and makes it the next
    // gate before the results open.
    if (openHiddenGate(false) || showFullNotice()) return;
    offerFollowingHiddenGate();
    if (placeInMap(gateId_) > kLastNormalGate && openLottery()) return;
    if (!player->getCarttonIsPlay(kEndingStory) && openEndingStory()) return;
    openResults(true);
}

void GameSettlement::wonWithNextGate() {
    Player* player = Player::getInstance();
    const bool firstEntry = settlePending_;
    if (firstEntry) {
        player->setGateLeverStatusByGateId(gateId_, starNum_);
        player->setGateOpenStatusByGateId(nextGateId_, true);
    }
    // openNewMap() clears settlePending_ itself when it opens a map, since the return skips the
    // line below. The new map comes before the challenge check, which is used up on its first call
    // and needs map 1 to be open.
    if (firstEntry && openNewMap()) return;
    settlePending_ = false;
    if (openChallengeMode() || openHiddenGate(true) || openNewRole() || showFullNotice()) return;
    if (placeInMap(gateId_) > kLastNormalGate && openLottery()) return;
    openResults(true);
}

void GameSettlement::lost() {
    if (showFullNotice()) return;
    openResults(false);
}

// The map after the last normal gate is the map of gate + 10, the first gate of the next map.
// The next gate cannot stand for it: a gate may lead to its map's hidden gate instead.
bool GameSettlement::openNewMap() {
    if (Global::getMapIdByGateId(gateId_) == kLastMap || placeInMap(gateId_) != kLastNormalGate) return false;
    const int newMap = Global::getMapIdByGateId(gateId_ + 10);
    Player* player = Player::getInstance();
    if (player->getMapOpenStatusByMapId(newMap)) return false;
    // The map is opened before its prompt is built, so a prompt that cannot be built costs only
    // the announcement.
    player->setMapOpenStatusByMapId(newMap, true);
    settlePending_ = false;
    return openPrompt([newMap](PromptLayer& p) { p.addNewGate(newMap); });
}

bool GameSettlement::openChallengeMode() {
    if (!challengeCheckPending_) return false;
    challengeCheckPending_ = false;
    Player* player = Player::getInstance();
    if (player->getChallengeIsOpen() || !player->getMapOpenStatusByMapId(1)) return false;
    player->setChallengeIsOpen(true);
    return openPrompt([](PromptLayer& p) { p.challengeGateOpen(); });
}

bool GameSettlement::openHiddenGate(bool asNextGate) {
    if (!hiddenGateCheckPending_) return false;
    hiddenGateCheckPending_ = false;
    const int hidden = gateId_ + 1;
    if (!checkHideGateOpen(hidden)) return false;
    Player::getInstance()->setGateOpenStatusByGateId(hidden, true);
    if (asNextGate) Global::getInstance()->setSelectGateNextGateId(hidden);
    return openPrompt([hidden](PromptLayer& p) { p.addNewHideGate(hidden); });
}

bool GameSettlement::openNewRole() {
    Player* player = Player::getInstance();
    while (roleCursor_ < kRoleEnd) {
        // The cursor moves on before the test, so a role is looked at once per settlement. If
        // roles 2 and 3 both qualify, one entry shows 2 and the next resumes at 3.
        const int roleId = roleCursor_++;
        if (!isNewRoleOpenByRoleId(roleId)) continue;
        player->setRoleOpenStatusByRoleId(roleId, true);
        player->setOpenNewRole(true);
        if (openPrompt([](PromptLayer& p) { p.addNewRole(); })) return true;
    }
    return false;
}

bool GameSettlement::showFullNotice() {
    if (propsFullNotice_) {
        propsFullNotice_ = false;
        if (notice(InterimPromptLayer::kPropsFull)) return true;
    }
    if (foodFullNotice_) {
        foodFullNotice_ = false;
        if (notice(InterimPromptLayer::kFoodFull)) return true;
    }
    return false;
}

// Each hidden gate gives one lottery a local day; a new day gives every hidden gate its draw back.
bool GameSettlement::openLottery() {
    Player* player = Player::getInstance();
    const int today = todayStamp();
    if (player->getHideGateDay() < today) {
        player->setHideGateDay(today);
        player->initHideGateDraw();
    }
    if (!player->getHideGateDraw(gateId_)) return false;
    player->setHideGateDraw(gateId_, false);
    ScreenLayer* draw = ScreenNavigator::build(ScreenType::Draw, {.owner = &game_});
    if (!draw) return false;
    // Set only once the layer exists; after a failed build the chain goes on to the results
    // instead.
    handedOver_ = true;
    ScreenNavigator::addLayerToRunningScene(draw);
    return true;
}

bool GameSettlement::openEndingStory() {
    // The ending hands back to the game, its owner, under no ScreenType.
    ScreenLayer* story = ScreenNavigator::build(ScreenType::Story,
                                                {.owner = &game_, .ownerType = ScreenType::None, .id = kEndingStory});
    if (!story) return false;
    handedOver_ = true;
    game_.setVisible(false);
    ScreenNavigator::addLayerToRunningScene(story);
    return true;
}

void GameSettlement::openResults(bool won) {
    // Set without looking at its old value, because finishDraw() arrives here with the flag
    // already set by the lottery.
    handedOver_ = true;
    if (ScreenLayer* results = ScreenNavigator::build(ScreenType::GameOver, {.owner = &game_, .won = won})) {
        ScreenNavigator::addLayerToRunningScene(results);
    } else {
        Log::error("GameSettlement::openResults  no results screen; the game stays over");
    }
}

void GameSettlement::offerFollowingHiddenGate() const {
    const int following = gateId_ + 1;
    if (placeInMap(gateId_) == kLastHideGate || !Player::getInstance()->getGateOpenStatusByGateId(following)) return;
    Global::getInstance()->setSelectGateNextGateId(following);
}

// With an own target of 1000, 999 coins earn 0 stars, 1000 earn 1, 1300 earn 2 and 1600 earn 3. If
// a Buddha light lowered the target to 500, 700 coins still win and earn 1 star, as the ratio to
// 1000 is negative.
int GameSettlement::getStarNumByCoinAndGate(int coins, int target) const {
    const int base = coins >= target ? 1 : 0;
    // A Buddha light halved the target; the stars count against the gate's own one.
    int own = target;
    if (game_.getBuddhaUsed()) own = game_.getGateLeastCoin() > 0 ? game_.getGateLeastCoin() : 2 * target;
    // Guards the division; a target of 0 gives 1 star for any count of coins from 0 up.
    if (own <= 0) return base;
    const float ratio = static_cast<float>(coins - own) / static_cast<float>(own);
    // Widened, a ratio of exactly 0.6 or 0.3 in single precision lies above the constant and counts.
    const double widened = ratio;
    if (widened > 0.6) return 3;
    if (widened > 0.3) return 2;
    return base;
}

int GameSettlement::getIngotByCoin(int coins) const {
    const Global* global = Global::getInstance();
    // The share is 5, 3 or 1 percent, rounded down: 1250 coins give 62, 37 or 12. The wide type
    // keeps coins * 5 from overflowing.
    const long long share = starNum_ == 3 ? 5 : starNum_ == 2 ? 3 : 1;
    return global->getMaxContinusesCount() + global->getGetJewelCount() + static_cast<int>(coins * share / 100);
}

bool GameSettlement::checkHideGateOpen(int gateId) {
    std::vector<int> pets;
    // A gate without pets must be refused here, because the loop below finds nothing ungrown in an
    // empty list and would let it pass.
    if (!Global::isHideGate(gateId) || Global::getInstance()->getPetElementIdByHideGateId(gateId, pets) == 0)
        return false;
    const Player* player = Player::getInstance();
    for (int pet : pets)
        if (player->getPetHeart(pet) < Global::getPetHeartFull(pet)) return false;
    return true;
}

bool GameSettlement::isNewRoleOpenByRoleId(int roleId) {
    Log::debug("GameControl isNewRoleOpenByRoleId   _roleId = %d", roleId);
    const Player* player = Player::getInstance();
    if (player->getRoleOpenStatusByRoleId(roleId)) {
        Log::debug("GameControl isNewRoleOpenByRoleId   not open");
        return false;
    }
    Log::debug("GameControl isNewRoleOpenByRoleId   star=%d, maxLever=%d", player->getStarSum(),
               player->getChallengeMaxLevel());
    for (const RoleOpening& opening : kRoleOpenings) {
        if (opening.roleId != roleId) continue;
        return player->getStarSum() >= opening.starSum && player->getChallengeMaxLevel() >= opening.challengeLevel &&
               player->getMapOpenStatusByMapId(opening.mapId);
    }
    return false;
}

bool GameSettlement::openPrompt(const std::function<void(PromptLayer&)>& kind) {
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = &game_, .ownerType = ScreenType::Game});
    if (!prompt) return false;
    // The caller's function fills in the prompt before it joins the scene.
    kind(*prompt);
    ScreenNavigator::addLayerToRunningScene(prompt);
    return true;
}

bool GameSettlement::notice(int kind) {
    InterimPromptLayer* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = &game_, .ownerType = ScreenType::Game});
    if (!notice) return false;
    notice->doPromptByType(kind);
    ScreenNavigator::addLayerToRunningScene(notice);
    return true;
}

} // namespace qh
