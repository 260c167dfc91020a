#include "Classes/shell/DateManger.h"

#include "Classes/shell/SavedKey.h"

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace qh {

namespace {

using Id = SavedKeyId;

const char* const kFirstRunKey = savedKey(Id::FirstRun).pattern;
const char* const kDeviceIdKey = savedKey(Id::DeviceId).pattern;

/// A row's value as the store keeps it: bools as bools, the rest as ints.
Value rowValue(const SavedKey& row, int value) {
    return row.kind == SavedKey::Kind::Bool ? Value(value != 0) : Value(value);
}

using Entries = std::vector<std::pair<std::string, Value>>;

/// Every key the first run writes but the device id and the marker, row by row.
Entries firstRunEntries(int today) {
    Entries e;
    for (const SavedKey& row : savedkeys::kRows) {
        if (row.firstRun == SavedKey::FirstRun::None || row.id == Id::FirstRun) continue;
        row.forEachWritten(
            [&](int index) { e.emplace_back(row.keyFor(index), rowValue(row, row.firstRunValue(index, today))); });
    }
    return e;
}

// Chooses the setter by the Value's own type, so that the typed getters find the kind they ask
// for. What is neither bool nor int goes in as text, which among the entries built here is the
// device id.
bool storeValue(KeyValueStore& store, const std::string& key, const Value& value) {
    switch (value.type()) {
    case Value::Type::Bool: return store.setBool(key, value.asBool());
    case Value::Type::Int: return store.setInt(key, value.asInt());
    default: return store.setString(key, value.asString());
    }
}

/// Writes the entries, then the marker, as one batch when the store gives one; true when all landed.
/// Without a batch the marker is written only after every other key was taken.
bool writeProfile(const Entries& entries, const char* operation) {
    KeyValueStore& store = KeyValueStore::shared();
    const bool batched = store.beginBatch();
    if (!batched) Log::error("DateManger %s: cannot open a batch; writing the first-run keys one by one", operation);
    bool allTaken = true;
    // A refused key does not end the writing: the rest is still tried, only the first refusal is
    // logged, and allTaken stays false to decide the outcome below.
    auto write = [&](const std::string& key, const Value& value) {
        if (storeValue(store, key, value)) return;
        if (allTaken) Log::error("DateManger %s: the store did not take \"%s\"", operation, key.c_str());
        allTaken = false;
    };
    for (const auto& [key, value] : entries) write(key, value);
    // The marker goes last: without it the next start writes the profile again.
    if (batched || allTaken) write(kFirstRunKey, true);
    // Single writes have been handed over one by one, so there is nothing to commit or roll back.
    if (!batched) return allTaken;
    if (!allTaken) {
        store.rollbackBatch();
        return false;
    }
    return store.commitBatch();
}

enum class Marker { Set, Unset, Damaged };

// A stored false is treated like an absent marker. A value of another type is told apart, so that
// openProfile can log what it found before the other keys decide.
Marker readMarker(const KeyValueStore& store) {
    if (!store.has(kFirstRunKey)) return Marker::Unset;
    const Value marker = store.value(kFirstRunKey);
    if (marker.type() != Value::Type::Bool) return Marker::Damaged;
    return marker.asBool() ? Marker::Set : Marker::Unset;
}

// Words for the log line about a damaged marker. readMarker has already ruled out a bool by then,
// so the default covers just the remaining types.
const char* kindName(const Value& value) {
    switch (value.type()) {
    case Value::Type::None: return "unreadable";
    case Value::Type::Int: return "an int";
    case Value::Type::Double: return "a double";
    case Value::Type::String: return "a string";
    default: return "not a bool";
    }
}

} // namespace

// The slot is kept apart from getInstance so that tickCheckpointTimer can look at it without
// making the object.
std::unique_ptr<DateManger>& DateManger::instance() {
    static std::unique_ptr<DateManger> slot;
    return slot;
}

DateManger* DateManger::getInstance() {
    std::unique_ptr<DateManger>& slot = instance();
    // The slot is filled only after the constructor has returned. Code run by the constructor must
    // not call getInstance: it would find the slot still empty and start another construction,
    // without end. The plain new is needed because the constructor is private, out of reach of
    // std::make_unique.
    if (!slot) slot.reset(new DateManger());
    return slot.get();
}

DateManger::DateManger() { openProfile(); }

// Sorts a start into three cases. With the marker set, only gaps are filled. Without a usable
// marker and with no profile key stored, the full first run is written. Without a usable marker
// but with some keys there, the gaps are filled and the marker is written, which keeps a player's
// progress when only the marker is lost.
void DateManger::openProfile() {
    KeyValueStore& store = KeyValueStore::shared();
    const Marker marker = readMarker(store);
    if (marker == Marker::Set) {
        fillInProfile(false);
        return;
    }
    const ValueMap present = store.dump();
    int stored = 0;
    // Only the key names count here, so the stamp passed is a dummy 0. Each key found adds 1: with
    // just "lastmapid" and "gate_on_1" stored, the sum is 2. The device id is not in the list, so
    // a store holding nothing else still gets a first run.
    for (const auto& entry : firstRunEntries(0)) stored += present.count(entry.first) != 0;
    if (marker == Marker::Damaged) {
        Log::error("DateManger: the first-run marker \"%s\" is damaged (%s); %s", kFirstRunKey,
                   kindName(store.value(kFirstRunKey)),
                   stored > 0 ? "the profile's keys are there, so it counts as set" : "no profile is stored");
    } else if (stored > 0) {
        Log::error("DateManger: the first-run marker \"%s\" is not set but %d profile keys are stored; keeping them",
                   kFirstRunKey, stored);
    }
    if (stored == 0) {
        initDate();
        return;
    }
    fillInProfile(true);
}

void DateManger::fillInProfile(bool writeMarker) {
    KeyValueStore& store = KeyValueStore::shared();
    // One read of the whole store: a start cannot afford a query per key. A damaged entry is
    // left out of it, and gets its first-run value like a missing one.
    const ValueMap present = store.dump();
    Entries missing;
    for (auto& entry : firstRunEntries(currentDayStamp())) {
        if (!present.count(entry.first)) missing.push_back(std::move(entry));
    }
    if (!missing.empty()) {
        Log::error("DateManger: the profile lacks %zu of its keys (\"%s\" first); writing their first-run values",
                   missing.size(), missing.front().first.c_str());
    }
    // A profile written before devices had ids of their own gets one now.
    if (getDeviceId().empty()) missing.emplace_back(kDeviceIdKey, makeDeviceId());
    if (missing.empty() && !writeMarker) return;
    if (writeMarker) {
        if (!writeProfile(missing, "fillInProfile"))
            Log::error("DateManger fillInProfile: the profile was not completed");
        return;
    }
    // Not a SaveBatch: the singleton is still being made.
    beginSaves();
    for (const auto& [key, value] : missing) noteSave(key, storeValue(store, key, value));
    endSaves("fillInProfile");
}

// 5 March 2024 has year 124 and month 2, so it gives 1240000 + 200 + 5 = 1240205. A later day has
// a larger stamp, but a difference is not a number of days: 31 December 2023 is 1231131 and the
// next day 1240001.
int DateManger::dayStamp(const LocalDate& date) { return date.yearsSince1900 * 10000 + date.month * 100 + date.day; }

int DateManger::storedPropCap(int propId) { return SavedKey::propCap(propId); }

int DateManger::currentDayStamp() { return dayStamp(Clock::shared().today()); }

// Writes four groups of four hex digits. The mask keeps 16 bits, so a group cannot grow past the
// padded width: 0x1a becomes "001a". Each call also writes a terminator, which the next group
// overwrites; the last one lands at index 16, which is why the buffer has 17 bytes.
std::string DateManger::makeDeviceId() {
    std::random_device entropy;
    char text[17];
    for (int i = 0; i < 4; ++i) std::snprintf(text + 4 * i, 5, "%04x", static_cast<unsigned>(entropy()) & 0xffffu);
    return std::string(text, 16);
}

std::string DateManger::key(const char* format, int index) {
    char text[128];
    std::snprintf(text, sizeof text, format, index);
    return text;
}

// Overwrites whatever is stored under the first-run keys and gives the device a new id.
// openProfile calls it only after finding none of the profile's keys; a call at another time
// resets progress.
void DateManger::initDate() {
    Entries entries = firstRunEntries(currentDayStamp());
    entries.emplace_back(kDeviceIdKey, makeDeviceId());
    if (!writeProfile(entries, "initDate")) {
        Log::error("DateManger initDate: the first-run profile was not saved; the next start writes it again");
        return;
    }
    // writeProfile goes past noteSave, so unflushed_ is not raised and a checkpoint would see
    // nothing to do. The flush is therefore asked for here.
    if (!KeyValueStore::shared().flush()) Log::error("DateManger initDate: flushing the first-run profile failed");
}

void DateManger::tickCheckpointTimer() {
    DateManger* manager = instance().get();
    if (!manager || ++manager->framesSinceCheckpoint_ < kCheckpointFrames) return;
    manager->checkpoint(false);
}

void DateManger::checkpoint(bool wait) {
    framesSinceCheckpoint_ = 0;
    if (!unflushed_ || batchDepth_ > 0) return;
    unflushed_ = false;
    KeyValueStore& store = KeyValueStore::shared();
    if (!(wait ? store.flush() : store.flushInBackground()))
        Log::error("DateManger checkpoint: folding the saves into the store failed");
}

void DateManger::beginSaves() {
    // Only the step from depth 0 to 1 opens a batch. The depth is counted even when opening fails,
    // so that each begin still pairs with its end.
    if (batchDepth_++ > 0) return;
    batchOpen_ = KeyValueStore::shared().beginBatch();
    if (!batchOpen_) Log::error("DateManger: cannot open a batch; the saves land one by one");
}

void DateManger::endSaves(const char* action) {
    // From depth 2 this goes to 1 and returns; from 1 it goes to 0 and commits. An end without a
    // begin is ignored, which keeps the depth from going negative.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // When no batch could be opened, the saves were made singly and the commit is skipped. The
    // action name serves only the log.
    if (batchOpen_ && !KeyValueStore::shared().commitBatch())
        Log::error("DateManger: the saves of %s were not stored", action);
    batchOpen_ = false;
}

void DateManger::saveString(const std::string& key, const std::string& value) {
    noteSave(key, KeyValueStore::shared().setString(key, value));
}

// The setters meet here, so the flag that checkpoint relies on is raised in one place. A new
// setter that calls the store directly would have to raise it itself.
void DateManger::noteSave(const std::string& key, bool taken) {
    unflushed_ = true;
    if (!taken) Log::error("DateManger save \"%s\": the store did not take it", key.c_str());
}

void DateManger::saveRow(SavedKeyId id, int index, int value, const char* operation) {
    const SavedKey& row = savedKey(id);
    if (!row.takes(operation, index)) return;
    if (row.cap) value = std::clamp(value, 0, row.cap(index));
    const std::string key = row.keyFor(index);
    noteSave(key, storeValue(KeyValueStore::shared(), key, rowValue(row, value)));
}

Value DateManger::readRow(SavedKeyId id, int index, const char* operation) const {
    const SavedKey& row = savedKey(id);
    if (!row.takes(operation, index)) return {};
    const std::string key = row.keyFor(index);
    if (!loaded_) return KeyValueStore::shared().value(key);
    const auto found = loaded_->find(key);
    return found == loaded_->end() ? Value() : found->second;
}

bool DateManger::readBool(SavedKeyId id, int index, const char* operation) const {
    return checkedKind(id, index, readRow(id, index, operation)).asBool(savedKey(id).absent != 0);
}

int DateManger::readInt(SavedKeyId id, int index, const char* operation) const {
    return checkedKind(id, index, readRow(id, index, operation)).asInt(savedKey(id).absent);
}

// A bool or int key holding something that reads as no number reads as absent; said once per key.
Value DateManger::checkedKind(SavedKeyId id, int index, Value value) const {
    // The fallback answers only for a value of no kind the key takes.
    const bool readable = savedKey(id).kind == SavedKey::Kind::Bool ? value.asBool(false) == value.asBool(true)
                                                                    : value.asInt(0) == value.asInt(1);
    if (value.type() == Value::Type::None || readable) return value;
    const std::string key = savedKey(id).keyFor(index);
    if (wrongKindLogged_.insert(key).second)
        Log::error("DateManger read \"%s\": not a value of its kind; read as absent", key.c_str());
    return {};
}

DateManger::LoadScope::LoadScope(DateManger& manager) : manager_(manager) {
    manager_.loaded_ = std::make_unique<ValueMap>(KeyValueStore::shared().dump());
}

DateManger::LoadScope::~LoadScope() { manager_.loaded_.reset(); }

void DateManger::saveDeviceId(const std::string& id) { saveString(kDeviceIdKey, id); }
std::string DateManger::getDeviceId() const { return readRow(Id::DeviceId, 0, __func__).asString(); }
void DateManger::saveChallengeRecordName(const std::string& name) {
    saveString(savedKey(Id::RecordName).pattern, name);
}
std::string DateManger::getChallengeRecordName() const { return readRow(Id::RecordName, 0, __func__).asString(); }

void DateManger::saveQuarryhook2IsInit(bool done) { saveRow(Id::FirstRun, 0, done, __func__); }
bool DateManger::getQuarryhook2IsInit() const { return readBool(Id::FirstRun, 0, __func__); }
void DateManger::saveLastMapId(int mapId) { saveRow(Id::LastMapId, 0, mapId, __func__); }
int DateManger::getLastMapId() const { return readInt(Id::LastMapId, 0, __func__); }
void DateManger::saveGateMapOn(int mapId, bool on) { saveRow(Id::MapOn, mapId, on, __func__); }
bool DateManger::getGateMapOn(int mapId) const { return readBool(Id::MapOn, mapId, __func__); }
void DateManger::saveMapLastRoleId(int mapId, int roleId) { saveRow(Id::MapLastRole, mapId, roleId, __func__); }
int DateManger::getMapLastRoleId(int mapId) const { return readInt(Id::MapLastRole, mapId, __func__); }
void DateManger::saveGateOn(int gateId, bool on) { saveRow(Id::GateOn, gateId, on, __func__); }
bool DateManger::getGateOn(int gateId) const { return readBool(Id::GateOn, gateId, __func__); }
void DateManger::saveGateLever(int gateId, int stars) { saveRow(Id::GateLever, gateId, stars, __func__); }
int DateManger::getGateLever(int gateId) const { return readInt(Id::GateLever, gateId, __func__); }
void DateManger::saveHideGateDraw(int gateId, bool open) { saveRow(Id::HideGateDraw, gateId, open, __func__); }
bool DateManger::getHideGateDraw(int gateId) const { return readBool(Id::HideGateDraw, gateId, __func__); }
void DateManger::saveHideGateDay(int stamp) { saveRow(Id::HideGateDay, 0, stamp, __func__); }
int DateManger::getHideGateDay() const { return readInt(Id::HideGateDay, 0, __func__); }
void DateManger::saveChallengeIsOpen(bool open) { saveRow(Id::ChallengeOpen, 0, open, __func__); }
bool DateManger::getChallengeIsOpen() const { return readBool(Id::ChallengeOpen, 0, __func__); }
void DateManger::saveChallengeAppendName(bool pending) { saveRow(Id::ChallengeName, 0, pending, __func__); }
bool DateManger::getChallengeAppendName() const { return readBool(Id::ChallengeName, 0, __func__); }
void DateManger::saveChallengeUpdate(bool pending) { saveRow(Id::ChallengeUpdate, 0, pending, __func__); }
bool DateManger::getChallengeUpdate() const { return readBool(Id::ChallengeUpdate, 0, __func__); }
void DateManger::saveChallengeRecordRoleId(int roleId) { saveRow(Id::RecordRole, 0, roleId, __func__); }
int DateManger::getChallengeRecordRoleId() const { return readInt(Id::RecordRole, 0, __func__); }
void DateManger::saveChallengeRecordLever(int level) { saveRow(Id::RecordLever, 0, level, __func__); }
int DateManger::getChallengeRecordLever() const { return readInt(Id::RecordLever, 0, __func__); }
void DateManger::saveChallengeRecordScore(int score) { saveRow(Id::RecordScore, 0, score, __func__); }
int DateManger::getChallengeRecordScore() const { return readInt(Id::RecordScore, 0, __func__); }
void DateManger::saveChallengeMaxLever(int level) { saveRow(Id::ChallengeMaxLever, 0, level, __func__); }
int DateManger::getChallengeMaxLever() const { return readInt(Id::ChallengeMaxLever, 0, __func__); }
void DateManger::saveRoleOn(int roleId, bool on) { saveRow(Id::RoleOn, roleId, on, __func__); }
bool DateManger::getRoleOn(int roleId) const { return readBool(Id::RoleOn, roleId, __func__); }
void DateManger::saveRoleHaving(int roleId, bool having) { saveRow(Id::RoleHaving, roleId, having, __func__); }
bool DateManger::getRoleHaving(int roleId) const { return readBool(Id::RoleHaving, roleId, __func__); }
void DateManger::savePlayerRoleId(int roleId) { saveRow(Id::PlayerRole, 0, roleId, __func__); }
int DateManger::getPlayerRoleId() const { return readInt(Id::PlayerRole, 0, __func__); }
void DateManger::saveOpenNewRole(bool pending) { saveRow(Id::OpenNewRole, 0, pending, __func__); }
bool DateManger::getOpenNewRole() const { return readBool(Id::OpenNewRole, 0, __func__); }
void DateManger::savePlayerPropNum(int propId, int count) { saveRow(Id::PropNum, propId, count, __func__); }
int DateManger::getPlayerPropNum(int propId) const { return readInt(Id::PropNum, propId, __func__); }
void DateManger::saveMusicBackGround(bool on) { saveRow(Id::Music, 0, on, __func__); }
bool DateManger::getMusicBackGround() const { return readBool(Id::Music, 0, __func__); }
void DateManger::saveMusicEffect(bool on) { saveRow(Id::Effect, 0, on, __func__); }
bool DateManger::getMusicEffect() const { return readBool(Id::Effect, 0, __func__); }
void DateManger::savePetTeach(int petElementId, bool open) { saveRow(Id::PetTeach, petElementId, open, __func__); }
bool DateManger::getPetTeach(int petElementId) const { return readBool(Id::PetTeach, petElementId, __func__); }
void DateManger::savePetHaving(int petElementId, bool having) {
    saveRow(Id::PetHaving, petElementId, having, __func__);
}
bool DateManger::getPetHaving(int petElementId) const { return readBool(Id::PetHaving, petElementId, __func__); }
void DateManger::savePetBorn(int petElementId, bool born) { saveRow(Id::PetBorn, petElementId, born, __func__); }
bool DateManger::getPetBorn(int petElementId) const { return readBool(Id::PetBorn, petElementId, __func__); }
void DateManger::savePetHeart(int petElementId, int hearts) { saveRow(Id::PetHeart, petElementId, hearts, __func__); }
int DateManger::getPetHeart(int petElementId) const { return readInt(Id::PetHeart, petElementId, __func__); }
void DateManger::savePetElement(int petElementId, int count) { saveRow(Id::PetElement, petElementId, count, __func__); }
int DateManger::getPetElement(int petElementId) const { return readInt(Id::PetElement, petElementId, __func__); }
void DateManger::saveSelectPet(int petElementId) { saveRow(Id::SelectPet, 0, petElementId, __func__); }
int DateManger::getSelectPet() const { return readInt(Id::SelectPet, 0, __func__); }
void DateManger::savePetDay(int stamp) { saveRow(Id::PetDay, 0, stamp, __func__); }
int DateManger::getPetDay() const { return readInt(Id::PetDay, 0, __func__); }
void DateManger::saveCarttonIsFrist(bool first) { saveRow(Id::CartoonFirst, 0, first, __func__); }
bool DateManger::getCarttonIsFrist() const { return readBool(Id::CartoonFirst, 0, __func__); }
void DateManger::saveCarttonIsPlay(int cartoonId, bool played) {
    saveRow(Id::CartoonPlay, cartoonId, played, __func__);
}
bool DateManger::getCarttonIsPlay(int cartoonId) const { return readBool(Id::CartoonPlay, cartoonId, __func__); }
void DateManger::saveGuideIsFrist(bool pending) { saveRow(Id::GuideFirst, 0, pending, __func__); }
bool DateManger::getGuideIsFrist() const { return readBool(Id::GuideFirst, 0, __func__); }
void DateManger::saveGuideSlipBigGate(bool pending) { saveRow(Id::SlipBigGate, 0, pending, __func__); }
bool DateManger::getGuideSlipBigGate() const { return readBool(Id::SlipBigGate, 0, __func__); }
void DateManger::saveGuideSlipRole(bool pending) { saveRow(Id::SlipRole, 0, pending, __func__); }
bool DateManger::getGuideSlipRole() const { return readBool(Id::SlipRole, 0, __func__); }
void DateManger::saveGuideSlipChallenge(bool pending) { saveRow(Id::SlipChallenge, 0, pending, __func__); }
bool DateManger::getGuideSlipChallenge() const { return readBool(Id::SlipChallenge, 0, __func__); }
void DateManger::saveGuideLastIndex(int guideId) { saveRow(Id::GuideLastIndex, 0, guideId, __func__); }
int DateManger::getGuideLastIndex() const { return readInt(Id::GuideLastIndex, 0, __func__); }
void DateManger::saveIsGetAwardByGuideId(int guideId, bool taken) { saveRow(Id::GuideAward, guideId, taken, __func__); }
bool DateManger::getIsGetAwardByGuideId(int guideId) const { return readBool(Id::GuideAward, guideId, __func__); }
void DateManger::saveTip(int tipId, bool pending) { saveRow(Id::Tip, tipId, pending, __func__); }
bool DateManger::getTip(int tipId) const { return readBool(Id::Tip, tipId, __func__); }
void DateManger::saveRegisterDay(int stamp) { saveRow(Id::RegisterDay, 0, stamp, __func__); }
int DateManger::getRegisterDay() const { return readInt(Id::RegisterDay, 0, __func__); }
void DateManger::saveRegisterCount(int count) { saveRow(Id::RegisterCount, 0, count, __func__); }
int DateManger::getRegisterCount() const { return readInt(Id::RegisterCount, 0, __func__); }
void DateManger::savePay(int payId, bool bought) { saveRow(Id::Pay, payId, bought, __func__); }
bool DateManger::getPay(int payId) const { return readBool(Id::Pay, payId, __func__); }

} // namespace qh
