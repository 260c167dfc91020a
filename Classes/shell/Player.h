// The player's whole profile in memory, loaded from DateManger when it is made.
// Reads never touch the store; each setter writes its key through at once,
// except the prop counts (changed in memory, saved one prop at a time by
// savePropNum) and the two sound switches (changed in memory and volume, saved
// together by saveMusic). It owns the MusicControl and knows the running game,
// so that going to the background can pause it. The saves of one action
// (a settlement, a purchase, a prop use, a pet change) are grouped by opening a
// SaveBatch around the setters it calls. Ids outside their ranges are
// logged and ignored. Depends on DateManger, MusicControl, Global (pet hearts).
#pragma once

#include "Classes/shell/ChallengeRecord_.h"
#include "Classes/shell/SavedKey.h"
#include "engine/base/Ref.h"

#include <array>
#include <memory>
#include <string>

namespace qh {

class ScreenLayer;
class MusicControl;

/// How many ids of a key the profile loads.
constexpr int loadedCount(SavedKeyId id) { return savedKey(id).read.high - savedKey(id).read.low + 1; }

class Player {
public:
    // The ids the profile holds are those its saved keys load.
    static constexpr int kMapCount = loadedCount(SavedKeyId::MapOn);           ///< MapId 0..5
    static constexpr int kLoadedGateCount = loadedCount(SavedKeyId::GateOn);   ///< GateId 1..89 are loaded
    static constexpr int kMaxOpenGateQuery = 88;                               ///< GateId 1..88 may be opened and asked
    static constexpr int kRoleCount = loadedCount(SavedKeyId::RoleOn);         ///< RoleId 0..5
    static constexpr int kPropCount = loadedCount(SavedKeyId::PropNum);        ///< PropId 0..13
    static constexpr int kPetElementCount = loadedCount(SavedKeyId::PetTeach); ///< PetElementId 0..5
    static constexpr int kHideGateCount = SavedKey::kHideGateCount; ///< three hidden gates on each of five maps
    static constexpr int kCartoonCount = static_cast<int>(
        std::size(SavedKey::kCartoonIds));                                  ///< CartoonId -999, 1..5, 999
    static constexpr int kGuideCount = loadedCount(SavedKeyId::GuideAward); ///< GuideId 1..7
    static constexpr int kFirstTipId = savedKey(SavedKeyId::Tip).read.low;  ///< TipId 31..49
    static constexpr int kTipCount = loadedCount(SavedKeyId::Tip);
    static constexpr int kPayCount = loadedCount(SavedKeyId::Pay); ///< PayId 1..9

    /// The profile, loaded from the store on first use.
    static Player* getInstance();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // -- maps and gates
    /// MapId last entered; a MapId outside 0..5 is logged and 0 is stored instead.
    void setLastMapId(int mapId);
    int getLastMapId() const { return lastMapId_; }
    void setMapOpenStatusByMapId(int mapId, bool open);
    bool getMapOpenStatusByMapId(int mapId) const;
    /// Opens or closes GateId 1..88; opening raises the highest open gate.
    void setGateOpenStatusByGateId(int gateId, bool open);
    bool getGateOpenStatusByGateId(int gateId) const;
    /// Stars of GateId 1..89; only raises, and the star sum follows.
    void setGateLeverStatusByGateId(int gateId, int stars);
    int getGateLeverStatusByGateId(int gateId) const;
    void setMapLastRoleId(int mapId, int roleId);
    int getMapLastRoleId(int mapId) const;
    /// Hidden GateId 18k + 10..12 for k 0..4: its lottery may be drawn.
    void setHideGateDraw(int gateId, bool open);
    bool getHideGateDraw(int gateId) const;
    /// Allows every hidden gate's lottery again.
    void initHideGateDraw();
    /// Day stamp of the hidden-gate lottery day.
    void setHideGateDay(int stamp);
    int getHideGateDay() const { return hideGateDay_; }
    /// Total stars won.
    int getStarSum() const { return starSum_; }
    /// The highest open GateId; it never falls while the process runs.
    int getMaxOpenGateId() const { return maxOpenGateId_; }

    // -- challenge
    void setChallengeIsOpen(bool open);
    bool getChallengeIsOpen() const { return challengeIsOpen_; }
    void setChallengeAppendName(bool pending);
    bool getChallengeAppendName() const { return challengeAppendName_; }
    void setChallengeUpdate(bool pending);
    bool getChallengeUpdate() const { return challengeUpdate_; }
    /// Only raises the highest challenge level.
    void setChallengeMaxLevel(int level);
    int getChallengeMaxLevel() const { return challengeMaxLevel_; }
    /// Keeps the record when it beats the own record (or none is stored) and marks it for upload.
    void updateChallenge(ChallengeRecord_ record);
    /// A copy of the own best record.
    ChallengeRecord_ getChallengeById() const { return challenge_; }
    /// The device's id, generated at the first run; ranking entries with it are the player's own.
    const std::string& getImeiStr() const { return imeiStr_; }

    // -- roles
    void setRoleOpenStatusByRoleId(int roleId, bool open);
    bool getRoleOpenStatusByRoleId(int roleId) const;
    void setRoleHavingStatusByRoleId(int roleId, bool having);
    bool getRoleHavingStatusByRoleId(int roleId) const;
    /// Selected RoleId 0..5.
    void setLastRoleSelect(int roleId);
    int getLastRoleSelect() const { return lastRoleSelect_; }
    void setOpenNewRole(bool pending);
    bool getOpenNewRole() const { return openNewRole_; }

    // -- props (memory first, saved by savePropNum)
    /// Adds n (negative to spend) in memory only, without a bound.
    void appendPropNum(int propId, int n);
    int getPropNum(int propId) const;
    /// Saves the memory count of the prop (the store holds it to its cap); the count argument is not used.
    void savePropNum(int propId, int unused = 0);
    /// Reloads every prop count from the store.
    void initPropNumFromDateStore();
    /// Reloads one prop count from the store.
    void initPropNumFromDateStoreByType(int propId);

    // -- pets
    void setPetTeach(int petElementId, bool open);
    bool getPetTeach(int petElementId) const;
    void setPetHaving(int petElementId, bool having);
    bool getPetHaving(int petElementId) const;
    void setPetBorn(int petElementId, bool born);
    bool getPetBorn(int petElementId) const;
    /// Adds hearts, capped at the pet's full value, and saves.
    void appendPetHeart(int petElementId, int hearts);
    int getPetHeart(int petElementId) const;
    /// Adds collected elements, without a cap, and saves.
    void appendPetElement(int petElementId, int count);
    int getPetElement(int petElementId) const;
    /// PetElementId 0..5 taken along, -1 none.
    void setSelectPet(int petElementId);
    int getSelectPet() const { return selectPet_; }
    /// Day stamp of the last pet-park day.
    void setPetDay(int stamp);
    int getPetDay() const { return petDay_; }

    // -- story, tutorials and tips
    void setCarttonIsFrist(bool first);
    bool getCarttonIsFrist() const { return cartoonIsFirst_; }
    /// CartoonId -999, 1..5 or 999: the episode was seen.
    void setCarttonIsPlay(int cartoonId, bool played);
    bool getCarttonIsPlay(int cartoonId) const;
    void setGuideIsFrist(bool pending);
    bool getGuideIsFrist() const { return guideIsFirst_; }
    void setGuideSlipBigGate(bool pending);
    bool getGuideSlipBigGate() const { return guideSlipBigGate_; }
    void setGuideSlipRole(bool pending);
    bool getGuideSlipRole() const { return guideSlipRole_; }
    void setGuideSlipChallenge(bool pending);
    bool getGuideSlipChallenge() const { return guideSlipChallenge_; }
    /// GuideId 1..7 of the next tutorial stage.
    void setGuideLastIndex(int guideId);
    int getGuideLastIndex() const { return guideLastIndex_; }
    /// GuideId 1..7: the stage's award was taken.
    void setIsGetAwardByGuideId(int guideId, bool taken);
    bool getIsGetAwardByGuideId(int guideId) const;
    /// TipId 31..49: the tip is still to be shown.
    void setTip(int tipId, bool pending);
    bool getTip(int tipId) const;
    /// Per-process count for the gem-button hint (1 at start).
    int getJewelButtonTipCount() const { return jewelButtonTipCount_; }
    void setJewelButtonTipCount(int count) { jewelButtonTipCount_ = count; }
    /// Per-process count for the aim-line hint (1 at start).
    int getMoonLightTipCount() const { return moonLightTipCount_; }
    void setMoonLightTipCount(int count) { moonLightTipCount_ = count; }

    // -- daily gift and purchases
    void setRegisterDay(int stamp);
    int getRegisterDay() const { return registerDay_; }
    void setRegisterCount(int count);
    int getRegisterCount() const { return registerCount_; }
    /// PayId 1..9 was bought at least once.
    void setPay(int payId, bool bought);
    void savePay(int payId, bool bought);
    bool getPay(int payId) const;

    // -- sound (memory and volume first, saved by saveMusic)
    /// Music switch: sets the music volume at once, saves nothing.
    void setMusicBackGround(bool on);
    bool getMusicBackGround() const { return musicBackGround_; }
    /// Effects switch: sets the effects volume at once, saves nothing.
    void setMusicEffect(bool on);
    bool getMusicEffect() const { return musicEffect_; }
    /// Applies both switches to the audio control and saves them.
    void saveMusic();
    /// The owned audio control.
    MusicControl* getMusicControl() const { return musicControl_.get(); }

    // -- the running game
    /// The game being played (observed, not owned); reads null when none, or once it has been freed.
    void setGameLayer(ScreenLayer* game);
    ScreenLayer* getGameLayer() const;
    /// That game is paused or over.
    void setGameLayerIsPause(bool paused) { gameLayerIsPause_ = paused; }
    bool getGameLayerIsPause() const { return gameLayerIsPause_; }
    /// The game is no running game any more, if it was; makes no Player when there is none.
    static void gameLayerLeft(const ScreenLayer* game);
    /// Opens the running game's pause menu, unless no game runs or it is already paused.
    void gameLayerBackGround();

private:
    friend class ShellState;
    Player();
    static std::unique_ptr<Player>& instance();
    void load();
    void storePay(const char* operation, int payId, bool bought);

    WeakRef<ScreenLayer> gameLayer_;
    bool gameLayerIsPause_ = false;
    std::string imeiStr_;
    std::unique_ptr<MusicControl> musicControl_;
    std::array<int, kPetElementCount> petElement_{};
    std::array<int, kPetElementCount> petHeart_{};
    std::array<bool, kPetElementCount> petHaving_{};
    std::array<bool, kPetElementCount> petBorn_{};
    std::array<bool, kPetElementCount> petTeach_{};
    int petDay_ = 0;
    int selectPet_ = -1;
    std::array<int, kPropCount> propNum_{};
    std::array<bool, kMapCount> mapOn_{};
    std::array<bool, kLoadedGateCount> gateOn_{};   ///< by GateId - 1
    std::array<int, kLoadedGateCount> gateLever_{}; ///< by GateId - 1
    int starSum_ = 0;
    int maxOpenGateId_ = 0;
    std::array<int, kMapCount> mapLastRoleId_{};
    int lastMapId_ = 0;
    int hideGateDay_ = 0;
    std::array<bool, kHideGateCount> hideGateDraw_{}; ///< 3 × MapId + SmallGateId − 10
    std::array<bool, kRoleCount> roleOn_{};
    std::array<bool, kRoleCount> roleHaving_{};
    int lastRoleSelect_ = 1;
    bool openNewRole_ = false;
    bool musicBackGround_ = false;
    bool musicEffect_ = false;
    bool cartoonIsFirst_ = false;
    std::array<bool, kCartoonCount> cartoonPlay_{}; ///< -999, 1..5, 999
    bool guideIsFirst_ = false;
    bool guideSlipBigGate_ = false;
    bool guideSlipRole_ = false;
    bool guideSlipChallenge_ = false;
    int guideLastIndex_ = 5;
    std::array<bool, kGuideCount> guideAward_{}; ///< by GuideId - 1
    std::array<bool, kTipCount> tip_{};          ///< by TipId - 31
    int jewelButtonTipCount_ = 1;
    int moonLightTipCount_ = 1;
    std::array<bool, kPayCount> pay_{}; ///< by PayId - 1
    bool challengeIsOpen_ = false;
    bool challengeAppendName_ = false;
    bool challengeUpdate_ = false;
    ChallengeRecord_ challenge_;
    int challengeMaxLevel_ = 0;
    int registerDay_ = 0;
    int registerCount_ = 0;
};

} // namespace qh
