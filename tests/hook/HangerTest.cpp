/*
 * Drives the hook one frame at a time and checks its swing, speed, catches, empty returns and
 * combo counts. Some tests set the hook's state directly and read one value back; the others throw
 * it and tick the hook and its targets until its status changes. The recorded game calls and the
 * counters in Global then show what the flight did. Global, the layer and the game's target list
 * outlive a single loop case, so a case that depends on them sets or clears them first.
 */
#include <cmath>

#include "hook/HookFixture.h"

#include "Classes/shell/Player.h"

namespace qh {

namespace {

// The arc runs from 190 to 350 degrees. In these cases a frame moves the hook by half its speed
// angle times the time ratio: 349 + 2 x 1 / 2 = 350 lands on the end, while 349.5 + 1 overshoots
// by half a degree and is mirrored back with the direction turned.
TEST_F(HookTest, SwingReflectsAtBothEndsAndScalesWithTheFrame) {
    struct Case {
        double angle, speedAngle;
        float ratio;
        double wantAngle;
        bool reversed;
    } cases[] = {
        {349, 2, 1, 350, false},                                 // landing on the end keeps value and direction
        {349.5, 2, 1, 349.5, true},                              // 350.5 folds back to 349.5
        {191, -2, 1, 190, false},   {190.5, -2, 1, 190.5, true}, // 189.5 folds back to 190.5
        {270, 2, 2, 272, false},                                 // a slow frame doubles the swing
        {270, 2, 0, 270, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Hanger* hook = addHook();
        hook->setAngle(c.angle);
        hook->setSpeedAngle(c.speedAngle);
        Global::getInstance()->setTimeRatio(c.ratio);
        hook->doAction(1.0f / 60, &game);
        EXPECT_DOUBLE_EQ(hook->getAngle(), c.wantAngle);
        EXPECT_EQ(hook->getSpeedAngle(), c.reversed ? -c.speedAngle : c.speedAngle);
        // An angle of 270 points straight down and is the unrotated picture, so the rotation is
        // the distance from it with the sign turned.
        EXPECT_FLOAT_EQ(hook->getRotation(), static_cast<float>(270 - c.wantAngle));
        // The shortened pi has to match the hook's own arithmetic: full precision would shift the
        // point by up to about 3e-6, far beyond the 1e-9 allowed below.
        const double radians = c.wantAngle / 180 * 3.1415926;
        EXPECT_NEAR(hook->getCurrX(), kPivotX + 32 * std::cos(radians), 1e-9);
        EXPECT_NEAR(hook->getCurrY(), kPivotY + 32 * std::sin(radians), 1e-9);
    }
}

// A pull runs at (own speed + map speed - weight) x 2 / speed type x multiplier, with the pet
// bonus added: (9 + 10 - 10) x 2 / 4 = 4.5, and 7.5 with a pet bonus of 3. An empty return drops
// weight and speed type: (9 + 10) x 2 = 38. Swinging and gem-held hooks report a plain 0, not the
// minimum.
TEST_F(HookTest, SpeedFollowsStateSceneWeightRoleAndPetAndNeverStalls) {
    // The floor replaces only results that are zero, negative or not a number; small positive
    // speeds such as 0.5 pass through. NaN compares false with everything, so a simple "less than
    // minimum" check would let it by.
    constexpr double kMin = Hanger::kMinimumSpeed;
    struct Case {
        const char* name;
        int status, speedSelf, speedScene, weight, speedType, pet;
        float times;
        double want;
    } cases[] = {
        {"big gold", 1, 9, 10, 10, 4, 0, 1, 4.5},
        {"empty return", 2, 9, 10, 10, 4, 0, 1, 38},
        {"thrown", 3, 9, 10, 10, 4, 0, 1, 45},
        {"thrown, doubled", 3, 9, 10, 10, 4, 0, 2, 90},
        {"map speed 0 ignores the catch", 1, 9, 0, 15, 4, 0, 1, 9},
        {"pet bonus", 1, 9, 10, 10, 4, 3, 1, 7.5},
        {"strength doubled", 1, 9, 10, 10, 4, 0, 2, 9},
        {"swinging", 0, 9, 10, 10, 4, 0, 1, 0},
        {"held by a gem skill", 4, 9, 10, 10, 4, 0, 1, 0},
        {"a slow pull stays slow", 1, 9, 10, 18, 4, 0, 1, 0.5},
        {"a slow multiplier stays slow", 1, 9, 10, 10, 4, 0, 0.25f, 1.125},
        {"heavier than role and map", 1, 9, -20, 10, 4, 0, 1, kMin},
        {"no speed type", 1, 9, 10, 10, 0, 0, 1, kMin},
        {"negative speed type", 1, 9, 10, 10, -3, 0, 1, kMin},
        {"role speed 0 on a map of speed 0", 2, 0, 0, 0, 2, 0, 1, kMin},
        {"multiplier 0", 2, 9, 10, 0, 2, 0, 0, kMin},
        {"multiplier not a number", 3, 9, 10, 0, 2, 0, NAN, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hanger* hook = addHook(c.speedScene);
        hook->setSpeedSelf(c.speedSelf);
        hook->setSpeedTarget(c.weight, c.speedType);
        hook->setPetSpeed(c.pet);
        hook->setSpeedTimes(c.times);
        hook->setStatus(c.status);
        EXPECT_DOUBLE_EQ(hook->getSpeed(), c.want);
    }
}

TEST_F(HookTest, SelectedPetChangesANewHook) {
    struct Case {
        int pet;
        int wantScene;
        double wantSwing;
    } cases[] = {{-1, 10, 2}, {1, 10, 3}, {3, 15, 2}, {5, 20, 2}, {0, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        // The pet has to be selected before the hook is created, because the bonus is already in
        // the new hook's values: pet 1 raises the swing from 2 to 3, pets 3 and 5 raise the map
        // speed to 15 and 20.
        Player::getInstance()->setSelectPet(c.pet);
        Hanger* hook = addHook();
        EXPECT_EQ(hook->getSpeedScene(), c.wantScene);
        EXPECT_EQ(hook->getSpeedAngle(), c.wantSwing);
        EXPECT_EQ(hook->getAngle(), 190); // chosen before the pet's swing bonus
    }
}

TEST_F(HookTest, ThrowCatchesGoldAndReelsItIn) {
    Hanger* hook = addHook();
    Target* gold = addTarget(4004, kPivotX, 250);
    throwAt(*hook);
    // The frame limit keeps a hook that never catches from hanging the test; the status check
    // after the loop then reports it.
    for (int i = 0; i < 200 && hook->getStatus() == Hanger::kThrown; ++i) tick(*hook);

    ASSERT_EQ(hook->getStatus(), Hanger::kPulling);
    EXPECT_EQ(hook->getGrabbedTarget(), gold);
    EXPECT_EQ(gold->getStatus(), Target::kCarried);
    EXPECT_EQ(gold->getLocalZOrder(), 997);
    EXPECT_EQ(game.explodesOf(HookGame::kCatchExplode), 1);
    EXPECT_EQ(game.roleStatuses, std::vector<int>{2});
    EXPECT_EQ(hook->getRope()->getImageStatus(), 3);
    EXPECT_EQ(Global::getInstance()->getContinuesCount(), 1);
    EXPECT_FALSE(game.lit[0] || game.lit[1]);

    // Ten frames of pause, then (9 + 10 - 7) x 2 / 3 = 8 tenths of a point a frame.
    const double caughtY = hook->getCurrY();
    // The rope shows its catch picture during the pause and is back to the normal one when the
    // pause ends, while the hook has not moved yet.
    for (int i = 0; i < 10; ++i) tick(*hook);
    EXPECT_EQ(hook->getCurrY(), caughtY);
    EXPECT_EQ(hook->getRope()->getImageStatus(), 1);
    tick(*hook);
    EXPECT_NEAR(hook->getCurrY() - caughtY, 0.8, 1e-9);
    // The catch hangs its offset beyond the rope end, away from the pivot.
    EXPECT_NEAR(gold->getPositionY(), hook->getCurrY() - (10 + 24), 1e-3);

    // The helper returns -1 when the hook does not get back in time, so a positive count means it
    // really arrived.
    ASSERT_GT(tickUntilSwinging(*hook), 0);
    EXPECT_EQ(game.explodesOf(HookGame::kCatchExplode), 2); // the delivery
    EXPECT_EQ(gold->getStatus(), Target::kCollected);
    EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
    // The award is asked for here by the test itself; the delivery checked above only marks the
    // gold as collected.
    gold->getAwards();
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 100);
}

TEST_F(HookTest, EmptyThrowTurnsBackAtEachEdgeAndEndsOnItsArc) {
    struct Case {
        const char* edge;
        double angle;
    } cases[] = {{"bottom", 270}, {"left", 200}, {"right", 340}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // Each empty throw zeroes the combo, so every case needs a running combo of 3 again to
        // show that it breaks and that the maximum survives.
        Global::getInstance()->setContinuesCount(3);
        Hanger* hook = addHook();
        throwAt(*hook, c.angle);
        int frames = 0;
        while (hook->getStatus() == Hanger::kThrown && frames++ < 1000) tick(*hook);
        ASSERT_EQ(hook->getStatus(), Hanger::kReturning);
        EXPECT_EQ(Global::getInstance()->getContinuesCount(), 0);
        EXPECT_EQ(Global::getInstance()->getMaxContinusesCount(), 3);
        EXPECT_EQ(hook->getRope()->getImageStatus(), 4);
        // (9 + 10) x 2 = 38 tenths of a point a step: one step a frame during the pause, two after it.
        std::vector<double> travelled;
        for (int i = 0; i < 8; ++i) {
            const double x = hook->getCurrX(), y = hook->getCurrY();
            tick(*hook);
            // The straight-line distance makes the three directions comparable, and rounding to a
            // tenth removes floating-point noise so the list can be compared exactly.
            travelled.push_back(std::round(std::hypot(hook->getCurrX() - x, hook->getCurrY() - y) * 10) / 10);
        }
        EXPECT_EQ(travelled, (std::vector<double>{3.8, 3.8, 3.8, 3.8, 3.8, 3.8, 7.6, 7.6}));
        EXPECT_EQ(hook->getRope()->getImageStatus(), 1);

        ASSERT_GT(tickUntilSwinging(*hook), 0);
        // Steps of 7.6 points would rarely stop exactly on the arc, so the near-exact match shows
        // that the hook is set onto it at the angle it was thrown from.
        const double radians = c.angle / 180 * 3.1415926;
        EXPECT_DOUBLE_EQ(hook->getCurrX(), kPivotX + 32 * std::cos(radians));
        EXPECT_DOUBLE_EQ(hook->getCurrY(), kPivotY + 32 * std::sin(radians));
        EXPECT_TRUE(game.explodes.empty());
        // Ten frames before the next throw.
        int wait = 0;
        // The check comes before the tick, so the count is the number of frames until throwing is
        // allowed: ten of waiting and the one that grants it. The limit of 20 ends the loop if
        // that never happens.
        while (!hook->getCanThrow() && wait < 20) {
            tick(*hook);
            ++wait;
        }
        EXPECT_EQ(wait, 11);
    }
}

TEST_F(HookTest, CombosGrowPerCatchAndBreakOnAnEmptyThrow) {
    Hanger* hook = addHook();
    for (int round = 0; round < 2; ++round) {
        addTarget(4003, kPivotX, 300);
        throwAt(*hook);
        ASSERT_GT(tickUntilSwinging(*hook), 0);
        // Twelve frames outlast the eleven a hook needs before it may throw again.
        for (int i = 0; i < 12; ++i) tick(*hook);
    }
    EXPECT_EQ(Global::getInstance()->getContinuesCount(), 2);
    // An angle of 200 sends the hook to the left edge, away from the column where the targets were
    // placed.
    throwAt(*hook, 200);
    ASSERT_GT(tickUntilSwinging(*hook), 0);
    EXPECT_EQ(Global::getInstance()->getContinuesCount(), 0);
    EXPECT_EQ(Global::getInstance()->getMaxContinusesCount(), 2);

    // A hook of type 1 (the gem skill's) counts nothing.
    Hanger* extra = addHook(0, 1);
    addTarget(4003, kPivotX, 300);
    throwAt(*extra);
    ASSERT_GT(tickUntilSwinging(*extra), 0);
    EXPECT_EQ(Global::getInstance()->getContinuesCount(), 0);
}

// What the princess hides is only out of sight: the hook catches it blind. Off the layer it is out of reach.
TEST_F(HookTest, HiddenTargetsAreCaughtBlindAndOffLayerOnesAreNotHit) {
    enum How { kHidden, kHiddenParent, kOffTheLayer };
    const struct {
        How how;
        bool caught;
    } cases[] = {{kHidden, true}, {kHiddenParent, true}, {kOffTheLayer, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Targets of earlier cases would otherwise stay in the hook's way and decide the result.
        game.targets.clear();
        Hanger* hook = addHook();
        Target* gold = addTarget(4003, kPivotX, 300);
        if (c.how == kOffTheLayer) {
            // The game's list still holds a reference, so the target stays alive and is offered to
            // the hook; only its missing parent puts it out of reach.
            gold->removeFromParent();
        } else if (c.how == kHiddenParent) {
            Node* holder = Node::create();
            layer->addChild(holder);
            // A node has one parent at a time, so it leaves the layer before joining the holder.
            // The holder sits at the origin, which leaves the target where it was.
            gold->removeFromParent();
            holder->addChild(gold);
            holder->setVisible(false);
        } else {
            gold->setVisible(false);
        }
        throwAt(*hook);
        ASSERT_GT(tickUntilSwinging(*hook), 0);
        EXPECT_EQ(gold->getStatus() != Target::kIdle, c.caught);
    }
}

TEST_F(HookTest, AFreedCatchSendsTheHookBackEmpty) {
    Hanger* hook = addHook();
    addTarget(4005, kPivotX, 300);
    throwAt(*hook);
    while (hook->getStatus() == Hanger::kThrown) tick(*hook);
    ASSERT_EQ(hook->getStatus(), Hanger::kPulling);

    // The gate drops it (a mover ate it); nothing else holds it.
    game.targets.front()->removeFromParent();
    game.targets.clear();
    // The release is complete only after a pass of the main loop. The hook then reports no catch,
    // which shows that it neither keeps the target alive nor hangs on to a stale pointer.
    Director::getInstance().mainLoop(1.0f / 60);
    EXPECT_EQ(hook->getGrabbedTarget(), nullptr);

    // A single step is enough for the hook to notice the loss and switch from pulling to an empty
    // return.
    hook->doAction(1.0f / 60, &game);
    EXPECT_EQ(hook->getStatus(), Hanger::kReturning);
    EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
    ASSERT_GT(tickUntilSwinging(*hook), 0);
    EXPECT_EQ(game.explodesOf(HookGame::kCatchExplode), 1); // no delivery of a catch that is gone
}

TEST_F(HookTest, CatchThatOutweighsEverythingStillComesIn) {
    // With a map speed of -20 the pull is negative before the weight is even taken off (9 - 20 =
    // -11), so only the minimum speed brings the hook home. It gets 3600 frames, a minute of play,
    // because that is slow.
    Hanger* hook = addHook(-20);
    addTarget(4008, kPivotX, 300);
    throwAt(*hook);
    EXPECT_GT(tickUntilSwinging(*hook, 60 * 60), 0);
}

TEST_F(HookTest, NoStepThatIsNotANumberReachesThePosition) {
    for (float ratio : {NAN, INFINITY, -1.0f}) {
        SCOPED_TRACE(ratio);
        Hanger* hook = addHook();
        throwAt(*hook);
        // The ratio is spoiled only after the throw, so it is the flight steps that meet it, and
        // it is put back to 1 before the next hook is created.
        Global::getInstance()->setTimeRatio(ratio);
        for (int i = 0; i < 5; ++i) tick(*hook);
        EXPECT_TRUE(std::isfinite(hook->getCurrX()) && std::isfinite(hook->getCurrY()));
        EXPECT_TRUE(std::isfinite(hook->getPositionY()));
        Global::getInstance()->setTimeRatio(1);
    }
}

TEST_F(HookTest, RakeCollectsEverythingItTouchesAndFliesOn) {
    Hanger* hook = addHook();
    hook->setFunctionType(Hanger::kRake);
    Target* first = addTarget(4003, kPivotX, 300);
    // Four points to the side is close enough for the rake to touch both targets in one frame.
    Target* second = addTarget(4009, kPivotX + 4, 300);
    Target* barrel = addTarget(4001, kPivotX, 200);
    throwAt(*hook);
    while (first->getStatus() == Target::kIdle && hook->getStatus() == Hanger::kThrown) tick(*hook);
    EXPECT_EQ(first->getStatus(), Target::kCollected);
    EXPECT_EQ(second->getStatus(), Target::kCollected); // in the same frame
    // One explosion for each target, at the touch: the rake collects on the spot instead of
    // carrying the catch home.
    EXPECT_EQ(game.explodesOf(HookGame::kCatchExplode), 2);
    while (hook->getStatus() == Hanger::kThrown) tick(*hook);
    // The barrel lies further down the same path and is blown up rather than collected, without
    // ending the throw.
    EXPECT_EQ(barrel->getStatus(), Target::kDestroyed);
    EXPECT_EQ(game.explodesOf(HookGame::kBarrelExplode), 1);
    EXPECT_EQ(hook->getStatus(), Hanger::kReturning); // it flew on to the bottom edge
    EXPECT_LT(hook->getCurrY(), 1);
}

TEST_F(HookTest, CaughtBigStoneAndBigGoldLightTheirButtons) {
    for (int id : {4008, 4005}) {
        SCOPED_TRACE(id);
        // A lit button stays lit in the recording game, so without a fresh one the first catch
        // would spoil the check of the second.
        resetGame();
        Hanger* hook = addHook();
        addTarget(id, kPivotX, 300);
        throwAt(*hook);
        while (hook->getStatus() == Hanger::kThrown) tick(*hook);
        EXPECT_EQ(game.lit[0], id == 4008);
        EXPECT_EQ(game.lit[1], id == 4005);
    }
}

} // namespace

} // namespace qh
