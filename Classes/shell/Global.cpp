/*
 * Keeps the state that screens and the running game share in one object built on first use, and
 * answers questions about the game's fixed rules and geometry. Calls that index an array by id go
 * through one range check, which logs a bad id and turns the call away before the array is
 * touched. Awards are multiplied and given the pet's coin bonus as they are added, so the counters
 * hold finished totals. The gate rules rest on splitting a GateId into a map and a small gate; the
 * hidden-gate slots and the challenge draw both build on that split. Purchases and hidden-gate
 * pets come from constant tables, while Player holds the progress they read or change.
 */
#include "Classes/shell/Global.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include "Classes/shell/Player.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenNavigator.h"

#include <cmath>

namespace qh {

namespace {

constexpr int kCoinPropId = 0;
constexpr int kFirstGemPropId = 9;
constexpr int kLastGemPropId = 13;
constexpr int kCoinPetElementId = 4;
constexpr double kCoinPetBonus = 1.2;
constexpr int kFirstHideSmallGateId = 10;
// The tutorial's gates 997..999.
constexpr int kFirstTutorialGateId = 997;
constexpr int kTutorialGateCount = 3;

bool checkId(const char* operation, const char* name, int id, int low, int high) {
    return Global::checkRange("Global", operation, name, id, low, high);
}

// Only the first count entries of pets are meant; the rest are zero-filled, and 0 is itself a
// PetElementId, so a reader must stop at count.
struct HideGatePets {
    int gateId;
    int count;
    int pets[4];
};

// One row for each hidden gate, small gates 10..12 of the five maps: 28 is 18 * 1 + 10. A gate
// without a row reports that it needs no pets.
constexpr HideGatePets kHideGatePets[] = {
    {10, 1, {1}},       {11, 2, {1, 4}},    {12, 3, {1, 3, 4}}, {28, 1, {3}},       {29, 2, {1, 3}},
    {30, 3, {1, 3, 5}}, {46, 1, {4}},       {47, 2, {3, 4}},    {48, 3, {3, 4, 5}}, {64, 1, {5}},
    {65, 2, {3, 5}},    {66, 3, {1, 4, 5}}, {82, 2, {1, 5}},    {83, 2, {4, 5}},    {84, 4, {1, 3, 4, 5}},
};

struct PayGrant {
    int payId;
    int propId;
    int count;
};

// A purchase has one row per kind of goods, so PayId 8 takes four. The grant and the count shown
// for it both read this table, which keeps them in step.
constexpr PayGrant kPayGrants[] = {
    {4, 1, 1000},  {4, 6, 1},                        // ingots, Buddha light
    {6, 1, 1000},  {6, 8, 10},                       // ingots, meat
    {8, 1, 5000},  {8, 4, 5},  {8, 2, 5}, {8, 3, 5}, // ingots, hourglasses, bombs, potions
    {9, 1, 15000},
};

} // namespace

// Hands out the slot itself rather than the object, so that its holder can also empty it; the next
// getInstance then builds a new Global. A pointer taken before that must not be used after it.
std::unique_ptr<Global>& Global::instance() {
    static std::unique_ptr<Global> slot;
    return slot;
}

Global* Global::getInstance() {
    std::unique_ptr<Global>& slot = instance();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new Global());
    return slot.get();
}

Global::Global() = default;
// Defined here because the header only forward-declares ScreenNavigator, and deleting it through
// the unique_ptr needs the complete type.
Global::~Global() = default;

void Global::setScreenNavigator(std::unique_ptr<ScreenNavigator> navigator) { navigator_ = std::move(navigator); }

// -- ranking list

ChallengeRecord_ Global::getRankingRecord(int index) const {
    if (!checkId("getRankingRecord", "index", index, 0, kRankingSize - 1)) return {};
    return ranking_[index];
}

void Global::setRankingRecord(int index, const ChallengeRecord_& record) {
    if (!checkId("setRankingRecord", "index", index, 0, kRankingSize - 1)) return;
    ranking_[index] = record;
}

void Global::setRankingCount(int count) {
    // Unlike a bad index, a bad count is corrected instead of ignored: 25 becomes 20 and -3
    // becomes 0. Entries past the count keep their old contents.
    if (count < 0 || count > kRankingSize) {
        Log::error("Quarryhook2 Global setRankingCount  count = %d  held to 0..%d", count, kRankingSize);
        count = count < 0 ? 0 : kRankingSize;
    }
    rankingCount_ = count;
}

void Global::setOwnRankingIndex(int index) {
    // The lower bound is kNoOwnRanking, so clearing the index with -1 passes without a log line.
    if (!checkId("setOwnRankingIndex", "index", index, kNoOwnRanking, kRankingSize - 1)) return;
    ownRankingIndex_ = index;
}

// -- plain state

void Global::setChallengeLevel(int level) {
    challengeLevel_ = level;
    // No gate has the id 0, so the first draw of the next run has no earlier gate to avoid.
    if (level == 0) lastChallengeGateId_ = 0;
}

void Global::setCartoonId(int gateId) {
    // The five gates are the first ones of maps 0..4, 18 * map + 1; they must follow kGatesPerMap
    // if it changes.
    switch (gateId) {
    case 1: cartoonId_ = 1; break;
    case 19: cartoonId_ = 2; break;
    case 37: cartoonId_ = 3; break;
    case 55: cartoonId_ = 4; break;
    case 73: cartoonId_ = 5; break;
    case -1: cartoonId_ = 999; break;
    default: cartoonId_ = 0; break;
    }
}

bool Global::getCurrGameLayerLoadDynamicTarget(int moverId) const {
    if (!checkId("getCurrGameLayerLoadDynamicTarget", "_id", moverId, kFirstMoverId, kFirstMoverId + kMoverCount - 1)) {
        return false;
    }
    // Ids start at 5001, so 5001 reads element 0 and 5017 element 16.
    return loadedMover_[moverId - kFirstMoverId];
}

void Global::setCurrGameLayerLoadDynamicTarget(int moverId, bool loaded) {
    if (!checkId("setCurrGameLayerLoadDynamicTarget", "_id", moverId, kFirstMoverId, kFirstMoverId + kMoverCount - 1)) {
        return;
    }
    loadedMover_[moverId - kFirstMoverId] = loaded;
}

void Global::initCurrGameLayerLoadDynamicTarget() { loadedMover_.fill(false); }

// -- per-game counters

void Global::setContinuesCount(int n) {
    // The longest combo follows the current one at once: at combo 4 with longest 4, adding 1 makes
    // both 5.
    continuesCount_ += n;
    if (continuesCount_ > maxContinuesCount_) maxContinuesCount_ = continuesCount_;
}

int Global::getPropAwardNumById(int propId) const {
    if (!checkId("getPropAwardNumById", "_propId", propId, 0, kPropCount - 1)) return 0;
    return propAwardGet_[propId];
}

void Global::appendPropAwardGet(int propId, int n) {
    if (!checkId("appendPropAwardGet", "_propId", propId, 0, kPropCount - 1)) return;
    addAward(propId, n);
    // A negative n lowers the award but leaves the pickup count alone.
    if (propId >= kFirstGemPropId && propId <= kLastGemPropId && n > 0) getJewelCount_ += n;
}

void Global::appendPropAwardGet(int targetType, int propId, int n) {
    if (!checkId("appendPropAwardGet", "_targetType", targetType, 0, kTargetTypeCount - 1)) return;
    if (!checkId("appendPropAwardGet", "_propId", propId, 0, kPropCount - 1)) return;
    // The multiplier comes before the coin bonus: 5 coins at times 2 are passed on as 10, which
    // pet 4 turns into 12.
    addAward(propId, n * valueTimes_[targetType]);
    // Pickups count n without the multiplier: 2 gems at times 3 add 6 to the award and 2 here.
    if (propId >= kFirstGemPropId && propId <= kLastGemPropId && n > 0) getJewelCount_ += n;
}

// Indexes without a check, so callers must have validated propId first.
void Global::addAward(int propId, int amount) {
    int& counter = propAwardGet_[propId];
    if (propId == kCoinPropId && Player::getInstance()->getSelectPet() == kCoinPetElementId) {
        // The fraction is dropped on each call, so the size of the steps matters: one award of 10
        // gives 12, while ten awards of 1 give 10, each 1.2 being cut back to 1.
        counter = static_cast<int>(std::trunc(counter + amount * kCoinPetBonus));
    } else {
        counter += amount;
    }
}

// Call initContinuesCount as well when a new game starts: a combo of 6 left standing would make
// the longest combo 7 at the next catch.
void Global::initPropAwardGet() {
    propAwardGet_.fill(0);
    maxContinuesCount_ = 0;
    getJewelCount_ = 0;
}

int Global::getPetElementGetById(int petElementId) const {
    if (!checkId("getPetElementGetById", "_petElementId", petElementId, 0, kPetElementCount - 1)) return 0;
    return petElementGet_[petElementId];
}

void Global::appendPetElementGet(int petElementId, int n) {
    if (!checkId("appendPetElementGet", "_petElementId", petElementId, 0, kPetElementCount - 1)) return;
    petElementGet_[petElementId] += n;
}

void Global::initPetElementGet() { petElementGet_.fill(0); }

int Global::getValueTimes(int targetType) const {
    // The fallback is 1, not 0, so that multiplying by it leaves an amount unchanged.
    if (!checkId("getValueTimes", "_targetType", targetType, 0, kTargetTypeCount - 1)) return 1;
    return valueTimes_[targetType];
}

void Global::setValueTimes(int targetType, int times) {
    if (!checkId("setValueTimes", "_targetType", targetType, 0, kTargetTypeCount - 1)) return;
    valueTimes_[targetType] = times;
}

void Global::initValueTimes() { valueTimes_.fill(1); }

// -- rule tables

int Global::getTimeByChallengeLevel() const {
    const int t = challengeTimeLevel_;
    if (t <= 0) return -1;
    if (t == 1) return 60;
    // Levels 2..5 give 50, 40, 30 and 20 seconds; higher levels stay at 20.
    if (t <= 5) return 70 - 10 * t;
    return 20;
}

int Global::getRoleSpeedByRoleId(int roleId) {
    static constexpr int kSpeeds[] = {5, 2, 2, 3, 4, 4};
    return roleId >= 0 && roleId <= 5 ? kSpeeds[roleId] : -1;
}

int Global::getRoleSwapSpeedByRoleId(int roleId) {
    static constexpr int kSpeeds[] = {5, 2, 3, 4, 5, 3};
    return roleId >= 0 && roleId <= 5 ? kSpeeds[roleId] : -1;
}

int Global::getRolePriceByRoleId(int roleId) {
    switch (roleId) {
    case 2: return 1000;
    case 3: return 2000;
    case 4: return 5000;
    case 5: return 9999;
    default: return -1;
    }
}

int Global::getChallengCostByChallengeType(int challengeLevelType) {
    switch (challengeLevelType) {
    case 1: return 100;
    case 2: return 500;
    case 3: return 1000;
    default: return -1;
    }
}

int Global::getPetHeartFull(int petElementId) {
    switch (petElementId) {
    case 1: return 20;
    case 3: return 50;
    case 4: return 75;
    case 5: return 99;
    default: return -1;
    }
}

bool Global::getPetIsOpenByIdAndNum(int petElementId, int count) {
    return petElementId >= 0 && petElementId <= 5 && count > 0;
}

// The role takes the last decimal digit, so map 3 with role 2 gives 32; ids stay distinct only
// while roles are below 10.
int Global::getWordsIdByMapIdAndRoleId(int mapId, int roleId) { return mapId * 10 + roleId; }

// Values up to 1000 are taken as control types already and pass through unchanged.
int Global::getGameControlTypeById(int typeId) { return typeId <= 1000 ? typeId : typeId / 1000; }

int Global::getSceneSpeedByMapId(int mapValue) {
    // Only the last decimal digit counts: 23 has style 3 and gives 10, while 20 gives -1.
    const int style = mapValue % 10;
    return style >= 1 && style <= 5 ? 10 : -1;
}

int Global::getMapIdByGateId(int gateId) {
    // Ids start at 1, so one is taken off before dividing: gate 18 is still on map 0 and gate 19
    // begins map 1.
    return gateId >= 1 && gateId <= kMaxGateId ? (gateId - 1) / kGatesPerMap : -1;
}

int Global::getSmallGateIdByGateId(int gateId) {
    if (gateId >= 1 && gateId <= kMaxGateId) return (gateId - 1) % kGatesPerMap + 1;
    if (gateId >= kFirstTutorialGateId && gateId < kFirstTutorialGateId + kTutorialGateCount)
        return gateId - kFirstTutorialGateId + 1;
    return -1;
}

bool Global::isHideGate(int gateId) { return getHideGateSlot(gateId) >= 0; }

// Both halves of the id are tested, since tutorial gates have a small gate but no map. Gate 28 is
// map 1, small gate 10, hence slot 3 * 1 + 10 - 10 = 3.
int Global::getHideGateSlot(int gateId) {
    const int map = getMapIdByGateId(gateId);
    const int small = getSmallGateIdByGateId(gateId);
    if (map < 0 || small < kFirstHideSmallGateId || small >= kFirstHideSmallGateId + kHideGatesPerMap) return -1;
    return kHideGatesPerMap * map + small - kFirstHideSmallGateId;
}

// Inverse of getHideGateSlot: slot 3 gives map 1 and small gate 10, gate 28. The slot is not
// checked, so the caller must keep it in 0..14.
int Global::getHideGateIdBySlot(int slot) {
    return getGateId(slot / kHideGatesPerMap, kFirstHideSmallGateId + slot % kHideGatesPerMap);
}

void Global::logBadId(const char* who, const char* operation, const char* name, int id, const std::string& fault) {
    Log::error("Quarryhook2 %s %s  %s = %d  %s", who, operation, name, id, fault.c_str());
}

bool Global::checkRange(const char* who, const char* operation, const char* name, int id, int low, int high) {
    if (id >= low && id <= high) return true;
    logBadId(who, operation, name, id, "not in " + std::to_string(low) + ".." + std::to_string(high));
    return false;
}

bool Global::checkHideGate(const char* who, const char* operation, int gateId) {
    if (isHideGate(gateId)) return true;
    logBadId(who, operation, "_gateId", gateId, "not a hidden gate");
    return false;
}

int Global::getSimleGateNumAndGateIdBySelectBigGateType(std::vector<int>& gateIds) const {
    const int map = selectGateType_;
    if (map < 0 || map >= kGateMapCount) return -1;
    // Appends without clearing, so the caller passes an empty vector if it wants just this map;
    // map 1 adds 19..30.
    for (int small = 1; small <= kShownGatesPerMap; ++small) gateIds.push_back(getGateId(map, small));
    return kShownGatesPerMap;
}

// Meant to run once per completed purchase: nothing here looks at the bought mark, so a second
// call adds the goods again.
void Global::getPayAwardByPayId(int payId) {
    if (!checkId("getPayAwardByPayId", "_payId", payId, 1, Player::kPayCount)) return;
    Player& player = *Player::getInstance();
    // Lives until the function returns, so its scope covers the saving of the goods as well as the
    // bought mark; keep setPay inside it.
    SaveBatch batch("getPayAwardByPayId");
    for (const PayGrant& grant : kPayGrants) {
        if (grant.payId != payId) continue;
        player.appendPropNum(grant.propId, grant.count);
        player.savePropNum(grant.propId);
    }
    player.setPay(payId, true);
}

int Global::getPayAwardNumByPayId(int payId, int propId) {
    int granted = 0;
    for (const PayGrant& grant : kPayGrants) {
        if (grant.payId == payId && grant.propId == propId) granted += grant.count;
    }
    return granted;
}

// For closed gate 47 this appends 3 and 4 and returns 2; earlier contents of the vector stay. A
// return of 0 does not tell an open gate from an id that has no row.
int Global::getPetElementIdByHideGateId(int gateId, std::vector<int>& petElementIds) const {
    for (const HideGatePets& entry : kHideGatePets) {
        if (entry.gateId != gateId) continue;
        if (Player::getInstance()->getGateOpenStatusByGateId(gateId)) return 0;
        petElementIds.insert(petElementIds.end(), entry.pets, entry.pets + entry.count);
        return entry.count;
    }
    return 0;
}

// Draws a map up to the one of the highest open gate, then a normal gate on it. Maps are equally
// weighted, not gates: with top 20, gates 19 and 20 share about half the draws and gates 1..9 the
// other half.
int Global::getNextChallengeGateId() {
    int top = Player::getInstance()->getMaxOpenGateId();
    // Without this fallback topMap would be -1 and the draw below would take a remainder by zero.
    if (getMapIdByGateId(top) < 0) {
        Log::error("Quarryhook2 Global getNextChallengeGateId  top = %d  not a GateId; drawing from gate 1", top);
        top = 1;
    }
    const int topMap = getMapIdByGateId(top);
    Random& random = Random::shared();
    const int map = random.next() % (topMap + 1);
    const int first = getGateId(map, 1);
    int result;
    if (map != topMap) {
        result = first + random.next() % kNormalGatesPerMap;
    } else {
        // On the top map only gates up to top are drawn: top 23 is small gate 5, giving 19..23. A
        // top beyond the ninth gate means all nine normal gates are available.
        const int small = getSmallGateIdByGateId(top);
        if (small == 1) {
            result = top;
        } else if (small > kNormalGatesPerMap) {
            result = first + random.next() % kNormalGatesPerMap;
        } else {
            result = first + random.next() % small;
        }
    }
    // The last normal gate of a map moves down, any other up.
    if (result == lastChallengeGateId_)
        result = getSmallGateIdByGateId(result) == kNormalGatesPerMap ? result - 1 : result + 1;
    return result;
}

// -- geometry

bool Global::isInRect(const Rect& rect, double x, double y) {
    // Points exactly on an edge count as outside.
    return x < rect.maxX() && y < rect.maxY() && x > rect.minX() && y > rect.minY();
}

bool Global::isInCircle(double x1, double y1, double x2, double y2, double radius) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    // Compares squares, which gives the same answer as the distance without a square root.
    return dx * dx + dy * dy < radius * radius;
}

namespace {
// Reduces the rectangle to the lowest and highest angle of its corners as seen from the centre,
// then compares that span with the given range. The range must be in degrees on the same scale as
// the corners, counted from 0 up, with startAngle not above endAngle.
bool angularOverlap(double (&angles)[4], double centreX, double centreY, const double (&corners)[4][2],
                    double startAngle, double endAngle) {
    for (int i = 0; i < 4; ++i) {
        angles[i] = std::atan2(corners[i][1] - centreY, corners[i][0] - centreX) * 180 / Global::kPi;
        // atan2 gives negative angles below the centre; -90 becomes 270, so all four corners are
        // compared on one scale.
        Global::changeAngleAtan2To360(&angles[i]);
    }
    const double low = Global::getMin(angles, 4);
    const double high = Global::getMax(angles, 4);
    // The first two tests find a range end inside the span; the last two find a range reaching
    // across one of its bounds. For corners spanning 200..230, the range 210..220 passes the first
    // and 190..240 the third.
    return (startAngle > low && startAngle < high) || (endAngle > low && endAngle < high) ||
           (startAngle < low && endAngle > low) || (startAngle < high && endAngle > high);
}
} // namespace

bool Global::intersectCCRectWithSector(const Rect& rect, double centreX, double centreY, double startAngle,
                                       double endAngle) {
    const double corners[4][2] = {
        {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}, {rect.maxX(), rect.minY()}, {rect.minX(), rect.minY()}};
    double angles[4];
    return angularOverlap(angles, centreX, centreY, corners, startAngle, endAngle);
}

bool Global::intersectCCRectWithSector(double x1, double y1, double x2, double y2, double centreX, double centreY,
                                       double startAngle, double endAngle) {
    // Corner order does not matter, as only the smallest and largest angle are used; either pair
    // of opposite corners will do.
    const double corners[4][2] = {{x2, y2}, {x2, y1}, {x1, y2}, {x1, y1}};
    double angles[4];
    return angularOverlap(angles, centreX, centreY, corners, startAngle, endAngle);
}

double Global::getMin(const double* values, int count) {
    double least = values[0];
    for (int i = 1; i < count; ++i) {
        if (values[i] < least) least = values[i];
    }
    return least;
}

double Global::getMax(const double* values, int count) {
    double most = values[0];
    for (int i = 1; i < count; ++i) {
        if (values[i] > most) most = values[i];
    }
    return most;
}

void Global::changeAngleAtan2To360(double* angle) {
    while (*angle < 0) *angle += 360;
}

// Century years need the 400 rule: 2000 is a leap year, 1900 is not.
bool Global::isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

} // namespace qh
