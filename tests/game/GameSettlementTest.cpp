// The end of a normal game: what one settlement writes into the profile, the
// stars and ingots, the chain of prompts and notices in its order, the new map
// of each map's last normal gate against the level files, the lottery of a
// hidden gate and its hand-over, and that the end settles exactly once.
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/game/GameSettlement.h"
#include "EndFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TmxReader.h"

namespace qh {
namespace {

using Keys = std::map<std::string, std::string>;
using Stops = std::vector<std::string>;

// Each test starts a game with startGame(gate, next gate), gives it coins and a target through
// finish, and then either calls gameOver and steps the host itself or lets walkChain collect the
// screens as strings. Table tests call SetUp and TearDown by hand for each row, inside the pair
// that the framework makes, so both must bear being called twice in a row.
class GameSettlementTest : public EndTest {
protected:
    /// What a game won besides its coins.
    struct Winnings {
        // Goes to setContinuesCount; the ingot figures of the first test depend on it.
        int combo = 0;
        // Prop ids, each added once to the counters of the running game.
        std::vector<int> gems;
        // Added under prop id 2.
        int bombs = 0;
        int petElement1 = 0;
    };
    // Puts the winnings into the global counters, not into the profile: moving them there is the
    // settlement's work. A field left at zero makes no call, so a row of the table touches just
    // the counters it names.
    void win(const Winnings& w) {
        Global& g = global();
        if (w.combo) g.setContinuesCount(w.combo);
        for (int gem : w.gems) g.appendPropAwardGet(gem, 1);
        if (w.bombs) g.appendPropAwardGet(2, w.bombs);
        if (w.petElement1) g.appendPetElementGet(1, w.petElement1);
    }
    /// The next gate the level file of the gate names (as the gate loader takes it), or the
    /// first gate of the next map when the file is not there yet.
    static int nextGateOfLevel(int gateId) {
        // The longest int takes 11 characters, so path, number, ending and terminator need at most
        // 20 of the 32 bytes.
        char file[32];
        std::snprintf(file, sizeof file, "tmx/%d.tmx", gateId);
        // Without a level file the rule is plain arithmetic: gate 9 gives 19. When the sum belongs
        // to no map, the answer is -1, the value that stands for no next gate.
        if (FileUtils::shared().fullPathForFilename(file).empty())
            return Global::getMapIdByGateId(gateId + 10) >= 0 ? gateId + 10 : -1;
        std::unique_ptr<TileMap> map = TmxReader::read(file);
        // An unreadable map and a missing group both end as null here and fall through to the
        // failure below, as does a group without a settings object.
        const TileMapObjectGroup* logic = map ? map->objectGroup("logic") : nullptr;
        if (logic)
            for (const TileMapObject& object : logic->objects())
                if (object.property("typeid").asInt() == 999) return object.property("nextscene").asInt();
        // ADD_FAILURE records the failure and goes on, which lets this function return a value;
        // the ASSERT macros return without one and would not compile here.
        ADD_FAILURE() << file << " has no settings";
        return -1;
    }
};

// Takes the stored keys before and after the end and compares the difference as a whole map, so a
// key written by mistake fails the row just as a missing one does.
TEST_F(GameSettlementTest, OneSettlementWritesTheProfileKeyByKey) {
    struct Case {
        const char* name;
        int coins, target;
        Winnings winnings;
        int stars, ingots;
        bool won;
    };
    // The ingots of the second row are its combo of 4 plus 150 * 3 / 100, which is 4 in whole
    // numbers, so 8 in all. The lost row still earns 2 ingots and keeps its 3 bombs, although it
    // gets no stars and opens no gate.
    const Case cases[] = {
        {"one star", 129, 100, {}, 1, 1, true},
        {"two stars", 150, 100, {.combo = 4, .gems = {}}, 2, 4 + 150 * 3 / 100, true},
        {"three stars", 1234, 700, {.combo = 4, .gems = {9, 10}, .petElement1 = 1}, 3, 67, true},
        {"lost", 99, 100, {.combo = 2, .gems = {}, .bombs = 3}, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A won row opens gate 6, so the next row needs a new profile for the assertion below to
        // hold.
        SetUp();
        // The settlement is expected to store role 1 for map 0. Starting from 2 makes that write
        // show up as a change.
        player().setMapLastRoleId(0, 2);
        // The profile stores totals, not gains, so the counts held before the game are needed to
        // work out the expected values.
        const int ingots = player().getPropNum(1);
        const int bombs = player().getPropNum(2);
        ASSERT_FALSE(player().getGateOpenStatusByGateId(6));
        // Taken before the game starts, so anything that starting it writes would also count as a
        // change.
        const Keys before = stored();
        EndedGame* game = startGame(5, 6);
        win(c.winnings);
        game->finish(c.coins, c.target);
        game->gameOver();
        host().step(1);

        // Expected in the lost row too: the role played is remembered whatever the result.
        Keys expected = {{"gate_role_0", "1"}};
        if (c.ingots) expected["player_propid_1"] = std::to_string(ingots + c.ingots);
        // Stars and the opening of the next gate are written on a win only; a loss must leave both
        // keys untouched.
        if (c.won) expected.insert({{"gate_lever_5", std::to_string(c.stars)}, {"gate_on_6", "true"}});
        for (int gem : c.winnings.gems) expected["player_propid_" + std::to_string(gem)] = "1";
        if (c.winnings.bombs) expected["player_propid_2"] = std::to_string(bombs + c.winnings.bombs);
        if (c.winnings.petElement1) expected.insert({{"num_petelementid_1", "1"}, {"born_petelementid_1", "true"}});
        EXPECT_EQ(changedSince(before), expected);
        EXPECT_EQ(game->getStarNum(), c.stars);
        EXPECT_EQ(game->getIngotNum(), c.ingots);
        EXPECT_EQ(game->getCoinNum(), c.coins);
        EXPECT_EQ(shown(), c.won ? "results won" : "results lost");

        // Entered again in the same frame and later (both end conditions, a late tick): nothing more.
        const Keys settled = stored();
        // A second baseline, taken after the first settlement. The calls that follow must leave it
        // exactly as it is, and the layer count shows that they open no second result screen
        // either.
        game->gameOver();
        game->gameOver();
        host().step(2);
        game->gameOver();
        host().step(1);
        EXPECT_EQ(changedSince(settled), Keys{});
        EXPECT_EQ(countOf<GameOverLayer>(), 1u);
        TearDown();
    }
}

// The profile keeps the gems of a game once: the counter the game collected lands at the
// settlement, and the game is no longer the profile's running game, so going to the
// background now opens no pause menu that would move the counters a second time.
TEST_F(GameSettlementTest, GemsReachTheProfileOnceAndTheEndedGameIgnoresTheBackground) {
    // The gem goes into the counter after the game has started and before it ends, as if it had
    // been picked up during play.
    EndedGame* game = startGame(5, 6);
    const int held = player().getPropNum(11);
    global().appendPropAwardGet(11, 1);
    game->finish(300, 100);
    game->gameOver();
    EXPECT_EQ(player().getGameLayer(), nullptr);
    EXPECT_TRUE(player().getGameLayerIsPause());
    host().enterBackground();
    host().step(1);
    host().enterForeground();
    game->gameOver();
    host().step(1);
    EXPECT_EQ(player().getPropNum(11), held + 1);
    // The sum shows that the counter was emptied when the profile took the gem. A counter left at
    // 1 would give held + 2 here, and the next settlement could add the gem again.
    EXPECT_EQ(player().getPropNum(11) + global().getPropAwardNumById(11), held + 1) << "profile + counter";
    EXPECT_EQ(global().getGetJewelCount(), 1) << "still shown as picked up";
    EXPECT_EQ(countOf<GameOverLayer>(), 1u);
}

// Asks the settlement directly, without ending the game. The coins are passed as an argument, so
// finish gets 0 coins and only sets the target, the halving and the gate's own target.
TEST_F(GameSettlementTest, StarsCountAgainstTheGatesOwnTarget) {
    struct Case {
        int coins, target;
        bool buddha;
        int ownTarget;
        int stars;
    };
    // Two stars begin at 130% of the target and three at 160%. With a halved target, reaching the
    // half is enough for one star, but the higher steps use the gate's own target: 800 coins are
    // 160% of 500 and still earn one star, as they lie below 1300. In the last row 160% of 999 is
    // 1598.4, just out of reach, while twice the half is 998, whose 160% is 1596.8.
    const Case cases[] = {
        {150, 100, false, 0, 2},
        {160, 100, false, 0, 3},
        {130, 100, false, 0, 2},
        {129, 100, false, 0, 1},
        {99, 100, false, 0, 0},
        {0, 100, false, 0, 0},
        {800, 500, true, 1000, 1},
        {1700, 500, true, 1000, 3},
        // An odd target halved: 1598 is 2 stars of 999 but 3 of twice the half.
        {1598, 499, true, 999, 2},
    };
    EndedGame* game = startGame(5, 6);
    GameSettlement settlement(*game);
    for (const Case& c : cases) {
        game->finish(0, c.target, c.buddha, c.ownTarget);
        EXPECT_EQ(settlement.getStarNumByCoinAndGate(c.coins, c.target), c.stars)
            << c.coins << " coins on " << c.target << (c.buddha ? " halved" : "");
    }
}

// Gate 9 of map 0 won with everything still to come: each entry shows one thing, in order.
TEST_F(GameSettlementTest, TheLastNormalGateWalksTheWholeChain) {
    // Four gates with 3 stars make 12, more than the 10 at which role 2 opens. Together with the
    // fully grown pet below, this makes the role and the hidden gate due at the same end.
    for (int gate = 1; gate <= 4; ++gate) player().setGateLeverStatusByGateId(gate, 3);
    player().appendPetHeart(1, Global::getPetHeartFull(1));
    // Whatever is open already would not be announced, so these three must still be closed for the
    // full chain to appear.
    ASSERT_FALSE(player().getMapOpenStatusByMapId(1));
    ASSERT_FALSE(player().getChallengeIsOpen());
    ASSERT_FALSE(player().getRoleOpenStatusByRoleId(2));
    EndedGame* game = startGame(9, 19);
    game->finish(500, 400);
    // The whole list is compared, which fixes the order of the prompts as well as their pictures.
    // The results come only after the last prompt has been passed.
    EXPECT_EQ(walkChain(), (Stops{"prompt text/i_dikaiqi.png text/i_er.png", "prompt text/i_dengzheni.png",
                                  "prompt text/i_chenggong.png text/i_henxian.png #1 #10", "prompt text/i_kaiqi1.png",
                                  "results won"}));
    EXPECT_TRUE(player().getMapOpenStatusByMapId(1));
    EXPECT_TRUE(player().getChallengeIsOpen());
    EXPECT_TRUE(player().getGateOpenStatusByGateId(10));
    EXPECT_TRUE(player().getGateOpenStatusByGateId(19));
    EXPECT_TRUE(player().getRoleOpenStatusByRoleId(2));
    EXPECT_TRUE(player().getOpenNewRole());
    // The game was started with 19 as its next gate; the hidden gate opened during the chain takes
    // its place.
    EXPECT_EQ(global().getSelectGateNextGateId(), 10) << "the hidden gate comes next";
}

// Winning each map's last normal gate opens the next map and names it, whether the level leads
// to the next map's first gate or (its alternative, once open) to the map's own hidden gate.
TEST_F(GameSettlementTest, TheLastNormalGateOfEachMapOpensTheNextMap) {
    // Indexed by the map just won: entry 0 belongs to the map that winning map 0 opens. The last
    // map opens nothing, so it has no entry and is played after the loop.
    const char* numerals[] = {"text/i_er.png", "text/i_san.png", "text/i_si.png", "text/i_wu.png"};
    for (int map = 0; map < 4; ++map) {
        const int gate = Global::getGateId(map, 9);
        // For gate 9 the second value is 10, the hidden gate. The next map has to open in both
        // cases, so its opening cannot depend on where the level leads.
        for (int next : {nextGateOfLevel(gate), gate + 1}) {
            SCOPED_TRACE("gate " + std::to_string(gate) + " leading to " + std::to_string(next));
            SetUp();
            EndedGame* game = startGame(gate, next);
            game->finish(500, 400);
            const Stops stops = walkChain();
            // front and back on an empty list are undefined, so an empty chain has to end the test
            // here.
            ASSERT_FALSE(stops.empty());
            // Only the first and the last stop are fixed, since other prompts may come between
            // them.
            EXPECT_EQ(stops.front(), std::string("prompt text/i_dikaiqi.png ") + numerals[map]);
            // Exactly one map opens: after map 0, map 1 is open and the later ones stay closed.
            for (int m = map + 1; m < Global::kGateMapCount; ++m)
                EXPECT_EQ(player().getMapOpenStatusByMapId(m), m == map + 1) << "map " << m;
            EXPECT_EQ(stops.back(), "results won");
            TearDown();
        }
    }
    SetUp();
    // With the story marked as played, the last gate goes straight to its results, which leaves a
    // chain without any map prompt to compare.
    player().setCarttonIsPlay(GameSettlement::kEndingStory, true);
    const int last = Global::getGateId(4, 9);
    startGame(last, nextGateOfLevel(last))->finish(500, 400);
    EXPECT_EQ(walkChain(), Stops{"results won"}) << "the last map opens nothing";
}

TEST_F(GameSettlementTest, CountsAtTheirCapShowTheirNoticeBeforeTheResults) {
    struct Case {
        const char* name;
        int propId;
        int coins;
        int held, won;
        Stops stops;
    };
    // 98 held and 3 won would be 101; the count stops at 99 and the notice appears, on a loss as
    // well. The second row already holds 99 and wins none, so it gets no notice: the notice
    // belongs to reaching the cap, not to being there.
    const Case cases[] = {
        {"bombs won to the cap", 2, 500, 98, 3, {"notice 3", "results won"}},
        {"bombs at the cap, none won", 2, 500, 99, 0, {"results won"}},
        {"bombs lost to the cap", 2, 10, 98, 3, {"notice 3", "results lost"}},
        {"potions won to the cap", 3, 500, 98, 3, {"notice 3", "results won"}},
        {"hourglasses won to the cap", 4, 500, 98, 3, {"notice 3", "results won"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // There is only an append, so the difference to the count already held is added. A profile
        // that starts with 3 would get 95 here to reach 98.
        player().appendPropNum(c.propId, c.held - player().getPropNum(c.propId));
        player().savePropNum(c.propId);
        EndedGame* game = startGame(5, 6);
        global().appendPropAwardGet(c.propId, c.won);
        game->finish(c.coins, 100);
        EXPECT_EQ(walkChain(), c.stops);
        // Checked twice, in the running profile and in its stored text, so that neither can pass
        // the cap unnoticed.
        EXPECT_EQ(player().getPropNum(c.propId), 99);
        EXPECT_EQ(stored()["player_propid_" + std::to_string(c.propId)], "99");
        TearDown();
    }
}

// A hidden gate won hands the game to its lottery, once a local day; the lottery's close brings
// the results as won.
TEST_F(GameSettlementTest, AHiddenGateWonLeadsToItsLotteryOnceADay) {
    struct Case {
        const char* name;
        bool drawnBefore;
        int dayOfLastDraw;
        Stops stops;
    };
    // Neighbouring days need not be neighbouring numbers: the row for yesterday lies 70 below
    // today's value.
    const Case cases[] = {
        {"not drawn yet", false, 0, {"lottery"}},
        {"drawn today", true, 1140501, {"results won"}},
        {"drawn yesterday", true, 1140431, {"lottery"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // These games have no next gate, which would otherwise bring up the ending story.
        player().setCarttonIsPlay(GameSettlement::kEndingStory, true);
        if (c.drawnBefore) {
            // False means that the draw has been used. The row for yesterday has the same flag and
            // still gets its lottery, so it is the change of day that makes the draw available
            // again.
            player().setHideGateDraw(10, false);
            player().setHideGateDay(c.dayOfLastDraw);
        }
        startGame(10, -1)->finish(500, 400);
        EXPECT_EQ(walkChain(), c.stops);
        // Checked while the lottery is still open: the draw counts as used once it is shown, not
        // when it is closed.
        EXPECT_FALSE(player().getHideGateDraw(10));
        EXPECT_EQ(player().getHideGateDay(), 1140501);
        if (DrawLayer* draw = find<DrawLayer>()) {
            draw->onMenuItemOffClicked(nullptr);
            // The layer is looked up afresh at each step; the pointer from above may no longer be
            // valid once the layer has closed.
            EXPECT_GT(stepUntil([&] { return !find<DrawLayer>(); }), 0);
            EXPECT_EQ(shown(), "results won");
        }
        EXPECT_EQ(countOf<GameOverLayer>(), 1u);
        TearDown();
    }
}

// A next gate of -1 ends the chain with the story. The second half starts from a new profile and
// marks the story as played by hand, so it does not depend on what the first half left behind.
TEST_F(GameSettlementTest, AGateWithoutNextGateEndsWithTheStoryOnce) {
    EndedGame* game = startGame(Global::getGateId(4, 9), -1);
    game->finish(500, 400);
    EXPECT_EQ(walkChain(), Stops{"story"});
    EXPECT_FALSE(game->isVisible()) << "the story stands in for the game";
    TearDown();
    SetUp();
    player().setCarttonIsPlay(GameSettlement::kEndingStory, true);
    startGame(Global::getGateId(4, 9), -1)->finish(500, 400);
    EXPECT_EQ(walkChain(), Stops{"results won"});
}

TEST_F(GameSettlementTest, RolesOpenByStarsMapsAndChallengeLevel) {
    struct Case {
        const char* name;
        int stars;
        int openMap;
        int challengeLevel;
        bool role2, role3, role5;
    };
    // Role 2 opens at 10 stars and not at 9. Role 3 has its 45 stars in two rows but opens only in
    // the one where map 2 is open. Role 5 opens with map 4 and challenge level 7 even at 0 stars,
    // and stays closed in the row with map 2 and level 6.
    const Case cases[] = {
        {"too few stars", 9, 4, 7, false, false, true},
        {"stars for role 2", 10, 1, 0, true, false, false},
        {"stars for role 3, its map closed", 45, 1, 0, true, false, false},
        {"stars for role 3", 45, 2, 6, true, true, false},
        {"challenge level 7", 0, 4, 7, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Builds the sum from full gates and a remainder: 10 stars become gates 1 to 3 with 3
        // stars each and 1 star on gate 30. The largest sum, 45, fills gates 1 to 15, so gate 30
        // is free for the remainder.
        for (int gate = 1; gate <= c.stars / 3; ++gate) player().setGateLeverStatusByGateId(gate, 3);
        player().setGateLeverStatusByGateId(30, c.stars % 3);
        for (int map = 1; map <= c.openMap; ++map) player().setMapOpenStatusByMapId(map, true);
        player().setChallengeMaxLevel(c.challengeLevel);
        // Guards the construction above; with a wrong sum the expectations below would test
        // another case than the row names.
        ASSERT_EQ(player().getStarSum(), c.stars);
        EXPECT_EQ(GameSettlement::isNewRoleOpenByRoleId(2), c.role2);
        EXPECT_EQ(GameSettlement::isNewRoleOpenByRoleId(3), c.role3);
        EXPECT_EQ(GameSettlement::isNewRoleOpenByRoleId(5), c.role5);
        EXPECT_FALSE(GameSettlement::isNewRoleOpenByRoleId(1)) << "open from the start";
        EXPECT_FALSE(GameSettlement::isNewRoleOpenByRoleId(4)) << "opens by recruiting only";
        TearDown();
    }
}

// Gate 11 needs both pet 1 and pet 4, so they are grown one after the other with a check between.
// The answer is true only while the gate is due to open: once it is open, the check says false
// again, which keeps it from being announced twice.
TEST_F(GameSettlementTest, AHiddenGateOpensWhenAllItsPetsAreGrown) {
    EXPECT_FALSE(GameSettlement::checkHideGateOpen(11));
    player().appendPetHeart(1, Global::getPetHeartFull(1));
    EXPECT_FALSE(GameSettlement::checkHideGateOpen(11)) << "pet 4 still growing";
    player().appendPetHeart(4, Global::getPetHeartFull(4));
    EXPECT_TRUE(GameSettlement::checkHideGateOpen(11));
    EXPECT_FALSE(GameSettlement::checkHideGateOpen(9)) << "not a hidden gate";
    player().setGateOpenStatusByGateId(11, true);
    EXPECT_FALSE(GameSettlement::checkHideGateOpen(11)) << "open already";
}

} // namespace
} // namespace qh
