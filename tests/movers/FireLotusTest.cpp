// The fire lotus's clock and what a hook makes of a burning and of a quiet lotus.
#include "engine/skeleton/Armature.h"
#include "movers/KindsFixture.h"

namespace qh {
namespace {

using FireLotusTest = KindsTest;

TEST_F(FireLotusTest, BurnsAndGoesOutOnItsClockStillAndOnACloud) {
    // A lotus of start type 1 burns at once, goes out on tick 480 and lights again 540 ticks
    // later, on 1020. Start type 0 begins quiet and lights on tick 540. The cloud rows repeat two
    // of these ticks to show that the clock runs there as well.
    const struct {
        int startType;
        int status;
        int tick;
        bool burning;
    } cases[] = {
        {1, DynamicTarget::kStill, 1, true},      {1, DynamicTarget::kStill, 479, true},
        {1, DynamicTarget::kStill, 480, false},   {1, DynamicTarget::kStill, 1019, false},
        {1, DynamicTarget::kStill, 1020, true},   {0, DynamicTarget::kStill, 539, false},
        {0, DynamicTarget::kStill, 540, true},    {0, DynamicTarget::kOnCloud, 540, true},
        {1, DynamicTarget::kOnCloud, 480, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start type " << c.startType << ", status " << c.status << ", tick "
                                        << c.tick);
        restartGame();
        auto* lotus = static_cast<DynamicTargetHuoHuaLian*>(put(DynamicTargetHuoHuaLian::kId, 300, 100, c.startType));
        lotus->setStatus(c.status, nullptr);
        tickMovers(c.tick);
        EXPECT_EQ(lotus->isFire(), c.burning);
        // The type follows the fire: a burning lotus reads as a bomb carrier, and one started with
        // type 1 reads 0 once it goes out on tick 480.
        EXPECT_EQ(lotus->getType(), c.burning ? DynamicTarget::kBombCarrier : c.tick < 480 ? c.startType : 0);
        const std::string shown = static_cast<Armature*>(lotus->getArmature())->getAnimation()->getCurrentMovementID();
        EXPECT_EQ(shown, c.burning ? "burning" : "quiet");
    }
}

TEST_F(FireLotusTest, HookSetsABurningLotusOffAndTheIceHookBringsItBackBurning) {
    // The normal hook sets off one blast and earns nothing. The ice hook causes no blast and
    // brings home a coin.
    const struct {
        int function;
        int coins;
        int blasts;
    } cases[] = {{Hanger::kNormal, 0, 1}, {Hanger::kIceHook, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        restartGame();
        Hanger* hook = addHook();
        hook->setFunctionType(c.function);
        auto* lotus = static_cast<DynamicTargetHuoHuaLian*>(put(DynamicTargetHuoHuaLian::kId, kPivotX - 25, 200, 1));
        throwAt(*hook);
        for (int i = 0; i < 400 && hook->getStatus() == Hanger::kThrown; ++i) step(*hook);
        // Counted as soon as the hook turns back, before the ride home, so the blast belongs to
        // the touch itself.
        EXPECT_EQ(game.explodesOf(HookGame::kBarrelExplode), c.blasts);
        stepUntilSwinging(*hook);
        // Read before the last two ticks, which take the lotus to its end.
        EXPECT_TRUE(lotus->isFire());
        tickMovers(2);
        EXPECT_EQ(lotus->getStatus(), DynamicTarget::kGone);
        EXPECT_EQ(coins(), c.coins);
    }
}

} // namespace
} // namespace qh
