/*
 * Drives the Player singleton through its setters and checks that its memory, the key-value store
 * and the audio volumes agree. Most setters write their key at once, while prop counts and sound
 * switches wait for a separate save. Tests that watch writes install a recording store, which
 * lists the written keys and the begin and commit of a batch. ShellState::reset() stands for a
 * restart: the next getInstance() loads the profile from the store again, so references taken
 * before it must not be used afterwards.
 */
#include "Classes/shell/Player.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include "game/GameControl.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"

#include "FirstRunProfile.h"
#include "ShellStateFixture.h"

#include <functional>

namespace qh {
namespace {

// Adds nothing to the shared fixture, which supplies audio_; it gives these tests their own suite
// name.
class PlayerTest : public ShellStateTest {};

TEST_F(PlayerTest, FirstRunGivesTheStartingProfile) {
    Player& p = *Player::getInstance();
    EXPECT_TRUE(p.getGateOpenStatusByGateId(1));
    EXPECT_FALSE(p.getGateOpenStatusByGateId(2));
    EXPECT_TRUE(p.getMapOpenStatusByMapId(0));
    EXPECT_FALSE(p.getMapOpenStatusByMapId(1));
    EXPECT_EQ(p.getStarSum(), 0);
    EXPECT_EQ(p.getMaxOpenGateId(), 1);
    EXPECT_EQ(p.getLastRoleSelect(), 1);
    for (int role = 0; role < 6; ++role) {
        // Roles 0, 1 and 4 are given at the start, and for them the owned and the open flag agree.
        const bool owned = role == 0 || role == 1 || role == 4;
        EXPECT_EQ(p.getRoleHavingStatusByRoleId(role), owned) << role;
        EXPECT_EQ(p.getRoleOpenStatusByRoleId(role), owned) << role;
    }
    EXPECT_TRUE(p.getMusicBackGround());
    EXPECT_TRUE(p.getMusicEffect());
    EXPECT_EQ(p.getSelectPet(), -1);
    EXPECT_EQ(p.getGuideLastIndex(), 5);
    EXPECT_TRUE(p.getGuideIsFrist());
    EXPECT_TRUE(p.getTip(31));
    EXPECT_TRUE(p.getTip(49));
    // Level -1 marks that no challenge has been recorded yet.
    EXPECT_EQ(p.getChallengeById().challengeLevel, -1);
    EXPECT_EQ(p.getLastMapId(), 0);
    EXPECT_EQ(p.getPetDay(), kTodayStamp);
    for (int pay = 1; pay <= 9; ++pay) EXPECT_FALSE(p.getPay(pay)) << pay;
    // The fallback "?" differs from a real ID, so the check fails if the ID was kept in memory
    // without being stored.
    EXPECT_EQ(p.getImeiStr(), KeyValueStore::shared().getString("device_id", "?"));
    EXPECT_EQ(p.getJewelButtonTipCount(), 1);
    EXPECT_EQ(p.getGameLayer(), nullptr);

    ASSERT_NE(p.getMusicControl(), nullptr);
    EXPECT_FLOAT_EQ(audio_->backgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 1.0f);
}

TEST_F(PlayerTest, SecondLaunchReadsTheProfileBackAndWritesNothing) {
    // Installed before the first getInstance(), unlike in the other tests, so the whole profile
    // lands in the store that the second launch reads.
    RecordingStore& store = installRecordingStore();
    {
        // The inner block limits this reference, which the reset below makes stale.
        Player& p = *Player::getInstance();
        p.setGateOpenStatusByGateId(30, true);
        p.setGateLeverStatusByGateId(5, 2);
        p.setGateLeverStatusByGateId(30, 3);
        p.setMapOpenStatusByMapId(1, true);
        p.setLastMapId(1);
        p.setRoleHavingStatusByRoleId(5, true);
        p.setLastRoleSelect(5);
        p.appendPropNum(1, 1234);
        // appendPropNum changes memory only; without this save the 1234 would be lost at the
        // restart. saveMusic() below does the same for the sound switch.
        p.savePropNum(1);
        p.appendPetHeart(3, 12);
        p.setSelectPet(3);
        p.setMusicEffect(false);
        p.saveMusic();
        p.setPay(8, true);
        p.setTip(40, false);
        p.setCarttonIsPlay(999, true);
        p.setHideGateDraw(47, false);
        p.setGuideLastIndex(6);
        p.updateChallenge({0, 4, 900, 3, "Ann"});
    }
    // Read before the reset, to show that the second launch keeps the ID instead of making a new
    // one.
    const std::string deviceId = Player::getInstance()->getImeiStr();
    ShellState::reset();
    // Clears the writes of the first launch, so what remains would come from the second.
    store.events.clear();

    Player& p = *Player::getInstance();
    // Loading a valid profile must not write anything back.
    EXPECT_TRUE(store.events.empty());
    EXPECT_TRUE(p.getGateOpenStatusByGateId(30));
    EXPECT_EQ(p.getMaxOpenGateId(), 30);
    // The sum is rebuilt from the saved stars: 2 for gate 5 and 3 for gate 30.
    EXPECT_EQ(p.getStarSum(), 5);
    EXPECT_EQ(p.getGateLeverStatusByGateId(5), 2);
    EXPECT_TRUE(p.getMapOpenStatusByMapId(1));
    EXPECT_EQ(p.getLastMapId(), 1);
    EXPECT_TRUE(p.getRoleHavingStatusByRoleId(5));
    EXPECT_EQ(p.getLastRoleSelect(), 5);
    EXPECT_EQ(p.getPropNum(1), 1234);
    EXPECT_EQ(p.getPetHeart(3), 12);
    EXPECT_EQ(p.getSelectPet(), 3);
    EXPECT_TRUE(p.getMusicBackGround());
    EXPECT_FALSE(p.getMusicEffect());
    // The saved switch is applied to the audio during loading, without a call to setMusicEffect.
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
    EXPECT_TRUE(p.getPay(8));
    EXPECT_FALSE(p.getTip(40));
    EXPECT_TRUE(p.getCarttonIsPlay(999));
    EXPECT_FALSE(p.getHideGateDraw(47));
    // Gate 48 was not touched, so closing the draw of gate 47 has not spread to its neighbour.
    EXPECT_TRUE(p.getHideGateDraw(48));
    EXPECT_EQ(p.getGuideLastIndex(), 6);
    const ChallengeRecord_ record = p.getChallengeById();
    EXPECT_EQ(record.roleId, 4);
    EXPECT_EQ(record.highestScore, 900);
    EXPECT_EQ(record.challengeLevel, 3);
    EXPECT_EQ(record.playerName, "Ann");
    // updateChallenge raised this flag along with the record, and both survive the restart.
    EXPECT_TRUE(p.getChallengeUpdate());
    EXPECT_EQ(p.getImeiStr(), deviceId);
}

TEST_F(PlayerTest, SettersWriteTheirKeyThroughAtOnceWithoutACheckpoint) {
    Player& p = *Player::getInstance();
    RecordingStore& store = installRecordingStore();
    // The key is the full name under which the value is stored, with the ID appended where there
    // is one. A changed name would orphan the saves that players already have.
    struct Case {
        std::function<void()> set;
        std::string key;
        Value stored;
    } cases[] = {
        {[&] { p.setLastMapId(3); }, "lastmapid", 3},
        {[&] { p.setMapOpenStatusByMapId(2, true); }, "map_on_2", true},
        {[&] { p.setGateOpenStatusByGateId(88, true); }, "gate_on_88", true},
        {[&] { p.setGateLeverStatusByGateId(89, 1); }, "gate_lever_89", 1},
        {[&] { p.setMapLastRoleId(4, 2); }, "gate_role_4", 2},
        {[&] { p.setHideGateDraw(84, false); }, "hide_gateid_84", false},
        {[&] { p.setHideGateDay(1140502); }, "day_hidegate", 1140502},
        {[&] { p.setChallengeIsOpen(true); }, "challengeopen", true},
        {[&] { p.setChallengeAppendName(false); }, "challengename", false},
        {[&] { p.setChallengeUpdate(true); }, "challengeupdate", true},
        {[&] { p.setChallengeMaxLevel(4); }, "challenge_maxlever", 4},
        {[&] { p.setRoleOpenStatusByRoleId(3, true); }, "role_on_3", true},
        {[&] { p.setRoleHavingStatusByRoleId(2, true); }, "role_having_2", true},
        {[&] { p.setLastRoleSelect(0); }, "player_roleid", 0},
        {[&] { p.setOpenNewRole(true); }, "player_new_open_role", true},
        {[&] { p.setPetTeach(5, false); }, "teach_petelementid_5", false},
        {[&] { p.setPetHaving(1, true); }, "having_petelementid_1", true},
        {[&] { p.setPetBorn(4, true); }, "born_petelementid_4", true},
        {[&] { p.appendPetHeart(5, 7); }, "num_petheartid_5", 7},
        {[&] { p.appendPetElement(0, 3); }, "num_petelementid_0", 3},
        {[&] { p.setSelectPet(4); }, "selected_pet", 4},
        {[&] { p.setPetDay(1140503); }, "day_pet", 1140503},
        {[&] { p.setCarttonIsFrist(true); }, "CartoonFirst", true},
        {[&] { p.setCarttonIsPlay(-999, true); }, "cartoon_play_-999", true},
        {[&] { p.setGuideIsFrist(false); }, "GuideFirst", false},
        {[&] { p.setGuideSlipBigGate(false); }, "slipbiggate", false},
        {[&] { p.setGuideSlipRole(false); }, "sliprole", false},
        {[&] { p.setGuideSlipChallenge(false); }, "slipchallenge", false},
        {[&] { p.setGuideLastIndex(7); }, "guide_last_index", 7},
        {[&] { p.setIsGetAwardByGuideId(7, true); }, "guide_award_7", true},
        {[&] { p.setTip(49, false); }, "tip_49", false},
        {[&] { p.setRegisterDay(114151); }, "day_register", 114151},
        {[&] { p.setRegisterCount(3); }, "count_register", 3},
        {[&] { p.setPay(9, true); }, "pay_9", true},
        {[&] { p.savePay(7, true); }, "pay_7", true},
    };
    for (const Case& c : cases) {
        // Clears the earlier writes, so the list compared below holds this setter's alone.
        store.events.clear();
        c.set();
        // Comparing the whole list rules out a second key as well as a begin or commit: a single
        // write needs no batch.
        EXPECT_EQ(store.events, std::vector<std::string>{c.key}) << c.key;
        EXPECT_EQ(store.dump()[c.key], c.stored) << c.key;
    }
}

TEST_F(PlayerTest, AnActionThatSavesSeveralKeysLandsThemAsOneBatch) {
    Player& p = *Player::getInstance();
    RecordingStore& store = installRecordingStore();
    struct Case {
        const char* action;
        std::function<void()> run;
        // The number of keys written, without the begin and commit events.
        size_t keys;
    } cases[] = {
        {"a challenge record",
         [&] {
             p.updateChallenge({0, 4, 900, 3, "Ann"});
         },
         5},
        {"the hidden gates' lotteries", [&] { p.initHideGateDraw(); }, 15},
        {"the sound switches", [&] { p.saveMusic(); }, 2},
        {"a purchase's grant", [&] { Global::getInstance()->getPayAwardByPayId(8); }, 5},
    };
    for (const Case& c : cases) {
        store.events.clear();
        c.run();
        // The two extra events are begin and commit, so a challenge record with 5 keys gives 7.
        // The check is fatal because front() and back() need a list that is not empty.
        ASSERT_EQ(store.events.size(), c.keys + 2) << c.action;
        EXPECT_EQ(store.events.front(), "begin") << c.action;
        EXPECT_EQ(store.events.back(), "commit") << c.action;
        // One begin at the front and a commit at the end mean that all the writes lie in a single
        // batch, so an interruption cannot leave a purchase half granted.
        EXPECT_EQ(store.count("begin"), 1) << c.action;
    }
}

TEST_F(PlayerTest, PropCountsReachTheStoreOnlyThroughTheirSave) {
    Player& p = *Player::getInstance();
    RecordingStore& store = installRecordingStore();
    p.appendPropNum(2, 150);
    p.appendPropNum(2, -20);
    EXPECT_TRUE(store.events.empty());
    // The changes add up in memory, 150 - 20 = 130, while the store has seen nothing.
    EXPECT_EQ(p.getPropNum(2), 130);

    // The given count is stored in place of the one in memory, cut to 99 for this prop, and memory
    // keeps 130. The limit depends on the prop: prop 1 keeps 1234 in the second launch test.
    p.savePropNum(2, 12345);
    EXPECT_EQ(store.writes(), std::vector<std::string>{"player_propid_2"});
    EXPECT_EQ(store.getInt("player_propid_2", -1), 99);
    EXPECT_EQ(p.getPropNum(2), 130);
    // Reads the counts back from the store, which replaces the 130 in memory with the saved 99.
    p.initPropNumFromDateStore();
    EXPECT_EQ(p.getPropNum(2), 99);
}

TEST_F(PlayerTest, SoundSwitchesSetTheVolumeAtOnceAndReachTheStoreOnlyThroughSaveMusic) {
    Player& p = *Player::getInstance();
    RecordingStore& store = installRecordingStore();
    p.setMusicBackGround(false);
    p.setMusicEffect(false);
    // The volume follows the switch at once, but a player who does not save keeps the old setting.
    EXPECT_TRUE(store.events.empty());
    EXPECT_FLOAT_EQ(audio_->backgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
    EXPECT_FALSE(p.getMusicBackGround());

    p.saveMusic();
    // writes() leaves out the begin and commit that surround these two keys.
    EXPECT_EQ(store.writes(), (std::vector<std::string>{"MusicEffect", "MusicBackGround"}));
    // The fallback is true, so a missing key would fail here and not pass as switched off.
    EXPECT_FALSE(store.getBool("MusicEffect", true));
    EXPECT_FALSE(store.getBool("MusicBackGround", true));
}

TEST_F(PlayerTest, StarsOnlyRiseAndTheStarSumFollows) {
    Player& p = *Player::getInstance();
    p.setGateLeverStatusByGateId(5, 2);
    // A worse result on a gate already won is ignored, so the 2 stars stay.
    p.setGateLeverStatusByGateId(5, 1);
    EXPECT_EQ(p.getGateLeverStatusByGateId(5), 2);
    EXPECT_EQ(p.getStarSum(), 2);
    p.setGateLeverStatusByGateId(5, 3);
    // The better result replaces the old one in the sum: 2 becomes 3, not 2 + 3 = 5.
    EXPECT_EQ(p.getStarSum(), 3);
    EXPECT_EQ(KeyValueStore::shared().getInt("gate_lever_5", -1), 3);
}

TEST_F(PlayerTest, TheHighestOpenGateNeverFalls) {
    Player& p = *Player::getInstance();
    p.setGateOpenStatusByGateId(12, true);
    EXPECT_EQ(p.getMaxOpenGateId(), 12);
    p.setGateOpenStatusByGateId(30, true);
    EXPECT_EQ(p.getMaxOpenGateId(), 30);
    // Closing the highest gate clears its own flag, while the maximum stays at 30. The maximum is
    // a high-water mark and does not prove that the gate is open now.
    p.setGateOpenStatusByGateId(30, false);
    EXPECT_EQ(p.getMaxOpenGateId(), 30);
    EXPECT_FALSE(p.getGateOpenStatusByGateId(30));
}

TEST_F(PlayerTest, PetHeartsAreCappedAtTheFullPet) {
    Player& p = *Player::getInstance();
    p.appendPetHeart(1, 30);
    // The limit depends on the pet: pet 1 stops at 20 and pet 5 at 99. The capped value is also
    // the one stored, so a restart cannot bring back the surplus.
    EXPECT_EQ(p.getPetHeart(1), 20);
    EXPECT_EQ(KeyValueStore::shared().getInt("num_petheartid_1", -1), 20);
    p.appendPetHeart(5, 120);
    EXPECT_EQ(p.getPetHeart(5), 99);
}

TEST_F(PlayerTest, ChallengeRecordIsTakenOnlyWhenItIsBetter) {
    Player& p = *Player::getInstance();
    // The fields are order, role, score, level and name.
    p.updateChallenge({2, 1, 500, 2, "Bo"}); // no record yet: taken
    EXPECT_EQ(p.getChallengeById().highestScore, 500);
    EXPECT_EQ(p.getChallengeById().order, 2);
    p.setChallengeUpdate(false);

    struct Case {
        // The cases build on each other, since each is compared with the last record taken. Score
        // decides first: 400 loses to 500. At equal scores a higher level wins, so level 2 against
        // 2 is refused and 3 is taken. A score of 800 then wins in spite of its lower level 1.
        ChallengeRecord_ record;
        bool taken;
    } cases[] = {
        {{0, 3, 400, 9, "Low"}, false},
        {{0, 3, 500, 2, "Same"}, false},
        {{0, 3, 500, 3, "Level"}, true},
        {{0, 4, 800, 1, "High"}, true},
    };
    for (const Case& c : cases) {
        const std::string before = p.getChallengeById().playerName;
        // Lowers the flag that a taken record left raised, so that a refused one is seen to leave
        // it alone.
        p.setChallengeUpdate(false);
        p.updateChallenge(c.record);
        EXPECT_EQ(p.getChallengeById().playerName, c.taken ? c.record.playerName : before) << c.record.playerName;
        EXPECT_EQ(p.getChallengeUpdate(), c.taken) << c.record.playerName;
        // The fallback is the opposite of the expected value, so a missing key fails in either
        // case.
        EXPECT_EQ(KeyValueStore::shared().getBool("challengeupdate", !c.taken), c.taken);
    }
    // The stored record is the last one taken, with its fields all from the same record.
    EXPECT_EQ(KeyValueStore::shared().getString("challenge_record_name", ""), "High");
    EXPECT_EQ(KeyValueStore::shared().getInt("challenge_record_score", 0), 800);
    EXPECT_EQ(KeyValueStore::shared().getInt("challenge_record_lever", 0), 1);
    EXPECT_EQ(KeyValueStore::shared().getInt("challenge_record_role", 0), 4);
}

TEST_F(PlayerTest, BadIdsAreLoggedAndIgnored) {
    // The Player is created before the recording store and the log capture, so its first-run
    // writes and messages stay out of both.
    Player& p = *Player::getInstance();
    RecordingStore& store = installRecordingStore();
    LogCapture log;
    struct Case {
        // Getters are checked inside the call: a bad ID reads as false or 0, besides being logged.
        std::function<void()> call;
        const char* logged;
    } cases[] = {
        {[&] { p.setGateOpenStatusByGateId(89, true); },
         "Quarryhook2 Player setGateOpenStatusByGateId  _gateId = 89  bigger than 88"},
        {[&] { EXPECT_FALSE(p.getGateOpenStatusByGateId(89)); },
         "Quarryhook2 Player getGateOpenStatusByGateId  _gateId = 89  bigger than 88"},
        {[&] { EXPECT_FALSE(p.getGateOpenStatusByGateId(0)); }, "getGateOpenStatusByGateId  _gateId = 0"},
        {[&] { p.setMapOpenStatusByMapId(6, true); },
         "Quarryhook2 Player setMapOpenStatusByMapId  _mapId = 6  bigger than 6"},
        {[&] { EXPECT_FALSE(p.getMapOpenStatusByMapId(-1)); },
         "Quarryhook2 Player getMapOpenStatusByMapId  _mapId = -1  bigger than 6"},
        {[&] { p.setGateLeverStatusByGateId(90, 3); }, "setGateLeverStatusByGateId  _gateId = 90"},
        {[&] { p.setGateLeverStatusByGateId(3, 4); }, "setGateLeverStatusByGateId  _stars = 4"},
        {[&] { p.setMapLastRoleId(6, 1); }, "setMapLastRoleId  _mapId = 6"},
        {[&] { p.setMapLastRoleId(1, 6); }, "setMapLastRoleId  _roleId = 6"},
        {[&] { p.setHideGateDraw(13, true); }, "setHideGateDraw  _gateId = 13"},
        {[&] { EXPECT_FALSE(p.getHideGateDraw(85)); }, "getHideGateDraw  _gateId = 85"},
        {[&] { p.setRoleOpenStatusByRoleId(6, true); }, "setRoleOpenStatusByRoleId  _roleId = 6"},
        {[&] { EXPECT_FALSE(p.getRoleHavingStatusByRoleId(-1)); }, "getRoleHavingStatusByRoleId  _roleId = -1"},
        {[&] { p.setLastRoleSelect(7); }, "setLastRoleSelect  _roleId = 7"},
        {[&] { p.appendPropNum(14, 5); }, "appendPropNum  _propId = 14"},
        {[&] { EXPECT_EQ(p.getPropNum(-1), 0); }, "getPropNum  _propId = -1"},
        {[&] { p.savePropNum(14); }, "savePropNum  _propId = 14"},
        {[&] { p.setPetBorn(6, true); }, "setPetBorn  _petElementId = 6"},
        {[&] { p.appendPetHeart(0, 5); }, "appendPetHeart  _petElementId = 0  has no pet"},
        {[&] { p.appendPetElement(-1, 5); }, "appendPetElement  _petElementId = -1"},
        {[&] { p.setSelectPet(6); }, "setSelectPet  _petElementId = 6"},
        {[&] { p.setCarttonIsPlay(6, true); }, "setCarttonIsPlay  _cartoonId = 6"},
        {[&] { p.setGuideLastIndex(8); }, "setGuideLastIndex  _guideId = 8"},
        {[&] { p.setIsGetAwardByGuideId(0, true); }, "setIsGetAwardByGuideId  _guideId = 0"},
        {[&] { p.setTip(50, false); }, "setTip  _tipId = 50"},
        {[&] { EXPECT_FALSE(p.getTip(30)); }, "getTip  _tipId = 30"},
        {[&] { p.setPay(10, true); }, "setPay  _payId = 10"},
        {[&] { p.savePay(0, true); }, "savePay  _payId = 0"},
        {[&] { EXPECT_FALSE(p.getPay(10)); }, "getPay  _payId = 10"},
        {[&] {
             // The role is checked before the record is compared, so even a score of 99999 cannot
             // bring in role 9.
             p.updateChallenge({0, 9, 99999, 9, "Bad"});
         },
         "updateChallenge  roleId = 9"},
    };
    for (const Case& c : cases) {
        // Makes the count below belong to a single call, which must log its error exactly once.
        log.clear();
        c.call();
        EXPECT_EQ(log.countErrors(c.logged), 1) << c.logged;
    }
    // None of the refused calls reached the store, and the checks below show that memory still
    // holds the starting values.
    EXPECT_TRUE(store.events.empty());
    EXPECT_EQ(p.getMaxOpenGateId(), 1);
    EXPECT_EQ(p.getLastRoleSelect(), 1);
    EXPECT_EQ(p.getSelectPet(), -1);
    EXPECT_EQ(p.getStarSum(), 0);
}

TEST_F(PlayerTest, BadMapIdForTheLastMapFallsBackToMapZero) {
    Player& p = *Player::getInstance();
    // Moves away from map 0 first, so that the fallback shows as a change.
    p.setLastMapId(3);
    LogCapture log;
    // Unlike the setters that ignore a bad ID, this one resets the map to 0 in memory and in the
    // store.
    p.setLastMapId(7);
    EXPECT_EQ(log.countErrors("Quarryhook2 Player setLastMapId  _mapId = 7  bigger than 6"), 1);
    EXPECT_EQ(p.getLastMapId(), 0);
    EXPECT_EQ(KeyValueStore::shared().getInt("lastmapid", -1), 0);
}

TEST_F(PlayerTest, SavedValuesOutOfRangeAreLoggedAndReplaced) {
    // Called before the bad values are written, so that whatever it sets up in the store cannot
    // replace them.
    DateManger::getInstance();
    KeyValueStore& store = KeyValueStore::shared();
    store.setInt("player_roleid", 9);
    store.setInt("selected_pet", 12);
    store.setInt("lastmapid", -3);
    store.setInt("gate_lever_5", 7);
    store.setInt("guide_last_index", 0);
    store.setInt("gate_role_2", 40);
    store.setInt("challenge_record_role", -2);
    store.setInt("player_propid_3", -5);
    store.setString("device_id", "");
    // Makes the next getInstance() load the damaged values.
    ShellState::reset();

    // Has to exist before the Player does, because the errors are logged while it loads.
    LogCapture log;
    Player& p = *Player::getInstance();
    EXPECT_EQ(p.getLastRoleSelect(), 1);
    EXPECT_EQ(p.getSelectPet(), -1);
    EXPECT_EQ(p.getLastMapId(), 0);
    EXPECT_EQ(p.getGateLeverStatusByGateId(5), 0);
    // The rejected 7 stars of gate 5 are not counted in the sum either.
    EXPECT_EQ(p.getStarSum(), 0);
    EXPECT_EQ(p.getGuideLastIndex(), 5);
    EXPECT_EQ(p.getMapLastRoleId(2), 0);
    EXPECT_EQ(p.getChallengeById().roleId, 0);
    EXPECT_EQ(p.getPropNum(3), 0);
    EXPECT_FALSE(p.getImeiStr().empty());
    // One error for each of the eight numbers above. The empty device ID is replaced too, but is
    // not among these errors.
    EXPECT_EQ(log.countErrors("Quarryhook2 Player load"), 8);
    // The message gives the key, the value found, the range and the replacement: 9 is outside
    // 0..5, so role 1 is used.
    EXPECT_EQ(log.countErrors("Quarryhook2 Player load  player_roleid 0 = 9  not in 0..5; using 1"), 1);
}

/// A game whose pause handler only counts.
class CountingGame : public GameControl {
public:
    explicit CountingGame(int type) { setGameLayerType(type); }
    void onMenuItemPauseClicked(Ref* sender) override {
        ++pauses;
        lastSender = sender;
    }
    int pauses = 0;
    // Starts as a non-null marker that is compared but not dereferenced, so a null sender seen
    // later must have been passed by the call.
    Ref* lastSender = reinterpret_cast<Ref*>(1);
};

TEST_F(PlayerTest, GoingToTheBackgroundPausesARunningGameOnce) {
    Player& p = *Player::getInstance();
    p.gameLayerBackGround(); // no game: nothing happens

    // Types 1 to 3 are paused once when they are running, type 4 is left alone, and a game that is
    // already paused gets no second call.
    struct Case {
        int type;
        bool paused;
        int pauses;
    } cases[] = {{1, false, 1}, {2, false, 1}, {3, false, 1}, {4, false, 0}, {1, true, 0}, {2, true, 0}};
    for (const Case& c : cases) {
        // A new game for each case starts its count at zero, and the RefPtr keeps it alive while
        // the Player points to it.
        RefPtr<CountingGame> game = makeAutoreleased<CountingGame>(c.type);
        p.setGameLayer(game.get());
        p.setGameLayerIsPause(c.paused);
        p.gameLayerBackGround();
        EXPECT_EQ(game->pauses, c.pauses) << "type " << c.type << " paused " << c.paused;
        // Checked only after a pause, since the marker is still in place when the handler did not
        // run.
        if (c.pauses) { EXPECT_EQ(game->lastSender, nullptr); }
        p.setGameLayer(nullptr);
    }
}

TEST_F(PlayerTest, AFreedGameReadsAsNoGame) {
    Player& p = *Player::getInstance();
    {
        RefPtr<CountingGame> game = makeAutoreleased<CountingGame>(1);
        p.setGameLayer(game.get()); // as it does when it enters the running scene
        ASSERT_EQ(p.getGameLayer(), game.get());
        // Releases the pool's share while the RefPtr still holds the game. The end of the block
        // then drops the last reference, unless the Player kept one of its own.
        AutoreleasePool::current().drain();
    }
    // Null shows both that the Player does not own the game and that it notices when the game is
    // freed.
    EXPECT_EQ(p.getGameLayer(), nullptr);
    p.gameLayerBackGround(); // reaches no freed game
}

} // namespace
} // namespace qh
