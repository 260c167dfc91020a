// In the shop before a gate it has not won, the bot buys a prop a hard game
// wants with the ingots it holds, one a visit, one more of each for each game
// lost on the gate, and leaves no panel open: the game starts, which the shop's
// Start does only with its panel closed.
#include <gtest/gtest.h>

#include "bot/BotRun.h"
#include "Classes/bot/GateRecord.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/bot/ShopVisit.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/Prop.h"

namespace qh {
namespace {

constexpr int kIngots = 1;
constexpr int kBomb = 2, kStrength = 3, kHourglass = 4;
constexpr int kMaxFrames = 60 * 200;

struct Visit {
    int ingots;
    int heldStrength;
    int starsOfGate1;
    int bought; // the prop the visit buys, or 0
    int lostOnGate1 = 0;
    int heldOthers = 0; // bombs and hourglasses
};

TEST(ShopVisitTest, BeforeAGateNotWonBuysOnePropItIsShortOfAndClosesThePanel) {
    const Visit visits[] = {
        {5000, 0, 0, kStrength},
        {5000, 1, 0, kBomb},
        // A gate won already is no hard gate.
        {5000, 0, 2, 0},
        // One of each held: enough for a gate not lost yet, one short after a loss.
        {5000, 1, 0, 0, 0, 1},
        {5000, 1, 0, kStrength, 1, 1},
        {5000, 2, 0, kBomb, 1, 1},
        {5000, 2, 0, kStrength, 2, 1},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(std::to_string(v.ingots) + " ingots, strength " + std::to_string(v.heldStrength) + ", lost " +
                     std::to_string(v.lostOnGate1));
        BotRun run(3, 0);
        run.setHashing(false);
        GateRecord record;
        for (int i = 0; i < v.lostOnGate1; ++i) record.count(1, false);
        ShopVisit::startOver(&record);
        Player& player = *Player::getInstance();
        for (auto [prop, count] : {std::pair{kIngots, v.ingots},
                                   {kStrength, v.heldStrength},
                                   {kBomb, v.heldOthers},
                                   {kHourglass, v.heldOthers}}) {
            player.appendPropNum(prop, count - player.getPropNum(prop));
            player.savePropNum(prop);
        }
        player.setGateLeverStatusByGateId(1, v.starsOfGate1);
        // Ingots as the shop opens: the daily gift on the way may have added some.
        int atShop = -1;
        ASSERT_TRUE(run.playUntil(
            [&] {
                ScreenLayer* top = SceneReader::topScreen(run.host().runningScene());
                if (atShop < 0 && top && std::string(top->className()) == "Shop") atShop = player.getPropNum(kIngots);
                return dynamic_cast<GameControl*>(top) != nullptr;
            },
            kMaxFrames));
        ASSERT_GE(atShop, 0);
        const int price = v.bought ? Prop::getPrice(v.bought) : 0;
        EXPECT_EQ(player.getPropNum(kIngots), atShop - price);
        for (int prop : {kBomb, kStrength, kHourglass}) {
            const int before = prop == kStrength ? v.heldStrength : v.heldOthers;
            EXPECT_EQ(player.getPropNum(prop), before + (prop == v.bought ? 1 : 0)) << "prop " << prop;
        }
        ShopVisit::forget(&record);
    }
}

} // namespace
} // namespace qh
