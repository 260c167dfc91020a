/*
 * Keeps the player's profile in the shared key-value store, one typed key for each saved fact.
 * Making the singleton checks the first-run marker and then writes the default profile, fills its
 * gaps or leaves it alone, before the caller gets the pointer. After that a setter checks its
 * index where a range applies, builds the key and hands the store's answer to noteSave, while the
 * getters read straight from the store, so no value is cached here. The batch depth and the
 * unflushed flag tie the saves to the checkpoint, which waits while a batch is open.
 */
#include "Classes/shell/DateManger.h"

#include <algorithm>
#include <limits>

#include "Classes/shell/Global.h"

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

// These strings are the saved format. If one is respelled, the old value stays behind under the
// old key and, where firstRunEntries lists the key, the next start finds it missing and writes the
// default. Odd spellings must therefore stay.
constexpr const char* kFirstRunKey = "Quarryhook2";
constexpr const char* kDeviceIdKey = "device_id";
constexpr const char* kLastMapIdKey = "lastmapid";
// A name with %d is a format for DateManger::key and takes exactly one int. Handed to the store as
// it stands, it would be one key shared by all indexes.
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

// What a getter answers when its key is not stored. This need not be the first-run value: the last
// map falls back to 5 here but is written as 0 on a first start.
constexpr int kAbsentLastMapId = 5;
constexpr int kAbsentPlayerRoleId = 1;
constexpr int kAbsentGuideLastIndex = 5;
// Zero is a valid pet index, so a missing selection has to answer -1 and not the usual 0.
constexpr int kAbsentSelectPet = -1;

constexpr int kMaxMapId = 5;
constexpr int kMaxRoleId = 6;
constexpr int kMaxPetElementId = 5;
constexpr int kMaxGuideId = 7;
constexpr int kFirstTipId = 31;
constexpr int kLastTipId = 49;
// The ids have gaps, so they are listed instead of bounded. checkCartoonId and the first-run loop
// both read this list, so a new episode needs its id here to be accepted.
constexpr int kCartoonIds[] = {-999, 999, 1, 2, 3, 4, 5};

constexpr int kMaxGateId = Global::kMaxGateId;

/// Logs an index outside [low, high]; true when it is inside.
bool checkIndex(const char* operation, int index, int low, int high) {
    return Global::checkRange("DateManger", operation, "index", index, low, high);
}

// By the header the hidden gates lie in separate groups, 10 to 12, 28 to 30 and so on, so a low
// and a high bound would let ordinary gates through.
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

using Entries = std::vector<std::pair<std::string, Value>>;

/// Every key the first run writes but the device id and the marker, in the order it writes them.
Entries firstRunEntries(int today) {
    // initDate writes the whole list, fillInProfile compares it with the store and openProfile
    // counts its keys. A key added here therefore also reaches existing profiles, at their next
    // start.
    Entries e;
    auto add = [&e](std::string key, Value value) { e.emplace_back(std::move(key), std::move(value)); };
    add(kLastMapIdKey, 0);
    for (int gate = 1; gate <= kMaxGateId; ++gate) {
        // The comparison yields a bool, so gate 1 starts open and the others closed. The type
        // matters as much as the value, because storeValue picks the setter by it; a plain 1 or 0
        // would be stored as an int.
        add(DateManger::key(kGateOnKey, gate), gate == 1);
        add(DateManger::key(kGateLeverKey, gate), 0);
    }
    for (int map = 0; map <= kMaxMapId; ++map) {
        add(DateManger::key(kMapOnKey, map), map == 0);
        add(DateManger::key(kMapLastRoleKey, map), 0);
    }
    add(kHideGateDayKey, today);
    for (int slot = 0; slot < Global::kHideGateCount; ++slot)
        add(DateManger::key(kHideGateDrawKey, Global::getHideGateIdBySlot(slot)), true);
    for (int role = 0; role <= kMaxRoleId; ++role) {
        // The selected role written further down is 1, so role 1 has to stay among the owned ones.
        const bool owned = role == 0 || role == 1 || role == 4;
        add(DateManger::key(kRoleOnKey, role), owned);
        add(DateManger::key(kRoleHavingKey, role), owned);
    }
    for (int prop = 1; prop <= DateManger::kMaxSavedPropId; ++prop) add(DateManger::key(kPropNumKey, prop), 0);
    add(kOpenNewRoleKey, false);
    add(kPlayerRoleKey, 1);
    add(kMusicKey, true);
    add(kEffectKey, true);
    add(kSelectPetKey, -1);
    add(kPetDayKey, today);
    for (int pet = 0; pet <= kMaxPetElementId; ++pet) {
        add(DateManger::key(kPetTeachKey, pet), true);
        add(DateManger::key(kPetHavingKey, pet), false);
        add(DateManger::key(kPetElementKey, pet), 0);
        add(DateManger::key(kPetHeartKey, pet), 0);
        add(DateManger::key(kPetBornKey, pet), false);
    }
    add(kCartoonFirstKey, false);
    // The index may be negative: -999 gives the key "cartoon_play_-999".
    for (int cartoon : kCartoonIds) add(DateManger::key(kCartoonPlayKey, cartoon), false);
    add(kGuideFirstKey, true);
    add(kSlipBigGateKey, true);
    add(kSlipRoleKey, true);
    add(kSlipChallengeKey, true);
    add(kGuideLastIndexKey, 5);
    for (int guide = 1; guide <= kMaxGuideId; ++guide) add(DateManger::key(kGuideAwardKey, guide), false);
    for (int tip = kFirstTipId; tip <= kLastTipId; ++tip) add(DateManger::key(kTipKey, tip), true);
    for (int pay = 1; pay <= 6; ++pay) add(DateManger::key(kPayKey, pay), false);
    add(kChallengeOpenKey, false);
    add(kChallengeUpdateKey, false);
    add(kChallengeNameKey, true);
    // The getter answers 0 when this key is absent, so it is this entry that makes a fresh profile
    // report -1, no record.
    add(kRecordLeverKey, -1);
    add(kRegisterCountKey, 0);
    // Zero matches no real day, since a stamp from 1900 on is at least 1, so a fresh profile
    // cannot look as if it had been stamped today.
    add(kRegisterDayKey, 0);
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
        // Presence alone decides. A stored value is not compared with its default, so progress
        // stays as it is. Moving the entry out is fine because the list is a temporary made for
        // this loop.
        if (!present.count(entry.first)) missing.push_back(std::move(entry));
    }
    // Tested before the device id is added, so the count and the first name in the log are about
    // profile keys alone.
    if (!missing.empty()) {
        Log::error("DateManger: the profile lacks %zu of its keys (\"%s\" first); writing their first-run values",
                   missing.size(), missing.front().first.c_str());
    }
    // A profile written before devices had ids of their own gets one now.
    if (getDeviceId().empty()) missing.emplace_back(kDeviceIdKey, makeDeviceId());
    // A start with a whole profile ends here without a write. With writeMarker set it goes on even
    // when nothing is missing, since the marker itself has still to be stored.
    if (missing.empty() && !writeMarker) return;
    // The marker must not land ahead of the keys it vouches for, so this path goes through
    // writeProfile, which lands all or nothing when it has a batch.
    if (writeMarker) {
        if (!writeProfile(missing, "fillInProfile")) Log::error("DateManger fillInProfile: the profile was not completed");
        return;
    }
    // Not a SaveBatch: the singleton is still being made.
    beginSaves();
    // With the marker already set, each key stands for itself: a refused one is logged, the others
    // are still committed, and the next start finds the gap again.
    for (const auto& [key, value] : missing) noteSave(key, storeValue(store, key, value));
    endSaves("fillInProfile");
}

// 5 March 2024 has year 124 and month 2, so it gives 1240000 + 200 + 5 = 1240205. A later day has
// a larger stamp, but a difference is not a number of days: 31 December 2023 is 1231131 and the
// next day 1240001.
int DateManger::dayStamp(const LocalDate& date) { return date.yearsSince1900 * 10000 + date.month * 100 + date.day; }

// INT_MAX as the answer lets the std::min in savePlayerPropNum return the count unchanged, so
// props without a bound need no branch there.
int DateManger::storedPropCap(int propId) {
    if (propId == 2 || propId == 3 || propId == 4) return 99;
    if (propId == 7 || propId == 8) return 99999;
    return std::numeric_limits<int>::max();
}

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
    // Reads the slot directly, since getInstance would create the object, and with it the profile,
    // on a mere frame tick.
    DateManger* manager = instance().get();
    // The count is raised before it is compared: frame 1799 still returns, frame 1800 goes on, and
    // checkpoint sets the count back to 0.
    if (!manager || ++manager->framesSinceCheckpoint_ < kCheckpointFrames) return;
    manager->checkpoint();
}

void DateManger::checkpoint() {
    framesSinceCheckpoint_ = 0;
    // During a batch the flag stays raised, so the saves are picked up by a later checkpoint. The
    // frame count has already been reset, so the timer tries again only after another full
    // interval.
    if (!unflushed_ || batchDepth_ > 0) return;
    unflushed_ = false;
    if (!KeyValueStore::shared().flush()) Log::error("DateManger checkpoint: folding the saves into the store failed");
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

void DateManger::saveBool(const std::string& key, bool value) { noteSave(key, KeyValueStore::shared().setBool(key, value)); }

void DateManger::saveInt(const std::string& key, int value) { noteSave(key, KeyValueStore::shared().setInt(key, value)); }

void DateManger::saveString(const std::string& key, const std::string& value) {
    noteSave(key, KeyValueStore::shared().setString(key, value));
}

// The setters meet here, so the flag that checkpoint relies on is raised in one place. A new
// setter that calls the store directly would have to raise it itself.
void DateManger::noteSave(const std::string& key, bool taken) {
    unflushed_ = true;
    if (!taken) Log::error("DateManger save \"%s\": the store did not take it", key.c_str());
}

namespace {
// The fallback answers for an absent key. Flags use false throughout, so one that should start as
// true depends on its entry in firstRunEntries.
bool readBool(const std::string& key, bool fallback = false) { return KeyValueStore::shared().getBool(key, fallback); }
int readInt(const std::string& key, int fallback = 0) { return KeyValueStore::shared().getInt(key, fallback); }
} // namespace

// Saving false does not reset the profile: the next start finds the other keys, keeps them and
// sets the marker again.
void DateManger::saveQuarryhook2IsInit(bool done) { saveBool(kFirstRunKey, done); }
bool DateManger::getQuarryhook2IsInit() const { return readBool(kFirstRunKey); }

void DateManger::saveDeviceId(const std::string& id) { saveString(kDeviceIdKey, id); }
// Answers empty text when no id is stored; fillInProfile relies on that to know that one must be
// made.
std::string DateManger::getDeviceId() const { return KeyValueStore::shared().getString(kDeviceIdKey, {}); }

void DateManger::saveLastMapId(int mapId) { saveInt(kLastMapIdKey, mapId); }
int DateManger::getLastMapId() const { return readInt(kLastMapIdKey, kAbsentLastMapId); }

void DateManger::saveGateMapOn(int mapId, bool on) {
    if (checkIndex("saveGateMapOn", mapId, 0, kMaxMapId)) saveBool(key(kMapOnKey, mapId), on);
}
bool DateManger::getGateMapOn(int mapId) const {
    // The check comes first and cuts the read short. Map 6 is logged and answers false, and the
    // key "map_on_6" is not looked up. The other indexed flags work the same way.
    return checkIndex("getGateMapOn", mapId, 0, kMaxMapId) && readBool(key(kMapOnKey, mapId));
}

void DateManger::saveMapLastRoleId(int mapId, int roleId) {
    if (checkIndex("saveMapLastRoleId", mapId, 0, kMaxMapId)) saveInt(key(kMapLastRoleKey, mapId), roleId);
}
int DateManger::getMapLastRoleId(int mapId) const {
    // A number needs the conditional in place of &&, which would turn the stored value into a
    // bool. A refused index answers 0, the same as an absent key.
    return checkIndex("getMapLastRoleId", mapId, 0, kMaxMapId) ? readInt(key(kMapLastRoleKey, mapId)) : 0;
}

void DateManger::saveGateOn(int gateId, bool on) {
    if (checkIndex("saveGateOn", gateId, 1, kMaxGateId)) saveBool(key(kGateOnKey, gateId), on);
}
bool DateManger::getGateOn(int gateId) const {
    return checkIndex("getGateOn", gateId, 1, kMaxGateId) && readBool(key(kGateOnKey, gateId));
}

// Only the gate is checked. The stars are stored as given, even when lower than the saved ones, so
// keeping a best result is up to the caller.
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
// The own record is spread over separate keys for role, level, score and name, each saved by its
// own call. Put them in one SaveBatch, or an interruption may leave parts of two runs. Role and
// score have no first-run entry and answer 0 until a record is saved.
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
// Ownership is kept apart under the "role_having" keys and is not consulted here, so the caller
// answers for choosing a role the player has.
void DateManger::savePlayerRoleId(int roleId) { saveInt(kPlayerRoleKey, roleId); }
int DateManger::getPlayerRoleId() const { return readInt(kPlayerRoleKey, kAbsentPlayerRoleId); }
void DateManger::saveOpenNewRole(bool pending) { saveBool(kOpenNewRoleKey, pending); }
bool DateManger::getOpenNewRole() const { return readBool(kOpenNewRoleKey); }

void DateManger::savePlayerPropNum(int propId, int count) {
    if (!checkIndex("savePlayerPropNum", propId, 0, kMaxSavedPropId)) return;
    // Holds the count to the cap without a message: 150 of prop 2 is stored as 99, while 150 of
    // prop 5 stays 150.
    saveInt(key(kPropNumKey, propId), std::min(count, storedPropCap(propId)));
}
int DateManger::getPlayerPropNum(int propId) const {
    return checkIndex("getPlayerPropNum", propId, 0, kMaxSavedPropId) ? readInt(key(kPropNumKey, propId)) : 0;
}

void DateManger::saveMusicBackGround(bool on) { saveBool(kMusicKey, on); }
// An absent key means silence; music and effects start switched on only because the first run
// writes true for both.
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
// A waiting egg and a hatched pet are separate flags that nothing here keeps in step, so an action
// that changes both belongs in one SaveBatch.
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
// Stored without an index check, because -1 has to pass as the choice of no pet.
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
// For this flag and the three swipe flags below, true means still to come, so finishing a tutorial
// saves false.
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
    // Stages count from 1, so 0 is refused and logged just as 8 is.
    if (checkIndex("saveIsGetAwardByGuideId", guideId, 1, kMaxGuideId)) saveBool(key(kGuideAwardKey, guideId), taken);
}
bool DateManger::getIsGetAwardByGuideId(int guideId) const {
    return checkIndex("getIsGetAwardByGuideId", guideId, 1, kMaxGuideId) && readBool(key(kGuideAwardKey, guideId));
}
void DateManger::saveTip(int tipId, bool pending) {
    if (checkIndex("saveTip", tipId, kFirstTipId, kLastTipId)) saveBool(key(kTipKey, tipId), pending);
}
bool DateManger::getTip(int tipId) const {
    // True means still to be shown, so an id outside the range reads like a tip the player has
    // already seen.
    return checkIndex("getTip", tipId, kFirstTipId, kLastTipId) && readBool(key(kTipKey, tipId));
}

// Stamp and count are two keys describing one state. Saved outside a common batch, a new stamp
// could be stored with the old count.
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
