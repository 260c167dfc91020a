// The saved-key store: one save and one get for every key of the player's
// profile, each a call onto its row of SavedKey's table, over the installed
// KeyValueStore. A save is
// committed at once (durable when it returns); the saves of one action go in
// one batch through SaveBatch. The store's log is folded into its main file
// (checkpointed) on a frame timer (on the store's own thread), at the background event and when the store
// closes, never per save. A failed write or flush is logged.
//
// The first start on a device writes the whole default profile as one store
// batch whose last key is the marker "Quarryhook2", so an interrupted first
// start leaves either no profile or a whole one. Every later start fills in the
// first-run value of any key the profile lacks, never overwriting a stored one;
// a marker of the wrong kind is logged and counts as set when the profile's
// other keys are there. Indexes outside a key's range are logged and ignored (a
// get then answers the key's absent value). Depends on engine/store and
// engine/base (Clock for the day stamp); the device id comes from the
// operating system's entropy.
#pragma once

#include "Classes/shell/SavedKey.h"
#include "engine/base/Clock.h"
#include "engine/base/Value.h"

#include <memory>
#include <set>
#include <string>

namespace qh {

class DateManger {
public:
    /// Highest PropId written by the first run ("player_propid_1".."player_propid_14").
    static constexpr int kMaxSavedPropId = savedKey(SavedKeyId::PropNum).written.high;
    /// Highest PayId with a flag ("pay_1".."pay_9").
    static constexpr int kMaxPayId = savedKey(SavedKeyId::Pay).range.high;

    /// The store wrapper, made on first use; a new device gets its first-run profile before this returns.
    static DateManger* getInstance();
    DateManger(const DateManger&) = delete;
    DateManger& operator=(const DateManger&) = delete;

    /// (years since 1900) × 10000 + month (0 for January) × 100 + day of the month.
    static int dayStamp(const LocalDate& date);
    /// The day stamp of Clock::shared().today().
    static int currentDayStamp();
    /// A new device id: 16 hex digits from the operating system's entropy (never the game's seeded source).
    static std::string makeDeviceId();
    /// The largest count of a prop the store keeps: 99 bombs, potions and hourglasses, 99999 rice and
    /// meat; no bound (INT_MAX) for the others.
    static int storedPropCap(int propId);
    /// An indexed key: the format with the index ("gate_on_%d", 7 gives "gate_on_7").
    static std::string key(const char* format, int index);

    /// Writes the whole first-run profile in one batch, the marker last.
    void initDate();

    /// While one lives, the gets answer from one read of the whole store taken when it opened, so a
    /// load of the profile costs one statement instead of one per key. Nothing may be saved meanwhile.
    class LoadScope {
    public:
        explicit LoadScope(DateManger& manager);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

    private:
        DateManger& manager_;
    };

    /// Frames between two checkpoints while saves come in (30 s at 60 frames a second).
    static constexpr int kCheckpointFrames = 1800;
    /// Counts one frame; checkpoints every kCheckpointFrames frames when something was saved.
    /// Does nothing before the store wrapper exists.
    static void tickCheckpointTimer();
    /// Folds the committed saves into the store's main file; nothing when none came since the last time.
    /// `wait` false leaves the fold to the store's own thread, so that a frame waits on no sync.
    void checkpoint(bool wait = true);

    /// "Quarryhook2": the first-run profile has been written.
    void saveQuarryhook2IsInit(bool done);
    bool getQuarryhook2IsInit() const;
    /// "device_id": the device's own id, compared with ranking entries.
    void saveDeviceId(const std::string& id);
    std::string getDeviceId() const;

    /// "lastmapid": MapId last entered (absent: 5).
    void saveLastMapId(int mapId);
    int getLastMapId() const;
    /// "map_on_%d", MapId 0..5: map open.
    void saveGateMapOn(int mapId, bool on);
    bool getGateMapOn(int mapId) const;
    /// "gate_role_%d", MapId 0..5: RoleId last played on the map.
    void saveMapLastRoleId(int mapId, int roleId);
    int getMapLastRoleId(int mapId) const;
    /// "gate_on_%d", GateId 1..90: gate open.
    void saveGateOn(int gateId, bool on);
    bool getGateOn(int gateId) const;
    /// "gate_lever_%d", GateId 1..90: stars won 0..3.
    void saveGateLever(int gateId, int stars);
    int getGateLever(int gateId) const;
    /// "hide_gateid_%d", hidden GateId 18k + 10..12: its lottery may be drawn.
    void saveHideGateDraw(int gateId, bool open);
    bool getHideGateDraw(int gateId) const;
    /// "day_hidegate": day stamp of the hidden-gate lottery day.
    void saveHideGateDay(int stamp);
    int getHideGateDay() const;

    /// "challengeopen": the challenge mode is open.
    void saveChallengeIsOpen(bool open);
    bool getChallengeIsOpen() const;
    /// "challengename": the player's name must still be entered.
    void saveChallengeAppendName(bool pending);
    bool getChallengeAppendName() const;
    /// "challengeupdate": the own record awaits upload.
    void saveChallengeUpdate(bool pending);
    bool getChallengeUpdate() const;
    /// "challenge_record_role": RoleId of the own record.
    void saveChallengeRecordRoleId(int roleId);
    int getChallengeRecordRoleId() const;
    /// "challenge_record_lever": ChallengeLevel of the own record, -1 no record.
    void saveChallengeRecordLever(int level);
    int getChallengeRecordLever() const;
    /// "challenge_record_score": score of the own record.
    void saveChallengeRecordScore(int score);
    int getChallengeRecordScore() const;
    /// "challenge_record_name": name of the own record.
    void saveChallengeRecordName(const std::string& name);
    std::string getChallengeRecordName() const;
    /// "challenge_maxlever": highest challenge level reached.
    void saveChallengeMaxLever(int level);
    int getChallengeMaxLever() const;

    /// "role_on_%d", RoleId 0..6: role unlocked.
    void saveRoleOn(int roleId, bool on);
    bool getRoleOn(int roleId) const;
    /// "role_having_%d", RoleId 0..6: role owned.
    void saveRoleHaving(int roleId, bool having);
    bool getRoleHaving(int roleId) const;
    /// "player_roleid": selected RoleId (absent: 1).
    void savePlayerRoleId(int roleId);
    int getPlayerRoleId() const;
    /// "player_new_open_role": a role was newly obtained.
    void saveOpenNewRole(bool pending);
    bool getOpenNewRole() const;
    /// "player_propid_%d", PropId 0..14: prop count; bombs, potions and hourglasses held to 99, rice and meat to 99999.
    void savePlayerPropNum(int propId, int count);
    int getPlayerPropNum(int propId) const;

    /// "MusicBackGround": music on.
    void saveMusicBackGround(bool on);
    bool getMusicBackGround() const;
    /// "MusicEffect": effects on.
    void saveMusicEffect(bool on);
    bool getMusicEffect() const;

    /// "teach_petelementid_%d", PetElementId 0..5: the pet's teaching of the day is still open.
    void savePetTeach(int petElementId, bool open);
    bool getPetTeach(int petElementId) const;
    /// "having_petelementid_%d", PetElementId 0..5: the pet has hatched.
    void savePetHaving(int petElementId, bool having);
    bool getPetHaving(int petElementId) const;
    /// "born_petelementid_%d", PetElementId 0..5: an egg of the pet waits to hatch.
    void savePetBorn(int petElementId, bool born);
    bool getPetBorn(int petElementId) const;
    /// "num_petheartid_%d", PetElementId 0..5: hearts of the pet.
    void savePetHeart(int petElementId, int hearts);
    int getPetHeart(int petElementId) const;
    /// "num_petelementid_%d", PetElementId 0..5: elements collected.
    void savePetElement(int petElementId, int count);
    int getPetElement(int petElementId) const;
    /// "selected_pet": PetElementId taken along, -1 none (absent: -1).
    void saveSelectPet(int petElementId);
    int getSelectPet() const;
    /// "day_pet": day stamp of the last pet-park day.
    void savePetDay(int stamp);
    int getPetDay() const;

    /// "CartoonFirst".
    void saveCarttonIsFrist(bool first);
    bool getCarttonIsFrist() const;
    /// "cartoon_play_%d", CartoonId -999, 1..5, 999: episode seen.
    void saveCarttonIsPlay(int cartoonId, bool played);
    bool getCarttonIsPlay(int cartoonId) const;
    /// "GuideFirst": the tutorial comes before the first game.
    void saveGuideIsFrist(bool pending);
    bool getGuideIsFrist() const;
    /// "slipbiggate": the world map's swipe tutorial is pending.
    void saveGuideSlipBigGate(bool pending);
    bool getGuideSlipBigGate() const;
    /// "sliprole": role selection's swipe tutorial is pending.
    void saveGuideSlipRole(bool pending);
    bool getGuideSlipRole() const;
    /// "slipchallenge": challenge selection's swipe tutorial is pending.
    void saveGuideSlipChallenge(bool pending);
    bool getGuideSlipChallenge() const;
    /// "guide_last_index": GuideId of the next tutorial stage (absent: 5).
    void saveGuideLastIndex(int guideId);
    int getGuideLastIndex() const;
    /// "guide_award_%d", GuideId 1..7: the stage's award was taken.
    void saveIsGetAwardByGuideId(int guideId, bool taken);
    bool getIsGetAwardByGuideId(int guideId) const;
    /// "tip_%d", TipId 31..49: the tip is still to be shown.
    void saveTip(int tipId, bool pending);
    bool getTip(int tipId) const;

    /// "day_register": the daily gift's stamp.
    void saveRegisterDay(int stamp);
    int getRegisterDay() const;
    /// "count_register": consecutive days of the daily gift.
    void saveRegisterCount(int count);
    int getRegisterCount() const;
    /// "pay_%d", PayId 1..9: the item was bought at least once.
    void savePay(int payId, bool bought);
    bool getPay(int payId) const;

private:
    friend class ShellState;
    friend class SaveBatch;
    DateManger();
    static std::unique_ptr<DateManger>& instance();

    /// The start's check of the marker and the profile's keys.
    void openProfile();
    /// Writes the first-run value of every key the store lacks (and the marker) in one batch.
    void fillInProfile(bool writeMarker);

    /// Opens a batch for an action's saves; batches nest, the outermost one lands them.
    void beginSaves();
    /// Ends the batch begun last; the outermost end commits, logging the action when that fails.
    void endSaves(const char* action);

    /// Saves a bool or int row under the id, held to the row's cap; an id the row does not take is logged.
    void saveRow(SavedKeyId id, int index, int value, const char* operation);
    /// The stored value of the row's id; none for an id the row does not take (logged) or an absent key.
    Value readRow(SavedKeyId id, int index, const char* operation) const;
    /// The row's value as a bool or an int, the row's absent value when there is none.
    bool readBool(SavedKeyId id, int index, const char* operation) const;
    int readInt(SavedKeyId id, int index, const char* operation) const;
    Value checkedKind(SavedKeyId id, int index, Value value) const;
    void saveString(const std::string& key, const std::string& value);
    /// Logs a save the store did not take and marks the log for the next checkpoint.
    void noteSave(const std::string& key, bool taken);

    int batchDepth_ = 0;
    bool batchOpen_ = false;
    bool unflushed_ = false;
    int framesSinceCheckpoint_ = 0;
    /// The whole store while a LoadScope lives.
    std::unique_ptr<ValueMap> loaded_;
    mutable std::set<std::string> wrongKindLogged_;
};

} // namespace qh
