#include "Classes/shell/DateManger.h"

#include "Classes/shell/Global.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/store/KeyValueStore.h"

#include <cstdio>

namespace qh {

namespace {

constexpr const char* kFirstRunKey = "Quarryhook2";
constexpr const char* kDeviceIdKey = "device_id";
constexpr const char* kLastMapIdKey = "lastmapid";
constexpr const char* kMapOnKey = "map_on_%d";
constexpr const char* kMapLastRoleKey = "gate_role_%d";
constexpr const char* kGateOnKey = "gate_on_%d";
constexpr const char* kGateLeverKey = "gate_lever_%d";
constexpr const char* kHideGateDrawKey = "hide_gateid_%d";
constexpr const char* kHideGateDayKey = "day_hidegate";
constexpr const char* kChallengeOpenKey = "challengeopen";
constexpr const char* kChallengeNameKey = "challengename";
constexpr const char* kChallengeUpdateKey = "challengeupdate";
constexpr const char* kRecordRoleKey = "challenge_record_role";
constexpr const char* kRecordLeverKey = "challenge_record_lever";
constexpr const char* kRecordScoreKey = "challenge_record_score";
constexpr const char* kRecordNameKey = "challenge_record_name";
constexpr const char* kChallengeMaxLeverKey = "challenge_maxlever";
constexpr const char* kRoleOnKey = "role_on_%d";
constexpr const char* kRoleHavingKey = "role_having_%d";
constexpr const char* kPlayerRoleKey = "player_roleid";
constexpr const char* kOpenNewRoleKey = "player_new_open_role";
constexpr const char* kPropNumKey = "player_propid_%d";
constexpr const char* kMusicKey = "MusicBackGround";
constexpr const char* kEffectKey = "MusicEffect";
constexpr const char* kPetTeachKey = "teach_petelementid_%d";
constexpr const char* kPetHavingKey = "having_petelementid_%d";
constexpr const char* kPetBornKey = "born_petelementid_%d";
constexpr const char* kPetHeartKey = "num_petheartid_%d";
constexpr const char* kPetElementKey = "num_petelementid_%d";
constexpr const char* kSelectPetKey = "selected_pet";
constexpr const char* kPetDayKey = "day_pet";
constexpr const char* kCartoonFirstKey = "CartoonFirst";
constexpr const char* kCartoonPlayKey = "cartoon_play_%d";
constexpr const char* kGuideFirstKey = "GuideFirst";
constexpr const char* kSlipBigGateKey = "slipbiggate";
constexpr const char* kSlipRoleKey = "sliprole";
constexpr const char* kSlipChallengeKey = "slipchallenge";
constexpr const char* kGuideLastIndexKey = "guide_last_index";
constexpr const char* kGuideAwardKey = "guide_award_%d";
constexpr const char* kTipKey = "tip_%d";
constexpr const char* kRegisterDayKey = "day_register";
constexpr const char* kRegisterCountKey = "count_register";
constexpr const char* kPayKey = "pay_%d";

constexpr int kAbsentLastMapId = 5;
constexpr int kAbsentPlayerRoleId = 1;
constexpr int kAbsentGuideLastIndex = 5;
constexpr int kAbsentSelectPet = -1;

constexpr int kMaxMapId = 5;
constexpr int kMaxRoleId = 6;
constexpr int kMaxPetElementId = 5;
constexpr int kMaxGuideId = 7;
constexpr int kFirstTipId = 31;
constexpr int kLastTipId = 49;
constexpr int kCartoonIds[] = {-999, 999, 1, 2, 3, 4, 5};

constexpr int kMaxGateId = Global::kMaxGateId;

/// Logs an index outside [low, high]; true when it is inside.
bool checkIndex(const char* operation, int index, int low, int high) {
    return Global::checkRange("DateManger", operation, "index", index, low, high);
}

bool checkHideGateId(const char* operation, int gateId) {
    return Global::checkHideGate("DateManger", operation, gateId);
}

bool checkCartoonId(const char* operation, int cartoonId) {
    for (int id : kCartoonIds) {
        if (id == cartoonId) return true;
    }
    Log::error("Quarryhook2 DateManger %s  _cartoonId = %d  not a CartoonId", operation, cartoonId);
    return false;
}

/// Writes the first-run keys, noting whether every write was taken.
class FirstRunWriter {
public:
    explicit FirstRunWriter(KeyValueStore& store) : store_(store) {}
    void setBool(const char* key, bool value) { note(store_.setBool(key, value), key); }
    void setInt(const char* key, int value) { note(store_.setInt(key, value), key); }
    void setString(const char* key, const std::string& value) { note(store_.setString(key, value), key); }
    void setBool(const char* format, int index, bool value) { setBool(format_(format, index), value); }
    void setInt(const char* format, int index, int value) { setInt(format_(format, index), value); }
    bool allTaken() const { return allTaken_; }

private:
    const char* format_(const char* format, int index) {
        std::snprintf(buffer_, sizeof buffer_, format, index);
        return buffer_;
    }
    void note(bool taken, const char* key) {
        if (taken) return;
        if (allTaken_) Log::error("DateManger initDate: the store did not take \"%s\"", key);
        allTaken_ = false;
    }

    KeyValueStore& store_;
    char buffer_[128] = {};
    bool allTaken_ = true;
};

} // namespace

std::unique_ptr<DateManger>& DateManger::instance() {
    static std::unique_ptr<DateManger> slot;
    return slot;
}

DateManger* DateManger::getInstance() {
    std::unique_ptr<DateManger>& slot = instance();
    if (!slot) slot.reset(new DateManger());
    return slot.get();
}

DateManger::DateManger() {
    if (!getQuarryhook2IsInit()) {
        initDate();
        return;
    }
    // A profile written before devices had ids of their own gets one now.
    if (getDeviceId().empty()) saveDeviceId(makeDeviceId());
}

int DateManger::dayStamp(const LocalDate& date) { return date.yearsSince1900 * 10000 + date.month * 100 + date.day; }

int DateManger::currentDayStamp() { return dayStamp(Clock::shared().today()); }

std::string DateManger::makeDeviceId() {
    char text[17];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(text + 4 * i, 5, "%04x", static_cast<unsigned>(Random::shared().next()) & 0xffffu);
    }
    return std::string(text, 16);
}

void DateManger::initDate() {
    KeyValueStore& store = KeyValueStore::shared();
    const int today = currentDayStamp();
    const bool batched = store.beginBatch();
    if (!batched) Log::error("DateManger initDate: cannot open a batch; writing the first-run keys one by one");

    FirstRunWriter w(store);
    w.setInt(kLastMapIdKey, 0);
    for (int gate = 1; gate <= kMaxGateId; ++gate) {
        w.setBool(kGateOnKey, gate, gate == 1);
        w.setInt(kGateLeverKey, gate, 0);
    }
    for (int map = 0; map <= kMaxMapId; ++map) {
        w.setBool(kMapOnKey, map, map == 0);
        w.setInt(kMapLastRoleKey, map, 0);
    }
    w.setInt(kHideGateDayKey, today);
    for (int slot = 0; slot < Global::kHideGateCount; ++slot)
        w.setBool(kHideGateDrawKey, Global::getHideGateIdBySlot(slot), true);
    for (int role = 0; role <= kMaxRoleId; ++role) {
        const bool owned = role == 0 || role == 1 || role == 4;
        w.setBool(kRoleOnKey, role, owned);
        w.setBool(kRoleHavingKey, role, owned);
    }
    for (int prop = 1; prop <= kMaxSavedPropId; ++prop) w.setInt(kPropNumKey, prop, 0);
    w.setBool(kOpenNewRoleKey, false);
    w.setInt(kPlayerRoleKey, 1);
    w.setBool(kMusicKey, true);
    w.setBool(kEffectKey, true);
    w.setInt(kSelectPetKey, -1);
    w.setInt(kPetDayKey, today);
    for (int pet = 0; pet <= kMaxPetElementId; ++pet) {
        w.setBool(kPetTeachKey, pet, true);
        w.setBool(kPetHavingKey, pet, false);
        w.setInt(kPetElementKey, pet, 0);
        w.setInt(kPetHeartKey, pet, 0);
        w.setBool(kPetBornKey, pet, false);
    }
    w.setBool(kCartoonFirstKey, false);
    for (int cartoon : kCartoonIds) w.setBool(kCartoonPlayKey, cartoon, false);
    w.setBool(kGuideFirstKey, true);
    w.setBool(kSlipBigGateKey, true);
    w.setBool(kSlipRoleKey, true);
    w.setBool(kSlipChallengeKey, true);
    w.setInt(kGuideLastIndexKey, 5);
    for (int guide = 1; guide <= kMaxGuideId; ++guide) w.setBool(kGuideAwardKey, guide, false);
    for (int tip = kFirstTipId; tip <= kLastTipId; ++tip) w.setBool(kTipKey, tip, true);
    for (int pay = 1; pay <= 6; ++pay) w.setBool(kPayKey, pay, false);
    w.setBool(kChallengeOpenKey, false);
    w.setBool(kChallengeUpdateKey, false);
    w.setBool(kChallengeNameKey, true);
    w.setInt(kRecordLeverKey, -1);
    w.setInt(kRegisterCountKey, 0);
    w.setInt(kRegisterDayKey, 0);
    w.setString(kDeviceIdKey, makeDeviceId());
    // The marker goes last: without it the next start writes the whole profile again.
    if (batched || w.allTaken()) w.setBool(kFirstRunKey, true);

    bool saved = w.allTaken();
    if (batched) {
        if (saved) {
            saved = store.commitBatch();
        } else {
            store.rollbackBatch();
        }
    }
    if (!saved) {
        Log::error("DateManger initDate: the first-run profile was not saved; the next start writes it again");
        return;
    }
    if (!store.flush()) Log::error("DateManger initDate: flushing the first-run profile failed");
}

const char* DateManger::key(const char* format, int index) const {
    std::snprintf(keyBuffer_, sizeof keyBuffer_, format, index);
    return keyBuffer_;
}

void DateManger::saveBool(const char* key, bool value) {
    if (!KeyValueStore::shared().setBool(key, value)) {
        Log::error("DateManger save \"%s\": the store did not take it", key);
    }
    flush(key);
}

void DateManger::saveInt(const char* key, int value) {
    if (!KeyValueStore::shared().setInt(key, value)) {
        Log::error("DateManger save \"%s\": the store did not take it", key);
    }
    flush(key);
}

void DateManger::saveString(const char* key, const std::string& value) {
    if (!KeyValueStore::shared().setString(key, value)) {
        Log::error("DateManger save \"%s\": the store did not take it", key);
    }
    flush(key);
}

void DateManger::flush(const char* key) {
    if (!KeyValueStore::shared().flush()) Log::error("DateManger save \"%s\": flushing the store failed", key);
}

namespace {
bool readBool(const char* key, bool fallback = false) { return KeyValueStore::shared().getBool(key, fallback); }
int readInt(const char* key, int fallback = 0) { return KeyValueStore::shared().getInt(key, fallback); }
} // namespace

void DateManger::saveQuarryhook2IsInit(bool done) { saveBool(kFirstRunKey, done); }
bool DateManger::getQuarryhook2IsInit() const { return readBool(kFirstRunKey); }

void DateManger::saveDeviceId(const std::string& id) { saveString(kDeviceIdKey, id); }
std::string DateManger::getDeviceId() const { return KeyValueStore::shared().getString(kDeviceIdKey, {}); }

void DateManger::saveLastMapId(int mapId) { saveInt(kLastMapIdKey, mapId); }
int DateManger::getLastMapId() const { return readInt(kLastMapIdKey, kAbsentLastMapId); }

void DateManger::saveGateMapOn(int mapId, bool on) {
    if (checkIndex("saveGateMapOn", mapId, 0, kMaxMapId)) saveBool(key(kMapOnKey, mapId), on);
}
bool DateManger::getGateMapOn(int mapId) const {
    return checkIndex("getGateMapOn", mapId, 0, kMaxMapId) && readBool(key(kMapOnKey, mapId));
}

void DateManger::saveMapLastRoleId(int mapId, int roleId) {
    if (checkIndex("saveMapLastRoleId", mapId, 0, kMaxMapId)) saveInt(key(kMapLastRoleKey, mapId), roleId);
}
int DateManger::getMapLastRoleId(int mapId) const {
    return checkIndex("getMapLastRoleId", mapId, 0, kMaxMapId) ? readInt(key(kMapLastRoleKey, mapId)) : 0;
}

void DateManger::saveGateOn(int gateId, bool on) {
    if (checkIndex("saveGateOn", gateId, 1, kMaxGateId)) saveBool(key(kGateOnKey, gateId), on);
}
bool DateManger::getGateOn(int gateId) const {
    return checkIndex("getGateOn", gateId, 1, kMaxGateId) && readBool(key(kGateOnKey, gateId));
}

void DateManger::saveGateLever(int gateId, int stars) {
    if (checkIndex("saveGateLever", gateId, 1, kMaxGateId)) saveInt(key(kGateLeverKey, gateId), stars);
}
int DateManger::getGateLever(int gateId) const {
    return checkIndex("getGateLever", gateId, 1, kMaxGateId) ? readInt(key(kGateLeverKey, gateId)) : 0;
}

void DateManger::saveHideGateDraw(int gateId, bool open) {
    if (checkHideGateId("saveHideGateDraw", gateId)) saveBool(key(kHideGateDrawKey, gateId), open);
}
bool DateManger::getHideGateDraw(int gateId) const {
    return checkHideGateId("getHideGateDraw", gateId) && readBool(key(kHideGateDrawKey, gateId));
}

void DateManger::saveHideGateDay(int stamp) { saveInt(kHideGateDayKey, stamp); }
int DateManger::getHideGateDay() const { return readInt(kHideGateDayKey); }

void DateManger::saveChallengeIsOpen(bool open) { saveBool(kChallengeOpenKey, open); }
bool DateManger::getChallengeIsOpen() const { return readBool(kChallengeOpenKey); }
void DateManger::saveChallengeAppendName(bool pending) { saveBool(kChallengeNameKey, pending); }
bool DateManger::getChallengeAppendName() const { return readBool(kChallengeNameKey); }
void DateManger::saveChallengeUpdate(bool pending) { saveBool(kChallengeUpdateKey, pending); }
bool DateManger::getChallengeUpdate() const { return readBool(kChallengeUpdateKey); }
void DateManger::saveChallengeRecordRoleId(int roleId) { saveInt(kRecordRoleKey, roleId); }
int DateManger::getChallengeRecordRoleId() const { return readInt(kRecordRoleKey); }
void DateManger::saveChallengeRecordLever(int level) { saveInt(kRecordLeverKey, level); }
int DateManger::getChallengeRecordLever() const { return readInt(kRecordLeverKey); }
void DateManger::saveChallengeRecordScore(int score) { saveInt(kRecordScoreKey, score); }
int DateManger::getChallengeRecordScore() const { return readInt(kRecordScoreKey); }
void DateManger::saveChallengeRecordName(const std::string& name) { saveString(kRecordNameKey, name); }
std::string DateManger::getChallengeRecordName() const { return KeyValueStore::shared().getString(kRecordNameKey, {}); }
void DateManger::saveChallengeMaxLever(int level) { saveInt(kChallengeMaxLeverKey, level); }
int DateManger::getChallengeMaxLever() const { return readInt(kChallengeMaxLeverKey); }

void DateManger::saveRoleOn(int roleId, bool on) {
    if (checkIndex("saveRoleOn", roleId, 0, kMaxRoleId)) saveBool(key(kRoleOnKey, roleId), on);
}
bool DateManger::getRoleOn(int roleId) const {
    return checkIndex("getRoleOn", roleId, 0, kMaxRoleId) && readBool(key(kRoleOnKey, roleId));
}
void DateManger::saveRoleHaving(int roleId, bool having) {
    if (checkIndex("saveRoleHaving", roleId, 0, kMaxRoleId)) saveBool(key(kRoleHavingKey, roleId), having);
}
bool DateManger::getRoleHaving(int roleId) const {
    return checkIndex("getRoleHaving", roleId, 0, kMaxRoleId) && readBool(key(kRoleHavingKey, roleId));
}
void DateManger::savePlayerRoleId(int roleId) { saveInt(kPlayerRoleKey, roleId); }
int DateManger::getPlayerRoleId() const { return readInt(kPlayerRoleKey, kAbsentPlayerRoleId); }
void DateManger::saveOpenNewRole(bool pending) { saveBool(kOpenNewRoleKey, pending); }
bool DateManger::getOpenNewRole() const { return readBool(kOpenNewRoleKey); }

void DateManger::savePlayerPropNum(int propId, int count) {
    if (!checkIndex("savePlayerPropNum", propId, 0, kMaxSavedPropId)) return;
    if ((propId == 2 || propId == 3 || propId == 4) && count > 99) count = 99;
    if ((propId == 7 || propId == 8) && count > 99999) count = 99999;
    saveInt(key(kPropNumKey, propId), count);
}
int DateManger::getPlayerPropNum(int propId) const {
    return checkIndex("getPlayerPropNum", propId, 0, kMaxSavedPropId) ? readInt(key(kPropNumKey, propId)) : 0;
}

void DateManger::saveMusicBackGround(bool on) { saveBool(kMusicKey, on); }
bool DateManger::getMusicBackGround() const { return readBool(kMusicKey); }
void DateManger::saveMusicEffect(bool on) { saveBool(kEffectKey, on); }
bool DateManger::getMusicEffect() const { return readBool(kEffectKey); }

void DateManger::savePetTeach(int petElementId, bool open) {
    if (checkIndex("savePetTeach", petElementId, 0, kMaxPetElementId)) saveBool(key(kPetTeachKey, petElementId), open);
}
bool DateManger::getPetTeach(int petElementId) const {
    return checkIndex("getPetTeach", petElementId, 0, kMaxPetElementId) && readBool(key(kPetTeachKey, petElementId));
}
void DateManger::savePetHaving(int petElementId, bool having) {
    if (checkIndex("savePetHaving", petElementId, 0, kMaxPetElementId)) {
        saveBool(key(kPetHavingKey, petElementId), having);
    }
}
bool DateManger::getPetHaving(int petElementId) const {
    return checkIndex("getPetHaving", petElementId, 0, kMaxPetElementId) && readBool(key(kPetHavingKey, petElementId));
}
void DateManger::savePetBorn(int petElementId, bool born) {
    if (checkIndex("savePetBorn", petElementId, 0, kMaxPetElementId)) saveBool(key(kPetBornKey, petElementId), born);
}
bool DateManger::getPetBorn(int petElementId) const {
    return checkIndex("getPetBorn", petElementId, 0, kMaxPetElementId) && readBool(key(kPetBornKey, petElementId));
}
void DateManger::savePetHeart(int petElementId, int hearts) {
    if (checkIndex("savePetHeart", petElementId, 0, kMaxPetElementId)) saveInt(key(kPetHeartKey, petElementId), hearts);
}
int DateManger::getPetHeart(int petElementId) const {
    return checkIndex("getPetHeart", petElementId, 0, kMaxPetElementId) ? readInt(key(kPetHeartKey, petElementId)) : 0;
}
void DateManger::savePetElement(int petElementId, int count) {
    if (checkIndex("savePetElement", petElementId, 0, kMaxPetElementId)) {
        saveInt(key(kPetElementKey, petElementId), count);
    }
}
int DateManger::getPetElement(int petElementId) const {
    return checkIndex("getPetElement", petElementId, 0, kMaxPetElementId) ? readInt(key(kPetElementKey, petElementId))
                                                                          : 0;
}
void DateManger::saveSelectPet(int petElementId) { saveInt(kSelectPetKey, petElementId); }
int DateManger::getSelectPet() const { return readInt(kSelectPetKey, kAbsentSelectPet); }
void DateManger::savePetDay(int stamp) { saveInt(kPetDayKey, stamp); }
int DateManger::getPetDay() const { return readInt(kPetDayKey); }

void DateManger::saveCarttonIsFrist(bool first) { saveBool(kCartoonFirstKey, first); }
bool DateManger::getCarttonIsFrist() const { return readBool(kCartoonFirstKey); }
void DateManger::saveCarttonIsPlay(int cartoonId, bool played) {
    if (checkCartoonId("saveCarttonIsPlay", cartoonId)) saveBool(key(kCartoonPlayKey, cartoonId), played);
}
bool DateManger::getCarttonIsPlay(int cartoonId) const {
    return checkCartoonId("getCarttonIsPlay", cartoonId) && readBool(key(kCartoonPlayKey, cartoonId));
}
void DateManger::saveGuideIsFrist(bool pending) { saveBool(kGuideFirstKey, pending); }
bool DateManger::getGuideIsFrist() const { return readBool(kGuideFirstKey); }
void DateManger::saveGuideSlipBigGate(bool pending) { saveBool(kSlipBigGateKey, pending); }
bool DateManger::getGuideSlipBigGate() const { return readBool(kSlipBigGateKey); }
void DateManger::saveGuideSlipRole(bool pending) { saveBool(kSlipRoleKey, pending); }
bool DateManger::getGuideSlipRole() const { return readBool(kSlipRoleKey); }
void DateManger::saveGuideSlipChallenge(bool pending) { saveBool(kSlipChallengeKey, pending); }
bool DateManger::getGuideSlipChallenge() const { return readBool(kSlipChallengeKey); }
void DateManger::saveGuideLastIndex(int guideId) { saveInt(kGuideLastIndexKey, guideId); }
int DateManger::getGuideLastIndex() const { return readInt(kGuideLastIndexKey, kAbsentGuideLastIndex); }
void DateManger::saveIsGetAwardByGuideId(int guideId, bool taken) {
    if (checkIndex("saveIsGetAwardByGuideId", guideId, 1, kMaxGuideId)) saveBool(key(kGuideAwardKey, guideId), taken);
}
bool DateManger::getIsGetAwardByGuideId(int guideId) const {
    return checkIndex("getIsGetAwardByGuideId", guideId, 1, kMaxGuideId) && readBool(key(kGuideAwardKey, guideId));
}
void DateManger::saveTip(int tipId, bool pending) {
    if (checkIndex("saveTip", tipId, kFirstTipId, kLastTipId)) saveBool(key(kTipKey, tipId), pending);
}
bool DateManger::getTip(int tipId) const {
    return checkIndex("getTip", tipId, kFirstTipId, kLastTipId) && readBool(key(kTipKey, tipId));
}

void DateManger::saveRegisterDay(int stamp) { saveInt(kRegisterDayKey, stamp); }
int DateManger::getRegisterDay() const { return readInt(kRegisterDayKey); }
void DateManger::saveRegisterCount(int count) { saveInt(kRegisterCountKey, count); }
int DateManger::getRegisterCount() const { return readInt(kRegisterCountKey); }
void DateManger::savePay(int payId, bool bought) {
    if (checkIndex("savePay", payId, 1, kMaxPayId)) saveBool(key(kPayKey, payId), bought);
}
bool DateManger::getPay(int payId) const {
    return checkIndex("getPay", payId, 1, kMaxPayId) && readBool(key(kPayKey, payId));
}

} // namespace qh
