/*
 * Holds the player's profile in memory in front of the DateManger store. The first getInstance
 * creates the profile and loads it; after that getters answer from memory, and most setters check
 * their id, change memory and save at once. Prop counts and the two sound switches are the
 * exceptions: they change in memory and wait for savePropNum or saveMusic. A rejected id is logged
 * and leaves the profile as it was, except in setLastMapId, which falls back to map 0.
 */
#include "Classes/shell/Player.h"

#include "engine/base/Log.h"

#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenLayer.h"

#include <algorithm>
#include <limits>

namespace qh {

// The loops over hide gates run to Global's count while they index this class's own array, so the
// build must stop if the two counts ever differ.
static_assert(Player::kHideGateCount == Global::kHideGateCount);

namespace {

// Bounds the stars of one gate both when they are loaded and when they are set.
constexpr int kMaxGateStars = 3;
constexpr int kMaxDeviceIdLength = 50;
constexpr int kMaxCount = std::numeric_limits<int>::max();

/// Logs an id outside [low, high] under the profile's name; true when it is inside.
bool checkId(const char* operation, const char* name, int id, int low, int high) {
    return Global::checkRange("Player", operation, name, id, low, high);
}

/// A MapId 0..5, or logged in the profile's own words.
bool checkMapId(const char* operation, int mapId) {
    if (mapId >= 0 && mapId < Player::kMapCount) return true;
    Global::logBadId("Player", operation, "_mapId", mapId, "bigger than " + std::to_string(Player::kMapCount));
    return false;
}

/// A GateId that may be opened and asked (1..88), or logged in the profile's own words.
bool checkOpenGateId(const char* operation, int gateId) {
    if (gateId >= 1 && gateId <= Player::kMaxOpenGateQuery) return true;
    Global::logBadId("Player", operation, "_gateId", gateId,
                     "bigger than " + std::to_string(Player::kMaxOpenGateQuery));
    return false;
}

/// A saved value read back, or the fallback (logged) when it lies outside [low, high].
/// A count from the store held to its range: a count past either end is held at that end.
int heldLoad(const char* what, int index, int value, int low, int high) {
    // Meant for amounts, where the nearest end is still a sensible answer: with the range 0..99, a
    // stored -4 becomes 0 and 120 becomes 99. Only the returned value is corrected here; nothing
    // is written back to the store.
    if (value >= low && value <= high) return value;
    const int held = std::clamp(value, low, high);
    Log::error("Quarryhook2 Player load  %s %d = %d  not in %d..%d; held at %d", what, index, value, low, high, held);
    return held;
}

// Meant for ids and choices, where the nearest end would be just another arbitrary choice. A
// stored gate_lever of 7 loads as the fallback 0, not as 3. The fallback is returned unchecked, so
// the caller must pass one that its field accepts.
int checkedLoad(const char* what, int index, int value, int low, int high, int fallback) {
    if (value >= low && value <= high) return value;
    Log::error("Quarryhook2 Player load  %s %d = %d  not in %d..%d; using %d", what, index, value, low, high, fallback);
    return fallback;
}

/// Slot of a CartoonId -999, 1..5, 999; -1 for other ids.
int cartoonSlot(int cartoonId) {
    if (cartoonId == -999) return 0;
    if (cartoonId >= 1 && cartoonId <= 5) return cartoonId;
    if (cartoonId == 999) return 6;
    return -1;
}

} // namespace

// Gives access to the slot without creating a profile, which lets gameLayerLeft ask whether one
// exists. Everything else should go through getInstance, which fills the slot.
std::unique_ptr<Player>& Player::instance() {
    static std::unique_ptr<Player> slot;
    return slot;
}

Player* Player::getInstance() {
    std::unique_ptr<Player>& slot = instance();
    if (!slot) {
        // The singleton is set before loading, so that the load may reach it.
        slot.reset(new Player());
        slot->load();
    }
    return slot.get();
}

Player::Player() = default;
Player::~Player() = default;

void Player::load() {
    DateManger& store = *DateManger::getInstance();
    // The scope needs a name: it then lives until load returns and spans all the reads below,
    // where an unnamed temporary would end at its own semicolon.
    const DateManger::LoadScope oneRead(store);

    imeiStr_ = store.getDeviceId();
    // An id of exactly 50 characters is accepted and one of 51 is replaced. The replacement goes
    // into memory only; load makes no call to save it.
    if (imeiStr_.empty() || imeiStr_.size() > static_cast<size_t>(kMaxDeviceIdLength)) {
        Log::error("Quarryhook2 Player load  \"device_id\" is missing or too long; using a new id for this run");
        imeiStr_ = DateManger::makeDeviceId();
    }

    for (int prop = 0; prop < kPropCount; ++prop) {
        propNum_[prop] = heldLoad("prop", prop, store.getPlayerPropNum(prop), 0, DateManger::storedPropCap(prop));
    }

    lastMapId_ = checkedLoad("lastmapid", 0, store.getLastMapId(), 0, kMapCount - 1, 0);
    for (int map = 0; map < kMapCount; ++map) {
        mapOn_[map] = store.getGateMapOn(map);
        mapLastRoleId_[map] = checkedLoad("gate_role", map, store.getMapLastRoleId(map), 0, kRoleCount - 1, 0);
    }

    // The star sum and the highest open gate are not read from the store but rebuilt from the
    // gates, so they must start at zero here. With stars 3, 2 and 0 the sum is 5; with gates 1, 2
    // and 5 open the highest is 5, whatever lies between. Afterwards setGateLeverStatusByGateId
    // and setGateOpenStatusByGateId keep them up to date.
    starSum_ = 0;
    maxOpenGateId_ = 0;
    for (int gate = 1; gate <= kLoadedGateCount; ++gate) {
        // Gate ids start at 1 and the arrays at 0, hence the shift by one; pay ids and guide ids
        // are stored the same way.
        gateOn_[gate - 1] = store.getGateOn(gate);
        gateLever_[gate - 1] = checkedLoad("gate_lever", gate, store.getGateLever(gate), 0, kMaxGateStars, 0);
        starSum_ += gateLever_[gate - 1];
        if (gateOn_[gate - 1]) maxOpenGateId_ = gate;
    }

    hideGateDay_ = store.getHideGateDay();
    for (int slot = 0; slot < Global::kHideGateCount; ++slot)
        hideGateDraw_[slot] = store.getHideGateDraw(Global::getHideGateIdBySlot(slot));

    for (int role = 0; role < kRoleCount; ++role) {
        roleOn_[role] = store.getRoleOn(role);
        roleHaving_[role] = store.getRoleHaving(role);
    }
    lastRoleSelect_ = checkedLoad("player_roleid", 0, store.getPlayerRoleId(), 0, kRoleCount - 1, 1);
    openNewRole_ = store.getOpenNewRole();
    musicBackGround_ = store.getMusicBackGround();
    musicEffect_ = store.getMusicEffect();

    // Has to come after both switches are read, since they are passed in. The sound setters and
    // saveMusic use musicControl_ without testing it, so it must exist before load ends.
    musicControl_ = std::make_unique<MusicControl>(musicBackGround_, musicEffect_);
    musicControl_->setBackgroundMusicVolume(musicBackGround_);
    musicControl_->setEffectsVolume(musicEffect_);

    challengeIsOpen_ = store.getChallengeIsOpen();
    challengeMaxLevel_ = store.getChallengeMaxLever();
    challengeUpdate_ = store.getChallengeUpdate();
    challengeAppendName_ = store.getChallengeAppendName();
    challenge_.challengeLevel = store.getChallengeRecordLever();
    challenge_.highestScore = store.getChallengeRecordScore();
    challenge_.playerName = store.getChallengeRecordName();
    challenge_.roleId = checkedLoad("challenge_record_role", 0, store.getChallengeRecordRoleId(), 0, kRoleCount - 1, 0);
    // The order is not part of the stored record, so it starts at 0 on each load.
    challenge_.order = 0;

    // Here -1 is a valid value meaning that no pet is selected, so the range starts there and it
    // also serves as the fallback.
    selectPet_ = checkedLoad("selected_pet", 0, store.getSelectPet(), -1, kPetElementCount - 1, -1);
    // Elements 0 and 2 have no pet, so no pet of theirs can cheer.
    if (selectPet_ != -1 && Global::getPetHeartFull(selectPet_) < 0) {
        Log::error("Quarryhook2 Player load  selected_pet 0 = %d  names no pet; using -1", selectPet_);
        selectPet_ = -1;
    }
    for (int pet = 0; pet < kPetElementCount; ++pet) {
        petElement_[pet] = store.getPetElement(pet);
        petHeart_[pet] = store.getPetHeart(pet);
        petHaving_[pet] = store.getPetHaving(pet);
        petBorn_[pet] = store.getPetBorn(pet);
        petTeach_[pet] = store.getPetTeach(pet);
    }
    petDay_ = store.getPetDay();

    cartoonIsFirst_ = store.getCarttonIsFrist();
    // The slot is used as an index without a test, so each id listed in SavedKey::kCartoonIds must
    // be one that cartoonSlot knows. An id added to that list needs a slot there too.
    for (int cartoon : SavedKey::kCartoonIds) cartoonPlay_[cartoonSlot(cartoon)] = store.getCarttonIsPlay(cartoon);
    for (int guide = 1; guide <= kGuideCount; ++guide) guideAward_[guide - 1] = store.getIsGetAwardByGuideId(guide);
    guideIsFirst_ = store.getGuideIsFrist();
    guideSlipBigGate_ = store.getGuideSlipBigGate();
    guideSlipRole_ = store.getGuideSlipRole();
    guideSlipChallenge_ = store.getGuideSlipChallenge();
    guideLastIndex_ = checkedLoad("guide_last_index", 0, store.getGuideLastIndex(), 1, kGuideCount, 5);

    for (int tip = 0; tip < kTipCount; ++tip) tip_[tip] = store.getTip(kFirstTipId + tip);
    // The two tip counts are not stored; each load sets them back to 1.
    jewelButtonTipCount_ = 1;
    moonLightTipCount_ = 1;

    for (int pay = 1; pay <= kPayCount; ++pay) pay_[pay - 1] = store.getPay(pay);

    // The upper bound is the largest int, so only negative values are changed: a stored -7 becomes
    // 0.
    registerDay_ = heldLoad("day_register", 0, store.getRegisterDay(), 0, kMaxCount);
    registerCount_ = heldLoad("count_register", 0, store.getRegisterCount(), 0, kMaxCount);
    gameLayer_ = {};
    gameLayerIsPause_ = false;
}

// -- maps and gates

void Player::setLastMapId(int mapId) {
    // Unlike the other setters, a bad id does not end the call: map 0 takes its place and is both
    // kept and saved.
    if (!checkMapId("setLastMapId", mapId)) mapId = 0;
    lastMapId_ = mapId;
    DateManger::getInstance()->saveLastMapId(mapId);
}

void Player::setMapOpenStatusByMapId(int mapId, bool open) {
    if (!checkMapId("setMapOpenStatusByMapId", mapId)) return;
    mapOn_[mapId] = open;
    DateManger::getInstance()->saveGateMapOn(mapId, open);
}

bool Player::getMapOpenStatusByMapId(int mapId) const {
    if (!checkMapId("getMapOpenStatusByMapId", mapId)) return false;
    return mapOn_[mapId];
}

void Player::setGateOpenStatusByGateId(int gateId, bool open) {
    if (!checkOpenGateId("setGateOpenStatusByGateId", gateId)) return;
    gateOn_[gateId - 1] = open;
    // Opening a gate can only raise the highest open gate: with gate 12 as the highest, opening 7
    // leaves it at 12. Closing a gate does not touch it.
    if (open && gateId > maxOpenGateId_) maxOpenGateId_ = gateId;
    DateManger::getInstance()->saveGateOn(gateId, open);
}

bool Player::getGateOpenStatusByGateId(int gateId) const {
    if (!checkOpenGateId("getGateOpenStatusByGateId", gateId)) return false;
    return gateOn_[gateId - 1];
}

void Player::setGateLeverStatusByGateId(int gateId, int stars) {
    if (!checkId("setGateLeverStatusByGateId", "_gateId", gateId, 1, kLoadedGateCount)) return;
    if (!checkId("setGateLeverStatusByGateId", "_stars", stars, 0, kMaxGateStars)) return;
    int& stored = gateLever_[gateId - 1];
    // A gate keeps its best result, so a replay with fewer or equal stars changes and saves
    // nothing.
    if (stars <= stored) return;
    // Only the gain is added, because the old stars are already in the sum: going from 1 star to 3
    // adds 2. This must run before stored is overwritten.
    starSum_ += stars - stored;
    stored = stars;
    DateManger::getInstance()->saveGateLever(gateId, stars);
}

int Player::getGateLeverStatusByGateId(int gateId) const {
    if (!checkId("getGateLeverStatusByGateId", "_gateId", gateId, 1, kLoadedGateCount)) return 0;
    return gateLever_[gateId - 1];
}

void Player::setMapLastRoleId(int mapId, int roleId) {
    if (!checkId("setMapLastRoleId", "_mapId", mapId, 0, kMapCount - 1)) return;
    // Both ids are checked before anything is written, so a bad role cannot leave a half-made
    // change.
    if (!checkId("setMapLastRoleId", "_roleId", roleId, 0, kRoleCount - 1)) return;
    mapLastRoleId_[mapId] = roleId;
    DateManger::getInstance()->saveMapLastRoleId(mapId, roleId);
}

int Player::getMapLastRoleId(int mapId) const {
    if (!checkId("getMapLastRoleId", "_mapId", mapId, 0, kMapCount - 1)) return 0;
    return mapLastRoleId_[mapId];
}

void Player::setHideGateDraw(int gateId, bool open) {
    // The check comes first because the slot looked up next is used directly as an array index.
    if (!Global::checkHideGate("Player", "setHideGateDraw", gateId)) return;
    hideGateDraw_[Global::getHideGateSlot(gateId)] = open;
    DateManger::getInstance()->saveHideGateDraw(gateId, open);
}

bool Player::getHideGateDraw(int gateId) const {
    if (!Global::checkHideGate("Player", "getHideGateDraw", gateId)) return false;
    return hideGateDraw_[Global::getHideGateSlot(gateId)];
}

void Player::initHideGateDraw() {
    // The batch lives until the method returns, so the saves made inside setHideGateDraw all fall
    // within it.
    SaveBatch batch("initHideGateDraw");
    for (int slot = 0; slot < Global::kHideGateCount; ++slot) setHideGateDraw(Global::getHideGateIdBySlot(slot), true);
}

void Player::setHideGateDay(int stamp) {
    hideGateDay_ = stamp;
    DateManger::getInstance()->saveHideGateDay(stamp);
}

// -- challenge

void Player::setChallengeIsOpen(bool open) {
    challengeIsOpen_ = open;
    DateManger::getInstance()->saveChallengeIsOpen(open);
}

void Player::setChallengeAppendName(bool pending) {
    challengeAppendName_ = pending;
    DateManger::getInstance()->saveChallengeAppendName(pending);
}

void Player::setChallengeUpdate(bool pending) {
    challengeUpdate_ = pending;
    DateManger::getInstance()->saveChallengeUpdate(pending);
}

void Player::setChallengeMaxLevel(int level) {
    // The level only rises; an equal or lower one is ignored without a save.
    if (level <= challengeMaxLevel_) return;
    challengeMaxLevel_ = level;
    DateManger::getInstance()->saveChallengeMaxLever(level);
}

void Player::updateChallenge(ChallengeRecord_ record) {
    if (!checkId("updateChallenge", "roleId", record.roleId, 0, kRoleCount - 1)) return;
    // A stored level of -1 means there is no record yet, and then any record with a valid role is
    // taken, even one with score 0.
    const bool noRecord = challenge_.challengeLevel == -1;
    // The score decides and the level only breaks a tie. Against a record of 500 points at level
    // 3, 500 at level 4 wins, while 490 at level 9 and another 500 at level 3 do not.
    const bool better = record.highestScore > challenge_.highestScore ||
                        (record.highestScore == challenge_.highestScore &&
                         record.challengeLevel > challenge_.challengeLevel);
    if (!noRecord && !better) return;
    challenge_ = record;
    SaveBatch batch("updateChallenge");
    DateManger& store = *DateManger::getInstance();
    store.saveChallengeRecordName(record.playerName);
    store.saveChallengeRecordRoleId(record.roleId);
    store.saveChallengeRecordLever(record.challengeLevel);
    store.saveChallengeRecordScore(record.highestScore);
    // Marks the new record as pending. It is called while the batch is still open, so its save
    // belongs with those of the record's four fields.
    setChallengeUpdate(true);
}

// -- roles

void Player::setRoleOpenStatusByRoleId(int roleId, bool open) {
    if (!checkId("setRoleOpenStatusByRoleId", "_roleId", roleId, 0, kRoleCount - 1)) return;
    roleOn_[roleId] = open;
    DateManger::getInstance()->saveRoleOn(roleId, open);
}

bool Player::getRoleOpenStatusByRoleId(int roleId) const {
    // The && stops at a failed check, so the array is never indexed with a bad id and the answer
    // is then false. The other one-line getters rely on the same order.
    return checkId("getRoleOpenStatusByRoleId", "_roleId", roleId, 0, kRoleCount - 1) && roleOn_[roleId];
}

void Player::setRoleHavingStatusByRoleId(int roleId, bool having) {
    if (!checkId("setRoleHavingStatusByRoleId", "_roleId", roleId, 0, kRoleCount - 1)) return;
    roleHaving_[roleId] = having;
    DateManger::getInstance()->saveRoleHaving(roleId, having);
}

bool Player::getRoleHavingStatusByRoleId(int roleId) const {
    return checkId("getRoleHavingStatusByRoleId", "_roleId", roleId, 0, kRoleCount - 1) && roleHaving_[roleId];
}

void Player::setLastRoleSelect(int roleId) {
    if (!checkId("setLastRoleSelect", "_roleId", roleId, 0, kRoleCount - 1)) return;
    lastRoleSelect_ = roleId;
    DateManger::getInstance()->savePlayerRoleId(roleId);
}

void Player::setOpenNewRole(bool pending) {
    openNewRole_ = pending;
    DateManger::getInstance()->saveOpenNewRole(pending);
}

// -- props

void Player::appendPropNum(int propId, int n) {
    if (!checkId("appendPropNum", "_propId", propId, 0, kPropCount - 1)) return;
    // A count held past the store's cap stays in memory until the next load; it cannot wrap.
    const long long sum = static_cast<long long>(propNum_[propId]) + n;
    // A negative n spends props, and the count stops at 0: 3 props with n = -5 leave 0. Nothing is
    // saved here; the new count reaches the store only through savePropNum.
    propNum_[propId] = static_cast<int>(std::clamp<long long>(sum, 0, kMaxCount));
}

int Player::getPropNum(int propId) const {
    if (!checkId("getPropNum", "_propId", propId, 0, kPropCount - 1)) return 0;
    return propNum_[propId];
}

// Writes the count held in memory and ignores the second argument, so a change has to go through
// appendPropNum first.
void Player::savePropNum(int propId, int /*unused*/) {
    if (!checkId("savePropNum", "_propId", propId, 0, kPropCount - 1)) return;
    DateManger::getInstance()->savePlayerPropNum(propId, propNum_[propId]);
}

void Player::initPropNumFromDateStore() {
    for (int prop = 0; prop < kPropCount; ++prop) initPropNumFromDateStoreByType(prop);
}

// Replaces the count in memory with the stored one, so anything appended since the last
// savePropNum is lost.
void Player::initPropNumFromDateStoreByType(int propId) {
    if (!checkId("initPropNumFromDateStoreByType", "_propId", propId, 0, kPropCount - 1)) return;
    propNum_[propId] = heldLoad("prop", propId, DateManger::getInstance()->getPlayerPropNum(propId), 0,
                                DateManger::storedPropCap(propId));
}

// -- pets

void Player::setPetTeach(int petElementId, bool open) {
    if (!checkId("setPetTeach", "_petElementId", petElementId, 0, kPetElementCount - 1)) return;
    petTeach_[petElementId] = open;
    DateManger::getInstance()->savePetTeach(petElementId, open);
}

bool Player::getPetTeach(int petElementId) const {
    return checkId("getPetTeach", "_petElementId", petElementId, 0, kPetElementCount - 1) && petTeach_[petElementId];
}

void Player::setPetHaving(int petElementId, bool having) {
    if (!checkId("setPetHaving", "_petElementId", petElementId, 0, kPetElementCount - 1)) return;
    petHaving_[petElementId] = having;
    DateManger::getInstance()->savePetHaving(petElementId, having);
}

bool Player::getPetHaving(int petElementId) const {
    return checkId("getPetHaving", "_petElementId", petElementId, 0, kPetElementCount - 1) && petHaving_[petElementId];
}

void Player::setPetBorn(int petElementId, bool born) {
    if (!checkId("setPetBorn", "_petElementId", petElementId, 0, kPetElementCount - 1)) return;
    petBorn_[petElementId] = born;
    DateManger::getInstance()->savePetBorn(petElementId, born);
}

bool Player::getPetBorn(int petElementId) const {
    return checkId("getPetBorn", "_petElementId", petElementId, 0, kPetElementCount - 1) && petBorn_[petElementId];
}

void Player::appendPetHeart(int petElementId, int hearts) {
    if (!checkId("appendPetHeart", "_petElementId", petElementId, 0, kPetElementCount - 1)) return;
    const int full = Global::getPetHeartFull(petElementId);
    if (full < 0) {
        Log::error("Quarryhook2 Player appendPetHeart  _petElementId = %d  has no pet", petElementId);
        return;
    }
    // Hearts stop at the pet's full count: if full is 10, adding 5 to 8 stores 10 and the surplus
    // is dropped.
    petHeart_[petElementId] = std::min(petHeart_[petElementId] + hearts, full);
    DateManger::getInstance()->savePetHeart(petElementId, petHeart_[petElementId]);
}

int Player::getPetHeart(int petElementId) const {
    if (!checkId("getPetHeart", "_petElementId", petElementId, 0, kPetElementCount - 1)) return 0;
    return petHeart_[petElementId];
}

void Player::appendPetElement(int petElementId, int count) {
    if (!checkId("appendPetElement", "_petElementId", petElementId, 0, kPetElementCount - 1)) return;
    // This count is saved straight away, unlike a prop count, so no separate save call is needed.
    petElement_[petElementId] += count;
    DateManger::getInstance()->savePetElement(petElementId, petElement_[petElementId]);
}

int Player::getPetElement(int petElementId) const {
    if (!checkId("getPetElement", "_petElementId", petElementId, 0, kPetElementCount - 1)) return 0;
    return petElement_[petElementId];
}

void Player::setSelectPet(int petElementId) {
    // The range starts at -1 so that a caller can deselect the pet.
    if (!checkId("setSelectPet", "_petElementId", petElementId, -1, kPetElementCount - 1)) return;
    selectPet_ = petElementId;
    DateManger::getInstance()->saveSelectPet(petElementId);
}

void Player::setPetDay(int stamp) {
    petDay_ = stamp;
    DateManger::getInstance()->savePetDay(stamp);
}

// -- story, tutorials and tips

void Player::setCarttonIsFrist(bool first) {
    cartoonIsFirst_ = first;
    DateManger::getInstance()->saveCarttonIsFrist(first);
}

void Player::setCarttonIsPlay(int cartoonId, bool played) {
    const int slot = cartoonSlot(cartoonId);
    // The slot is tested here because the id comes from a caller and cartoonSlot answers -1 for an
    // unknown one. The store is still given the id itself, not the slot.
    if (slot < 0) {
        Log::error("Quarryhook2 Player setCarttonIsPlay  _cartoonId = %d  not a CartoonId", cartoonId);
        return;
    }
    cartoonPlay_[slot] = played;
    DateManger::getInstance()->saveCarttonIsPlay(cartoonId, played);
}

bool Player::getCarttonIsPlay(int cartoonId) const {
    const int slot = cartoonSlot(cartoonId);
    if (slot < 0) {
        Log::error("Quarryhook2 Player getCarttonIsPlay  _cartoonId = %d  not a CartoonId", cartoonId);
        return false;
    }
    return cartoonPlay_[slot];
}

void Player::setGuideIsFrist(bool pending) {
    guideIsFirst_ = pending;
    DateManger::getInstance()->saveGuideIsFrist(pending);
}

void Player::setGuideSlipBigGate(bool pending) {
    guideSlipBigGate_ = pending;
    DateManger::getInstance()->saveGuideSlipBigGate(pending);
}

void Player::setGuideSlipRole(bool pending) {
    guideSlipRole_ = pending;
    DateManger::getInstance()->saveGuideSlipRole(pending);
}

void Player::setGuideSlipChallenge(bool pending) {
    guideSlipChallenge_ = pending;
    DateManger::getInstance()->saveGuideSlipChallenge(pending);
}

void Player::setGuideLastIndex(int guideId) {
    if (!checkId("setGuideLastIndex", "_guideId", guideId, 1, kGuideCount)) return;
    guideLastIndex_ = guideId;
    DateManger::getInstance()->saveGuideLastIndex(guideId);
}

void Player::setIsGetAwardByGuideId(int guideId, bool taken) {
    if (!checkId("setIsGetAwardByGuideId", "_guideId", guideId, 1, kGuideCount)) return;
    guideAward_[guideId - 1] = taken;
    DateManger::getInstance()->saveIsGetAwardByGuideId(guideId, taken);
}

bool Player::getIsGetAwardByGuideId(int guideId) const {
    return checkId("getIsGetAwardByGuideId", "_guideId", guideId, 1, kGuideCount) && guideAward_[guideId - 1];
}

void Player::setTip(int tipId, bool pending) {
    if (!checkId("setTip", "_tipId", tipId, kFirstTipId, kFirstTipId + kTipCount - 1)) return;
    // Tip ids start at kFirstTipId, so the array is indexed by the distance from it, while the
    // store is given the full id.
    tip_[tipId - kFirstTipId] = pending;
    DateManger::getInstance()->saveTip(tipId, pending);
}

bool Player::getTip(int tipId) const {
    return checkId("getTip", "_tipId", tipId, kFirstTipId, kFirstTipId + kTipCount - 1) && tip_[tipId - kFirstTipId];
}

// -- daily gift and purchases

void Player::setRegisterDay(int stamp) {
    registerDay_ = stamp;
    DateManger::getInstance()->saveRegisterDay(stamp);
}

void Player::setRegisterCount(int count) {
    registerCount_ = count;
    DateManger::getInstance()->saveRegisterCount(count);
}

void Player::setPay(int payId, bool bought) { storePay("setPay", payId, bought); }

void Player::savePay(int payId, bool bought) { storePay("savePay", payId, bought); }

// Shared by setPay and savePay, which do exactly the same thing; the operation name only makes a
// logged bad id show which of them was called.
void Player::storePay(const char* operation, int payId, bool bought) {
    if (!checkId(operation, "_payId", payId, 1, kPayCount)) return;
    pay_[payId - 1] = bought;
    DateManger::getInstance()->savePay(payId, bought);
}

bool Player::getPay(int payId) const { return checkId("getPay", "_payId", payId, 1, kPayCount) && pay_[payId - 1]; }

// -- sound

void Player::setMusicBackGround(bool on) {
    // The change goes to the music control at once but not to the store, so without a later
    // saveMusic the next start loads the old setting.
    musicBackGround_ = on;
    musicControl_->setBackgroundMusicVolume(on);
}

void Player::setMusicEffect(bool on) {
    musicEffect_ = on;
    musicControl_->setEffectsVolume(on);
}

void Player::saveMusic() {
    // The music control is given both switches first, then the store gets them in one batch; both
    // take the values last set in memory.
    musicControl_->setBackGround(musicBackGround_);
    musicControl_->setEffect(musicEffect_);
    SaveBatch batch("saveMusic");
    DateManger& store = *DateManger::getInstance();
    store.saveMusicEffect(musicEffect_);
    store.saveMusicBackGround(musicBackGround_);
}

// -- the running game

void Player::setGameLayer(ScreenLayer* game) { gameLayer_ = game; }

ScreenLayer* Player::getGameLayer() const { return gameLayer_.get(); }

void Player::gameLayerLeft(const ScreenLayer* game) {
    // Looks at the slot directly, because getInstance would create and load a whole profile just
    // to forget a screen.
    std::unique_ptr<Player>& slot = instance();
    // Clears the link only if it still points to the screen that is leaving. If a new game was
    // registered before the old one left, the new one stays.
    if (slot && slot->gameLayer_.get() == game) slot->gameLayer_ = {};
}

void Player::gameLayerBackGround() {
    ScreenLayer* game = gameLayer_.get();
    // There may be no running game, and one that is already marked as paused must not be paused a
    // second time.
    if (!game || gameLayerIsPause_) return;
    game->pauseForBackground();
}

} // namespace qh
