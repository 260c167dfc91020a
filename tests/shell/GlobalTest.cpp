/*
 * Pins down the rules and the per-run counters kept by the Global singleton. The static rule
 * tables are checked by value, while the other tests set state through one call and read its
 * effect through another, often together with Player, which supplies the selected pet, the open
 * gates and the owned props. Purchases are followed on into the key-value store, and ids out of
 * range into the log. Gates are numbered 1 to 90, eighteen to a map, and much of the expected data
 * follows from that.
 */
#include "Classes/shell/Global.h"

#include "engine/base/Log.h"

#include "Classes/shell/Player.h"

#include "FirstRunProfile.h"
#include "ShellStateFixture.h"

#include <functional>
#include <set>

namespace qh {
namespace {

// The tests count on starting from fresh state: the first gem pickup, for instance, is expected to
// bring the counter from 0 to 3.
class GlobalTest : public ShellStateTest {};

// Callers have to be ready for -1 as the answer to an unknown id. It can also be the answer for a
// known one: roles 0 and 1 have a speed but no price.
TEST_F(GlobalTest, RuleTablesAnswerTheirValuesAndMinusOneOutside) {
    struct Case {
        const char* name;
        // Rules with two arguments fit this one-argument form through a lambda that fixes the
        // other argument.
        std::function<int(int)> rule;
        int arg;
        // Some values follow from arithmetic. The map of a gate is (gate - 1) / 18, so 54 gives 2
        // and 55 gives 3. The small gate is the place within the map: 84 is 72 + 12 and gives 12,
        // while 997 to 999 give 1 to 3. A control type above 1000 is cut to its thousands, 5003 to
        // 5, but 1000 itself stays 1000.
        int expected;
    } cases[] = {
        {"roleSpeed", Global::getRoleSpeedByRoleId, 0, 5},
        {"roleSpeed", Global::getRoleSpeedByRoleId, 1, 2},
        {"roleSpeed", Global::getRoleSpeedByRoleId, 2, 2},
        {"roleSpeed", Global::getRoleSpeedByRoleId, 3, 3},
        {"roleSpeed", Global::getRoleSpeedByRoleId, 4, 4},
        {"roleSpeed", Global::getRoleSpeedByRoleId, 5, 4},
        {"roleSpeed", Global::getRoleSpeedByRoleId, 6, -1},
        {"roleSpeed", Global::getRoleSpeedByRoleId, -1, -1},
        {"roleSwap", Global::getRoleSwapSpeedByRoleId, 0, 5},
        {"roleSwap", Global::getRoleSwapSpeedByRoleId, 1, 2},
        {"roleSwap", Global::getRoleSwapSpeedByRoleId, 2, 3},
        {"roleSwap", Global::getRoleSwapSpeedByRoleId, 3, 4},
        {"roleSwap", Global::getRoleSwapSpeedByRoleId, 4, 5},
        {"roleSwap", Global::getRoleSwapSpeedByRoleId, 5, 3},
        {"roleSwap", Global::getRoleSwapSpeedByRoleId, 6, -1},
        {"rolePrice", Global::getRolePriceByRoleId, 0, -1},
        {"rolePrice", Global::getRolePriceByRoleId, 1, -1},
        {"rolePrice", Global::getRolePriceByRoleId, 2, 1000},
        {"rolePrice", Global::getRolePriceByRoleId, 3, 2000},
        {"rolePrice", Global::getRolePriceByRoleId, 4, 5000},
        {"rolePrice", Global::getRolePriceByRoleId, 5, 9999},
        {"rolePrice", Global::getRolePriceByRoleId, 6, -1},
        {"challengeCost", Global::getChallengCostByChallengeType, 1, 100},
        {"challengeCost", Global::getChallengCostByChallengeType, 2, 500},
        {"challengeCost", Global::getChallengCostByChallengeType, 3, 1000},
        {"challengeCost", Global::getChallengCostByChallengeType, 0, -1},
        {"heartFull", Global::getPetHeartFull, 1, 20},
        {"heartFull", Global::getPetHeartFull, 3, 50},
        {"heartFull", Global::getPetHeartFull, 4, 75},
        {"heartFull", Global::getPetHeartFull, 5, 99},
        {"heartFull", Global::getPetHeartFull, 0, -1},
        {"heartFull", Global::getPetHeartFull, 2, -1},
        {"controlType", Global::getGameControlTypeById, 4001, 4},
        {"controlType", Global::getGameControlTypeById, 5003, 5},
        {"controlType", Global::getGameControlTypeById, 9001, 9},
        {"controlType", Global::getGameControlTypeById, 999, 999},
        {"controlType", Global::getGameControlTypeById, 1000, 1000},
        {"controlType", Global::getGameControlTypeById, 1001, 1},
        {"sceneSpeed", Global::getSceneSpeedByMapId, 1, 10},
        {"sceneSpeed", Global::getSceneSpeedByMapId, 15, 10},
        {"sceneSpeed", Global::getSceneSpeedByMapId, 10, -1},
        {"sceneSpeed", Global::getSceneSpeedByMapId, 6, -1},
        {"mapOfGate", Global::getMapIdByGateId, 1, 0},
        {"mapOfGate", Global::getMapIdByGateId, 18, 0},
        {"mapOfGate", Global::getMapIdByGateId, 19, 1},
        {"mapOfGate", Global::getMapIdByGateId, 54, 2},
        {"mapOfGate", Global::getMapIdByGateId, 55, 3},
        {"mapOfGate", Global::getMapIdByGateId, 90, 4},
        {"mapOfGate", Global::getMapIdByGateId, 0, -1},
        {"mapOfGate", Global::getMapIdByGateId, 91, -1},
        {"smallGate", Global::getSmallGateIdByGateId, 1, 1},
        {"smallGate", Global::getSmallGateIdByGateId, 18, 18},
        {"smallGate", Global::getSmallGateIdByGateId, 28, 10},
        {"smallGate", Global::getSmallGateIdByGateId, 84, 12},
        {"smallGate", Global::getSmallGateIdByGateId, 997, 1},
        {"smallGate", Global::getSmallGateIdByGateId, 999, 3},
        {"smallGate", Global::getSmallGateIdByGateId, 996, -1},
        {"smallGate", Global::getSmallGateIdByGateId, 0, -1},
        {"words", [](int role) { return Global::getWordsIdByMapIdAndRoleId(3, role); }, 5, 35},
        {"petOpen", [](int count) { return int(Global::getPetIsOpenByIdAndNum(2, count)); }, 1, 1},
        {"petOpen", [](int count) { return int(Global::getPetIsOpenByIdAndNum(2, count)); }, 0, 0},
        {"petOpen", [](int id) { return int(Global::getPetIsOpenByIdAndNum(id, 3)); }, 6, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.arg), c.expected) << c.name << "(" << c.arg << ")";
}

// Levels 1 to 5 take ten seconds off each time, from 60 down to 20, and higher levels stay at 20.
// A level below 1 has no clock and answers -1.
TEST_F(GlobalTest, ChallengeClockShrinksWithTheTimeLevel) {
    Global& g = *Global::getInstance();
    const std::pair<int, int> cases[] = {{-1, -1}, {0, -1}, {1, 60}, {2, 50}, {3, 40}, {4, 30}, {5, 20}, {9, 20}};
    for (auto [level, seconds] : cases) {
        g.setChallengeTimeLevel(level);
        EXPECT_EQ(g.getTimeByChallengeLevel(), seconds) << level;
    }
}

// The first gate of each map has a story, numbered (gate - 1) / 18 + 1, so 37 gives 3. Gate -1
// selects 999 and other gates give 0, including 91, which would begin a sixth map.
TEST_F(GlobalTest, StoryBeforeAGateIsChosenByTheGate) {
    Global& g = *Global::getInstance();
    const std::pair<int, int> cases[] = {{1, 1}, {19, 2}, {37, 3}, {55, 4}, {73, 5}, {-1, 999}, {2, 0}, {91, 0}};
    for (auto [gate, cartoon] : cases) {
        // The setter takes a gate id, while the getter answers the story chosen for it, so the two
        // do not return the same number.
        g.setCartoonId(gate);
        EXPECT_EQ(g.getCartoonId(), cartoon) << gate;
    }
}

TEST_F(GlobalTest, GateListOfTheSelectedMap) {
    Global& g = *Global::getInstance();
    // The -5 already in the list shows that gates are appended and that the caller's earlier
    // entries are kept.
    std::vector<int> gates{-5};
    g.setSelectGateType(4);
    EXPECT_EQ(g.getSimleGateNumAndGateIdBySelectBigGateType(gates), 12);
    std::vector<int> expected{-5};
    // Map 4 begins at 4 * 18 + 1 = 73, and twelve gates are listed, the last being 84.
    for (int gate = 73; gate <= 84; ++gate) expected.push_back(gate);
    EXPECT_EQ(gates, expected);

    // Maps are numbered 0 to 4. For 5 the answer is -1 and the list is left as it was.
    g.setSelectGateType(5);
    EXPECT_EQ(g.getSimleGateNumAndGateIdBySelectBigGateType(gates), -1);
    EXPECT_EQ(gates, expected);
}

TEST_F(GlobalTest, HiddenGatesAreTheSmallGates10To12OfEachMapNumberedMapByMap) {
    std::vector<int> hidden;
    // The tutorial's gates 997..999 have SmallGateIds 1..3 and are not hidden.
    for (int gate = -1; gate <= 1000; ++gate) {
        if (Global::isHideGate(gate)) hidden.push_back(gate);
    }
    EXPECT_EQ(hidden, (std::vector<int>{10, 11, 12, 28, 29, 30, 46, 47, 48, 64, 65, 66, 82, 83, 84}));
    // This has to stop the test on a mismatch, because the loop below indexes hidden up to
    // kHideGateCount.
    ASSERT_EQ(hidden.size(), static_cast<size_t>(Global::kHideGateCount));
    for (int slot = 0; slot < Global::kHideGateCount; ++slot) {
        // Slots run three to a map: gate 64 is the tenth gate of map 3, so its slot is 3 * 3 + 0 =
        // 9. The two functions must stay inverses of each other.
        EXPECT_EQ(Global::getHideGateSlot(hidden[slot]), slot);
        EXPECT_EQ(Global::getHideGateIdBySlot(slot), hidden[slot]);
    }
    // These are the nearest gates outside the hidden groups, such as 9 and 13, and ids that belong
    // to no map.
    for (int gate : {9, 13, 27, 85, 90, 0, 91, 999}) EXPECT_EQ(Global::getHideGateSlot(gate), -1) << gate;
}

TEST_F(GlobalTest, CoinsAreMultipliedByTheTargetTypeThenByThePetBonus) {
    Global& g = *Global::getInstance();
    // The factor belongs to target type 3. It applies in the three-argument form of
    // appendPropAwardGet, whose first argument is the target type: 100 * 5 = 500.
    g.setValueTimes(3, 5);
    g.appendPropAwardGet(3, 0, 100);
    EXPECT_EQ(g.getPropAwardNumById(0), 500);

    Player::getInstance()->setSelectPet(4);
    // Clearing the counters leaves the factor of 5 in force, so the next coins come to 100 * 5 *
    // 1.2 = 600 with pet 4 selected.
    g.initPropAwardGet();
    g.appendPropAwardGet(3, 0, 100);
    EXPECT_EQ(g.getPropAwardNumById(0), 600);
    // The two-argument form has no target type and so no factor, but the pet bonus still applies.
    g.appendPropAwardGet(0, 1); // 600 + 1.2, toward zero
    EXPECT_EQ(g.getPropAwardNumById(0), 601);
    // Losses are scaled by the bonus as well, so taking 10 coins removes 12.
    g.appendPropAwardGet(0, -10); // 601 - 12
    EXPECT_EQ(g.getPropAwardNumById(0), 589);
    g.appendPropAwardGet(1, 10); // the bonus is for coins only
    EXPECT_EQ(g.getPropAwardNumById(1), 10);

    g.initValueTimes();
    EXPECT_EQ(g.getValueTimes(3), 1);
}

// The pickup count only rises: taking a gem away lowers its own counter and leaves the pickups at
// 3.
TEST_F(GlobalTest, RaisedGemCountersCountAsPickups) {
    Global& g = *Global::getInstance();
    g.appendPropAwardGet(10, 3);
    EXPECT_EQ(g.getGetJewelCount(), 3);
    EXPECT_EQ(g.getPropAwardNumById(10), 3);
    g.appendPropAwardGet(10, -1);
    EXPECT_EQ(g.getGetJewelCount(), 3);
    EXPECT_EQ(g.getPropAwardNumById(10), 2);
    g.setValueTimes(2, 4);
    // With a factor of 4 the gem counter gains 4, but the pickup count goes up by the unscaled 1,
    // from 3 to 4.
    g.appendPropAwardGet(2, 13, 1); // the multiplier does not count extra pickups
    EXPECT_EQ(g.getGetJewelCount(), 4);
    g.appendPropAwardGet(8, 5); // meat is not a gem
    EXPECT_EQ(g.getGetJewelCount(), 4);
}

TEST_F(GlobalTest, CombosAddAndTheLongestStays) {
    Global& g = *Global::getInstance();
    // Despite its name the setter adds to the running combo, so three calls with 1 make 3.
    for (int i = 0; i < 3; ++i) g.setContinuesCount(1);
    EXPECT_EQ(g.getContinuesCount(), 3);
    EXPECT_EQ(g.getMaxContinusesCount(), 3);
    g.initContinuesCount();
    EXPECT_EQ(g.getContinuesCount(), 0);
    EXPECT_EQ(g.getMaxContinusesCount(), 3);
    g.setContinuesCount(2);
    EXPECT_EQ(g.getMaxContinusesCount(), 3);
    // The two resets divide the work: initContinuesCount ends the running combo and keeps the
    // longest, while initPropAwardGet clears the longest and keeps the running one at 2.
    g.initPropAwardGet();
    EXPECT_EQ(g.getMaxContinusesCount(), 0);
    EXPECT_EQ(g.getContinuesCount(), 2);
}

TEST_F(GlobalTest, PurchaseGrantsAddAndSaveTheirPropsAndMarkThePayId) {
    struct Case {
        int payId;
        std::vector<std::pair<int, int>> props; ///< PropId and count granted
    } cases[] = {
        {4, {{1, 1000}, {6, 1}}},
        {6, {{1, 1000}, {8, 10}}},
        {8, {{1, 5000}, {4, 5}, {2, 5}, {3, 5}}},
        {9, {{1, 15000}}},
        {2, {}},
        {7, {}},
    };
    for (const Case& c : cases) {
        // Without a reset for each row the grants would add up, since several purchases give prop
        // 1. The player is fetched after it for the same reason.
        ShellState::reset();
        KeyValueStore::install(nullptr);
        Player& p = *Player::getInstance();
        Global::getInstance()->getPayAwardByPayId(c.payId);
        // Going through every prop, not just the granted ones, also catches a purchase that gives
        // something extra.
        for (int prop = 0; prop < Player::kPropCount; ++prop) {
            int granted = 0;
            for (auto [id, count] : c.props) granted += id == prop ? count : 0;
            EXPECT_EQ(p.getPropNum(prop), granted) << "pay " << c.payId << " prop " << prop;
            if (prop > 0) {
                // A missing key would read as -1, so props that were not granted must still have
                // been saved, as 0.
                EXPECT_EQ(KeyValueStore::shared().getInt(indexedKey("player_propid_%d", prop), -1), granted)
                    << "pay " << c.payId << " prop " << prop;
            }
        }
        // The purchase is marked in memory and in the store even when, as for 2 and 7, it grants
        // no props.
        EXPECT_TRUE(p.getPay(c.payId));
        EXPECT_TRUE(KeyValueStore::shared().getBool("pay_" + std::to_string(c.payId), false));
    }
}

TEST_F(GlobalTest, BadPayIdGrantsNothing) {
    Player& p = *Player::getInstance();
    LogCapture log;
    Global::getInstance()->getPayAwardByPayId(10);
    Global::getInstance()->getPayAwardByPayId(0);
    // Each bad id logs one error, and neither changes the props nor leaves a mark in the store.
    EXPECT_EQ(log.countErrors("getPayAwardByPayId  _payId"), 2);
    EXPECT_EQ(p.getPropNum(1), 0);
    EXPECT_FALSE(KeyValueStore::shared().has("pay_10"));
}

// The answer is the number of pet ids appended, and gates that are not hidden need none. Once a
// gate is open its list is empty, as gate 84 shows at the end.
TEST_F(GlobalTest, HiddenGatesNeedTheirPetsUntilOpen) {
    const std::pair<int, std::vector<int>> table[] = {
        {10, {1}},       {11, {1, 4}},    {12, {1, 3, 4}}, {28, {3}},       {29, {1, 3}},
        {30, {1, 3, 5}}, {46, {4}},       {47, {3, 4}},    {48, {3, 4, 5}}, {64, {5}},
        {65, {3, 5}},    {66, {1, 4, 5}}, {82, {1, 5}},    {83, {4, 5}},    {84, {1, 3, 4, 5}},
        {9, {}},         {13, {}},        {85, {}},        {-1, {}},
    };
    Global& g = *Global::getInstance();
    for (const auto& [gate, pets] : table) {
        // The 7 placed in the list beforehand must survive, since the pets are added behind it.
        std::vector<int> got{7};
        EXPECT_EQ(g.getPetElementIdByHideGateId(gate, got), static_cast<int>(pets.size())) << gate;
        std::vector<int> expected{7};
        expected.insert(expected.end(), pets.begin(), pets.end());
        EXPECT_EQ(got, expected) << gate;
    }
    Player::getInstance()->setGateOpenStatusByGateId(84, true);
    std::vector<int> got;
    EXPECT_EQ(g.getPetElementIdByHideGateId(84, got), 0);
    EXPECT_TRUE(got.empty());
}

TEST_F(GlobalTest, ChallengeDrawStaysAmongOpenNormalGates) {
    Global& g = *Global::getInstance();
    Player& p = *Player::getInstance();
    // In a fresh profile gate 1 is the only candidate, so the random draw has a single outcome.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(g.getNextChallengeGateId(), 1);

    struct Case {
        // The highest open gate bounds the draw, and only the first nine gates of a map take part.
        // With 25 that gives 1 to 9 and 19 to 25; 30 is itself hidden, so map 1 ends at 27.
        int top;
        std::set<int> allowed;
    } cases[] = {
        {25, {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21, 22, 23, 24, 25}},
        {30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        {37, {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21, 22, 23, 24, 25, 26, 27, 37}},
    };
    for (const Case& c : cases) {
        // Gates opened by earlier rows stay open, so the rows must go upward for top to be the
        // highest.
        p.setGateOpenStatusByGateId(c.top, true);
        std::set<int> seen;
        // At most 19 gates are possible, so 2000 draws leave practically no chance of an even draw
        // missing one, which the comparison of the whole sets relies on.
        for (int i = 0; i < 2000; ++i) {
            const int gate = g.getNextChallengeGateId();
            EXPECT_TRUE(c.allowed.count(gate)) << "top " << c.top << " drew " << gate;
            seen.insert(gate);
        }
        EXPECT_EQ(seen, c.allowed) << "top " << c.top;
    }
}

TEST_F(GlobalTest, ChallengeDrawMovesOffTheLastGate) {
    Global& g = *Global::getInstance();
    g.setLastChallengeGateId(1);
    // Gate 1 was the only candidate, so the draw steps up to 2 although that gate has not been
    // opened.
    EXPECT_EQ(g.getNextChallengeGateId(), 2);
    g.setChallengeLevel(3);
    // Neither the draw nor a level of 3 changes the last gate. Level 0 clears it, after which gate
    // 1 can be drawn again.
    EXPECT_EQ(g.getLastChallengeGateId(), 1);
    g.setChallengeLevel(0);
    EXPECT_EQ(g.getLastChallengeGateId(), 0);
    EXPECT_EQ(g.getNextChallengeGateId(), 1);

    // A last gate at the ninth place of a map moves down, not into the hidden gates.
    Player::getInstance()->setGateOpenStatusByGateId(9, true);
    g.setLastChallengeGateId(9);
    // The last gate stays 9 through the loop because a draw does not record its own result.
    for (int i = 0; i < 200; ++i) EXPECT_NE(g.getNextChallengeGateId(), 9);
}

TEST_F(GlobalTest, IdsOutsideTheCountersAreLoggedAndIgnored) {
    Global& g = *Global::getInstance();
    LogCapture log;
    g.appendPropAwardGet(14, 5);
    g.appendPropAwardGet(9, 0, 5);
    g.appendPropAwardGet(0, -1, 5);
    g.appendPetElementGet(6, 1);
    g.setValueTimes(9, 3);
    g.setCurrGameLayerLoadDynamicTarget(5018, true);
    g.setCurrGameLayerLoadDynamicTarget(5000, true);
    g.setRankingRecord(20, {});
    g.setOwnRankingIndex(20);
    // The getters answer a neutral value for a bad id: 0 for counters, 1 for a factor, false for a
    // flag and an empty record.
    EXPECT_EQ(g.getPropAwardNumById(-1), 0);
    EXPECT_EQ(g.getPetElementGetById(6), 0);
    EXPECT_EQ(g.getValueTimes(-1), 1);
    EXPECT_FALSE(g.getCurrGameLayerLoadDynamicTarget(5018));
    EXPECT_EQ(g.getRankingRecord(20).playerName, "");
    // Nine rejected setter calls and five rejected reads, with one error each, make 14.
    EXPECT_EQ(log.errors().size(), 14u);
    EXPECT_EQ(g.getGetJewelCount(), 0);
    EXPECT_EQ(g.getOwnRankingIndex(), -1);

    // 5017 is the highest target id accepted, and setting it leaves 5001 alone.
    g.setCurrGameLayerLoadDynamicTarget(5017, true);
    EXPECT_TRUE(g.getCurrGameLayerLoadDynamicTarget(5017));
    EXPECT_FALSE(g.getCurrGameLayerLoadDynamicTarget(5001));
    g.initCurrGameLayerLoadDynamicTarget();
    EXPECT_FALSE(g.getCurrGameLayerLoadDynamicTarget(5017));
}

TEST_F(GlobalTest, RankingListHoldsTwentyRecords) {
    Global& g = *Global::getInstance();
    g.setRankingRecord(19, {20, 3, 1200, 4, "Zed"});
    EXPECT_EQ(g.getRankingRecord(19).playerName, "Zed");
    // A longer count is cut to the 20 records there is room for, indexes 0 to 19.
    g.setRankingCount(35);
    EXPECT_EQ(g.getRankingCount(), 20);
    g.setRankingCount(7);
    EXPECT_EQ(g.getRankingCount(), 7);

    // No own row until a list names one, and none again after a list that does not.
    EXPECT_EQ(g.getOwnRankingIndex(), -1);
    g.setOwnRankingIndex(19);
    EXPECT_EQ(g.getOwnRankingIndex(), 19);
    // Unlike 20, the value -1 is accepted here and means that the player has no row.
    g.setOwnRankingIndex(-1);
    EXPECT_EQ(g.getOwnRankingIndex(), -1);
}

TEST_F(GlobalTest, ResetDropsEveryCounter) {
    Global& g = *Global::getInstance();
    g.setSelectGateId(12);
    g.appendPropAwardGet(0, 40);
    g.setTimeRatio(2);
    ShellState::reset();
    // The instance is fetched again after the reset, and the earlier reference g is not used from
    // here on.
    Global& fresh = *Global::getInstance();
    EXPECT_EQ(fresh.getSelectGateId(), 0);
    EXPECT_EQ(fresh.getPropAwardNumById(0), 0);
    EXPECT_EQ(fresh.getTimeRatio(), 0);
    // The scale is a multiplier, so its fresh value is 1.0 and not 0 like the counters.
    EXPECT_EQ(fresh.getJewelSkillScale(), 1.0);
    EXPECT_EQ(fresh.getScreenNavigator(), nullptr);
}

} // namespace
} // namespace qh
