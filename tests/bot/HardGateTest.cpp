// The props on the game's own HUD, and the gates that took the bot the most
// tries on its way through the story: from a profile that has them open and
// holds what a player has earned by then, it wins them within a few tries,
// retrying a lost gate through the shop, where each loss buys another prop.
#include <gtest/gtest.h>

#include "bot/BotRun.h"
#include "Classes/bot/GateStart.h"
#include "Classes/shell/Player.h"

#include <string>
#include <utility>

namespace qh {
namespace {

constexpr int kIngots = 1;
constexpr int kBomb = 2, kStrength = 3, kHourglass = 4;
// A try is a game of at most a minute with its opening, settlement and shop around it.
constexpr int kFramesPerTry = 60 * 80;
// A gate of big nuggets a long pull down, which the default role cannot clear in its clock.
constexpr int kGateOfBigGold = 25;

/// A run at the main screen whose profile holds the props, then the gate's game started.
void startWith(BotRun& run, int gate, int ingots, int strength, int bombs, int hourglasses) {
    run.setHashing(false);
    Player& player = *Player::getInstance();
    for (auto [prop, count] :
         {std::pair{kIngots, ingots}, {kStrength, strength}, {kBomb, bombs}, {kHourglass, hourglasses}}) {
        player.appendPropNum(prop, count - player.getPropNum(prop));
        player.savePropNum(prop);
    }
    GateStart::start(gate);
}

TEST(HardGateTest, TheBotDrinksStrengthOnGoldAndTurnsTheHourglassOnlyWhenShortOfTheGoal) {
    BotRun run(9, 0);
    startWith(run, kGateOfBigGold, 0, 1, 0, 1);
    ASSERT_TRUE(run.playUntilResults(1, kFramesPerTry));
    Player& player = *Player::getInstance();
    EXPECT_EQ(player.getPropNum(kStrength), 0) << "the strength potion was not drunk";
    // Turned when the goal is still short near the end of the clock, kept when it was reached before.
    const bool won = player.getGateLeverStatusByGateId(kGateOfBigGold) > 0;
    EXPECT_EQ(player.getPropNum(kHourglass), won ? 1 : 0) << (won ? "turned after a win" : "not turned, short");
}

TEST(HardGateTest, WithNoPropsTheChoiceOfTargetsWinsAGateAtTheFirstTry) {
    // Gates that throwing at whatever the line crosses first loses by hundreds of coins.
    for (int gate : {38, 43}) {
        SCOPED_TRACE("gate " + std::to_string(gate));
        BotRun run(9, 0);
        startWith(run, gate, 0, 0, 0, 0);
        ASSERT_TRUE(run.playUntilResults(1, kFramesPerTry));
        EXPECT_GT(Player::getInstance()->getGateLeverStatusByGateId(gate), 0) << "lost at the first try";
    }
}

TEST(HardGateTest, TheBotWinsTheHardestGatesOfItsRoadWithinAFewTries) {
    struct HardGate {
        int gate;
        int mostTries;
    };
    const HardGate gates[] = {{kGateOfBigGold, 4}, {40, 4}, {62, 4}};
    for (const HardGate& g : gates) {
        SCOPED_TRACE("gate " + std::to_string(g.gate));
        BotRun run(9, 0);
        startWith(run, g.gate, 1500, 1, 2, 1);
        Player& player = *Player::getInstance();
        const bool won = run.playUntil([&] { return player.getGateLeverStatusByGateId(g.gate) > 0; },
                                       g.mostTries * kFramesPerTry);
        const int tries = run.bot().record().lostOn(g.gate) + (won ? 1 : 0);
        EXPECT_TRUE(won) << "not won in " << tries << " tries";
        EXPECT_LE(tries, g.mostTries);
    }
}

} // namespace
} // namespace qh
