// What lives only while the process runs and is shared between the screens and
// the game: the screens' navigator, the current selections, the challenge run, the
// counters of the running game, the hook's pivot and status, the time ratio, the
// gem-skill parameters and the downloaded ranking list; plus the game's fixed
// rule tables and the geometry helpers. Nothing here is saved. Depends on
// Player (award bonus, grants, hidden gates, challenge draw) and engine/base.
#pragma once

#include "engine/base/Rect.h"

#include "Classes/shell/ChallengeRecord_.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qh {

class ScreenNavigator;

class Global {
public:
    /// Size of the ranking list.
    static constexpr int kRankingSize = 20;
    /// The own-entry index while no entry of the list is the player's.
    static constexpr int kNoOwnRanking = -1;
    /// Number of PropIds (0..13).
    static constexpr int kPropCount = 14;
    /// Number of PetElementIds (0..5).
    static constexpr int kPetElementCount = 6;
    /// Number of TargetTypes (0..8).
    static constexpr int kTargetTypeCount = 9;
    /// First DynamicTargetId; the ids run 5001..5017.
    static constexpr int kFirstMoverId = 5001;
    /// Number of DynamicTargetIds.
    static constexpr int kMoverCount = 17;

    /// The shared state, made on first use.
    static Global* getInstance();
    ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // -- screen navigator
    /// The screens' navigator, or null before start-up registered one.
    ScreenNavigator* getScreenNavigator() const { return navigator_.get(); }
    /// Registers the screens' navigator; Global keeps it for the life of the process.
    void setScreenNavigator(std::unique_ptr<ScreenNavigator> navigator);

    // -- ranking list
    /// Entry of the downloaded ranking list; an index outside 0..19 is logged and gives an empty record.
    ChallengeRecord_ getRankingRecord(int index) const;
    /// Stores an entry of the ranking list; an index outside 0..19 is logged and ignored.
    void setRankingRecord(int index, const ChallengeRecord_& record);
    /// Number of valid ranking entries.
    int getRankingCount() const { return rankingCount_; }
    /// Sets the number of valid entries, held to 0..20 (a larger count is logged).
    void setRankingCount(int count);
    /// Index of the player's own entry in the ranking list; -1 while no entry is the player's.
    int getOwnRankingIndex() const { return ownRankingIndex_; }
    /// Sets the own entry's index, or -1 for none; an index outside -1..19 is logged and ignored.
    void setOwnRankingIndex(int index);

    // -- plain state
    /// Length of the current frame in sixtieths of a second (at most 2).
    float getTimeRatio() const { return timeRatio_; }
    void setTimeRatio(float ratio) { timeRatio_ = ratio; }
    /// The challenge run's running score (coins of its games added up).
    int getChallengeCountSum() const { return challengeCountSum_; }
    void setChallengeCountSum(int sum) { challengeCountSum_ = sum; }
    /// ChallengeLevel: 0 when not in challenge mode.
    int getChallengeLevel() const { return challengeLevel_; }
    /// Sets the challenge level; 0 also clears the last challenge gate.
    void setChallengeLevel(int level);
    /// ChallengeTimeLevel, the challenge clock level.
    int getChallengeTimeLevel() const { return challengeTimeLevel_; }
    void setChallengeTimeLevel(int level) { challengeTimeLevel_ = level; }
    /// ChallengeLevelType 1..3 of the run.
    int getChallengeLevelType() const { return challengeLevelType_; }
    void setChallengeLevelType(int type) { challengeLevelType_ = type; }
    /// The gate of the last challenge game, avoided by the next draw.
    int getLastChallengeGateId() const { return lastChallengeGateId_; }
    void setLastChallengeGateId(int gateId) { lastChallengeGateId_ = gateId; }
    /// The run's awards have been paid; a run's settlement pays once however often it opens.
    bool getChallengeSettled() const { return challengeSettled_; }
    void setChallengeSettled(bool settled) { challengeSettled_ = settled; }
    /// CartoonId to show before the next game, 0 none.
    int getCartoonId() const { return cartoonId_; }
    /// Chooses the story before a game: GateId 1, 19, 37, 55, 73 give episodes 1..5, -1 the ending (999), others 0.
    void setCartoonId(int gateId);
    /// GuideId of the running tutorial stage, -1 none.
    int getCurrGuideId() const { return currGuideId_; }
    void setCurrGuideId(int guideId) { currGuideId_ = guideId; }
    /// MapId whose gate list is shown.
    int getSelectGateType() const { return selectGateType_; }
    void setSelectGateType(int mapId) { selectGateType_ = mapId; }
    /// RoleId chosen for the next game.
    int getSelectRoleId() const { return selectRoleId_; }
    void setSelectRoleId(int roleId) { selectRoleId_ = roleId; }
    /// GateId being played.
    int getSelectGateId() const { return selectGateId_; }
    void setSelectGateId(int gateId) { selectGateId_ = gateId; }
    /// GateId the results screen offers next, -1 none.
    int getSelectGateNextGateId() const { return selectGateNextGateId_; }
    void setSelectGateNextGateId(int gateId) { selectGateNextGateId_ = gateId; }
    /// True when the skeleton files of the moving kind (5001..5017) are loaded; other ids are logged, false.
    bool getCurrGameLayerLoadDynamicTarget(int moverId) const;
    /// Marks the moving kind's files loaded; other ids are logged and ignored.
    void setCurrGameLayerLoadDynamicTarget(int moverId, bool loaded);
    /// Clears every loaded flag of the moving kinds.
    void initCurrGameLayerLoadDynamicTarget();
    /// Scale applied by the running gem skill.
    double getJewelSkillScale() const { return jewelSkillScale_; }
    void setJewelSkillScale(double scale) { jewelSkillScale_ = scale; }
    /// Reach of the running gem skill, in points.
    float getJewelSkillDistance() const { return jewelSkillDistance_; }
    void setJewelSkillDistance(float distance) { jewelSkillDistance_ = distance; }
    /// The hook's pivot, in scene coordinates.
    double getcentreX() const { return centreX_; }
    void setcentreX(double x) { centreX_ = x; }
    double getcentreY() const { return centreY_; }
    void setcentreY(double y) { centreY_ = y; }
    /// Mirror of the hook's HangerStatus.
    int getHangerStatus() const { return hangerStatus_; }
    void setHangerStatus(int status) { hangerStatus_ = status; }

    // -- per-game counters
    /// Current combo (consecutive catches).
    int getContinuesCount() const { return continuesCount_; }
    /// Adds n to the combo (it does not replace it) and raises the longest combo with it.
    void setContinuesCount(int n);
    /// Resets the current combo; the longest combo stays.
    void initContinuesCount() { continuesCount_ = 0; }
    /// Longest combo of this game.
    int getMaxContinusesCount() const { return maxContinuesCount_; }
    /// Gems (PropId 9..13) picked up in this game.
    int getGetJewelCount() const { return getJewelCount_; }
    /// Award of the prop won in this game (0 = the game's coins); other ids are logged, 0.
    int getPropAwardNumById(int propId) const;
    /// Adds n to the award (coins get the 1.2 bonus of pet 4); a raised gem counts as a pickup.
    void appendPropAwardGet(int propId, int n);
    /// As appendPropAwardGet(propId, n) with n times the coin multiplier of the target type.
    void appendPropAwardGet(int targetType, int propId, int n);
    /// Clears the awards, the longest combo and the gem count (not the current combo).
    void initPropAwardGet();
    /// Pet elements caught in this game; other ids are logged, 0.
    int getPetElementGetById(int petElementId) const;
    /// Adds n caught elements; other ids are logged and ignored.
    void appendPetElementGet(int petElementId, int n);
    /// Clears the caught pet elements.
    void initPetElementGet();
    /// Coin multiplier of the target type 0..8; other types are logged, 1.
    int getValueTimes(int targetType) const;
    /// Sets one coin multiplier; other types are logged and ignored.
    void setValueTimes(int targetType, int times);
    /// Sets every coin multiplier to 1.
    void initValueTimes();

    /// The game's own value of pi: angles of the hook, rope, aim line and targets all use it.
    static constexpr double kPi = 3.1415926;

    // -- gate numbering: 18 gates on each of the maps 0..4; SmallGateIds 1..9 are the normal
    // gates, 10..12 the hidden ones, and only those twelve are shown
    static constexpr int kGatesPerMap = 18;
    static constexpr int kGateMapCount = 5;
    /// GateIds run 1..90.
    static constexpr int kMaxGateId = kGatesPerMap * kGateMapCount;
    static constexpr int kNormalGatesPerMap = 9;
    static constexpr int kShownGatesPerMap = 12;
    static constexpr int kHideGatesPerMap = 3;
    static constexpr int kHideGateCount = kHideGatesPerMap * kGateMapCount;
    /// The GateId of a map's SmallGateId.
    static int getGateId(int mapId, int smallGateId) { return kGatesPerMap * mapId + smallGateId; }
    /// True for a hidden GateId (SmallGateId 10..12 of a map 0..4).
    static bool isHideGate(int gateId);
    /// Slot 0..14 of a hidden GateId, map by map; -1 for other ids.
    static int getHideGateSlot(int gateId);
    /// The hidden GateId of a slot 0..14.
    static int getHideGateIdBySlot(int slot);

    // -- id checks: every class logs a bad id in one form,
    // "Quarryhook2 <class> <operation>  <name> = <id>  <fault>"
    static void logBadId(const char* who, const char* operation, const char* name, int id, const std::string& fault);
    /// True when low <= id <= high; otherwise logs the fault "not in <low>..<high>".
    static bool checkRange(const char* who, const char* operation, const char* name, int id, int low, int high);
    /// True for a hidden GateId; otherwise logs "_gateId = <id>  not a hidden gate".
    static bool checkHideGate(const char* who, const char* operation, int gateId);

    // -- rule tables
    /// Seconds of the challenge clock for the current challenge time level; -1 at level 0 or below.
    int getTimeByChallengeLevel() const;
    /// Pulling-speed rating of the role (0..5), -1 for others.
    static int getRoleSpeedByRoleId(int roleId);
    /// Swing-speed rating of the role (0..5), -1 for others.
    static int getRoleSwapSpeedByRoleId(int roleId);
    /// Recruiting price in ingots of roles 2..5, -1 for others.
    static int getRolePriceByRoleId(int roleId);
    /// Ingots a challenge of type 1..3 costs, -1 for others.
    static int getChallengCostByChallengeType(int challengeLevelType);
    /// Hearts of a fully grown pet (1, 3, 4, 5), -1 for others.
    static int getPetHeartFull(int petElementId);
    /// True when an egg of the pet 0..5 can hatch from the element count.
    static bool getPetIsOpenByIdAndNum(int petElementId, int count);
    /// WordsId of the talk at the start of a game on the map with the role.
    static int getWordsIdByMapIdAndRoleId(int mapId, int roleId);
    /// GameControlType of a level object's typeid (4001 gives 4).
    static int getGameControlTypeById(int typeId);
    /// Scenery speed of a level's map value, -1 for an unknown value.
    static int getSceneSpeedByMapId(int mapValue);
    /// MapId 0..4 of a GateId 1..90, -1 for others.
    static int getMapIdByGateId(int gateId);
    /// SmallGateId of a GateId (1..12; the tutorial gates 997..999 give 1..3), -1 for others.
    static int getSmallGateIdByGateId(int gateId);
    /// Appends the twelve GateIds of the selected map to gateIds and returns 12; -1 for a bad map.
    int getSimleGateNumAndGateIdBySelectBigGateType(std::vector<int>& gateIds) const;
    /// Grants the goods of a completed purchase to the profile and marks the PayId bought.
    void getPayAwardByPayId(int payId);
    /// How many of a PropId the purchase of a PayId grants; 0 when it grants none of it.
    static int getPayAwardNumByPayId(int payId, int propId);
    /// Appends the pets a closed hidden gate needs and returns their number; 0 when open or unknown.
    int getPetElementIdByHideGateId(int gateId, std::vector<int>& petElementIds) const;
    /// A random open normal gate (never a hidden one) for the next challenge game.
    int getNextChallengeGateId();

    // -- geometry
    /// True when the point lies strictly inside the rectangle.
    static bool isInRect(const Rect& rect, double x, double y);
    /// True when the two points are strictly closer than the radius.
    static bool isInCircle(double x1, double y1, double x2, double y2, double radius);
    /// True when the rectangle's angular extent seen from the centre overlaps the range (degrees).
    static bool intersectCCRectWithSector(const Rect& rect, double centreX, double centreY, double startAngle,
                                          double endAngle);
    /// The same for the rectangle with opposite corners (x1, y1) and (x2, y2).
    static bool intersectCCRectWithSector(double x1, double y1, double x2, double y2, double centreX, double centreY,
                                          double startAngle, double endAngle);
    /// Smallest of the values (the earliest on ties); reads the first whatever the count.
    static double getMin(const double* values, int count);
    /// Largest of the values (the earliest on ties); reads the first whatever the count.
    static double getMax(const double* values, int count);
    /// Adds 360 while the angle (degrees) is negative.
    static void changeAngleAtan2To360(double* angle);
    /// True for a leap year of the Gregorian calendar.
    static bool isLeapYear(int year);

private:
    friend class ShellState;
    Global();
    static std::unique_ptr<Global>& instance();
    /// Adds to an award counter, with the coin bonus of pet 4.
    void addAward(int propId, int amount);

    std::unique_ptr<ScreenNavigator> navigator_;
    std::array<ChallengeRecord_, kRankingSize> ranking_{};
    int rankingCount_ = 0;
    int ownRankingIndex_ = kNoOwnRanking;
    float timeRatio_ = 0;
    int challengeCountSum_ = 0;
    int challengeLevel_ = 0;
    int challengeTimeLevel_ = 0;
    int challengeLevelType_ = 0;
    int lastChallengeGateId_ = 0;
    bool challengeSettled_ = false;
    int cartoonId_ = 0;
    int currGuideId_ = 0;
    int selectGateType_ = 0;
    int selectRoleId_ = 0;
    int selectGateId_ = 0;
    int selectGateNextGateId_ = 0;
    std::array<bool, kMoverCount> loadedMover_{};
    std::array<int, kPetElementCount> petElementGet_{};
    std::array<int, kPropCount> propAwardGet_{};
    std::array<int, kTargetTypeCount> valueTimes_{1, 1, 1, 1, 1, 1, 1, 1, 1};
    double jewelSkillScale_ = 1.0;
    float jewelSkillDistance_ = 0;
    double centreX_ = 0;
    double centreY_ = 0;
    int continuesCount_ = 0;
    int maxContinuesCount_ = 0;
    int getJewelCount_ = 0;
    int hangerStatus_ = 0;
};

} // namespace qh
