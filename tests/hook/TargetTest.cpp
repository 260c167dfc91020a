/*
 * Puts targets through hook touches, blasts, payment and the gold's shine, and checks what each
 * leaves behind. A touch goes in through intersectByHanger, which sets the states of both target
 * and hook and reports explosions and role poses to the fixture's game, where the tests read them
 * back. Payment goes through getAwards into the counters of the Global singleton. Those counters
 * and the coin multipliers outlive a single payment, so tests that pay more than once reset them
 * in between.
 */
#include "hook/HookFixture.h"

#include "Classes/hook/HitBox.h"

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "support/TempDirectory.h"

#include <filesystem>
#include <fstream>

namespace qh {

namespace {

TEST_F(HookTest, EveryKindHasItsWeightAndPaysIntoTheGameCounters) {
    // prop is the index of the counter that goes up by one, or -1 where the kind gives coins
    // alone. Coins go to counter 0.
    struct Case {
        int id, type, weight, speedType, coins, prop;
    } cases[] = {
        {4001, 7, 0, 2, 1, -1},  {4003, 0, 4, 2, 50, -1}, {4004, 0, 7, 3, 100, -1}, {4005, 0, 10, 4, 250, -1},
        {4006, 1, 6, 2, 10, -1}, {4007, 1, 9, 3, 20, -1}, {4008, 1, 15, 4, 50, -1}, {4009, 2, 4, 2, 700, -1},
        {4010, 3, 4, 2, 5, -1},  {4011, 4, 7, 3, 30, -1}, {4012, 5, 4, 2, 50, 9},   {4013, 5, 4, 2, 50, 10},
        {4014, 5, 4, 2, 50, 11}, {4015, 5, 4, 2, 50, 12}, {4016, 5, 4, 2, 50, 13},  {4017, 6, 4, 2, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Global* global = Global::getInstance();
        global->initPropAwardGet();
        // Undoes the multiplier of 5 set at the end of the previous row. Without it 4004, of the
        // same type as 4003, would pay 500 instead of 100.
        global->initValueTimes();
        Target* target = addTarget(c.id, 100, 100);
        EXPECT_EQ(target->getTypeById(), c.type);
        EXPECT_EQ(target->getSpeed(), c.weight);
        EXPECT_EQ(target->getSpeedType(), c.speedType);
        target->getAwards();
        EXPECT_EQ(global->getPropAwardNumById(0), c.coins);
        if (c.prop >= 0) { EXPECT_EQ(global->getPropAwardNumById(c.prop), 1); }
        // The coin multiplier of the kind applies.
        global->initPropAwardGet();
        // The multiplier is looked up by type, not by id, so it covers all kinds that share the
        // type. For 4005 the payment becomes 250 x 5 = 1250.
        global->setValueTimes(c.type, 5);
        target->getAwards();
        EXPECT_EQ(global->getPropAwardNumById(0), c.coins * 5);
    }
}

TEST_F(HookTest, ChestDrawsItsCoinsWhenPaid) {
    Target* chest = addTarget(Target::kChest, 100, 100);
    // Both start outside the expected range on the far side, so the first draw replaces them.
    int low = 1000, high = 0;
    for (int i = 0; i < 2000; ++i) {
        // Empties the counter, so that each reading is a single draw and not a running sum.
        Global::getInstance()->initPropAwardGet();
        chest->getAwards();
        const int coins = Global::getInstance()->getPropAwardNumById(0);
        low = std::min(low, coins);
        high = std::max(high, coins);
    }
    // The exact ends are expected, so both 300 and 500 have to turn up at least once in the 2000
    // draws.
    EXPECT_EQ(low, 300);
    EXPECT_EQ(high, 500);
}

TEST_F(HookTest, UnknownKindsAreNotMade) {
    LogCapture log;
    // 4000 and 4018 lie directly outside the range of known kinds.
    for (int id : {0, 4000, 4018, -1}) EXPECT_EQ(Target::create(0, 0, id, 0, 0), nullptr);
    EXPECT_EQ(log.countErrors("unknown typeid"), 4);
}

TEST_F(HookTest, TargetReactsToEachKindOfHook) {
    constexpr int kKeep = 0;
    // The states are raw enum values. In the grabbed rows target and hook both have 1; a collected
    // target has 3 and a destroyed one 4. A hook state of 3 is the rake still on its way out, and
    // 2 is a hook sent back empty.
    struct Case {
        const char* name;
        int id, function;
        int wantTarget, wantHook, wantId;
        int explodeType; // the one explosion the touch makes, or 0
        int roleStatus;  // last RoleStatus given, or 0 for none
    } cases[] = {
        {"gold, normal hook: grabbed", 4003, 1, 1, 1, 4003, 0, 2},
        {"gold, rake: collected", 4003, 2, 3, 3, 4003, 3, 0},
        {"gold, fire hook: burnt", 4003, 4, 4, 2, 4003, 1, 3},
        {"gold, ice hook: grabbed", 4004, 3, 1, 1, 4004, 0, 2},
        {"barrel, normal hook: explodes", 4001, 1, 4, 2, 4001, 2, 3},
        {"barrel, rake: explodes, the rake flies on", 4001, 2, 4, 3, 4001, 2, 0},
        {"barrel, fire hook: explodes", 4001, 4, 4, 2, 4001, 2, 3},
        {"barrel, ice hook: grabbed", 4001, 3, 1, 1, 4001, 0, 2},
        {"barrel, gem hook: becomes the missing gem", 4001, 5, 1, 1, 4014, 0, 2},
        {"big stone, Tangseng's hook: becomes big gold", 4008, 6, 1, 1, 4005, 0, 2},
        {"small stone, Tangseng's hook: becomes small gold", 4006, 6, 1, 1, 4003, 0, 2},
        {"gold, Tangseng's hook: stays", 4004, 6, 1, 1, 4004, 0, 2},
        {"big stone, normal hook: stays", 4008, 1, 1, 1, 4008, 0, 2},
        {"diamond, gem hook: becomes the missing gem", 4009, 5, 1, 1, 4014, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the explosions and role states recorded for the row before, as the checks below
        // expect at most one explosion. It has to come before minMissingGem is set.
        resetGame();
        // The missing gem is named by its prop index. Index 11 belongs to kind 4014 in the award
        // table, which is what the gem hook rows expect.
        game.minMissingGem = 11;
        Hanger* hook = addHook();
        hook->setFunctionType(c.function);
        Target* target = addTarget(c.id, 300, 200);
        throwAt(*hook);
        // Called directly instead of letting the hook fly there, so the result does not depend on
        // the distance between the two.
        target->intersectByHanger(&game, hook);
        EXPECT_EQ(target->getStatus(), c.wantTarget);
        EXPECT_EQ(target->isCanCarry(), false);
        EXPECT_EQ(hook->getStatus(), c.wantHook);
        EXPECT_EQ(target->getId(), c.wantId);
        const bool held = c.wantTarget == Target::kCarried;
        // The link must hold in both directions while the target is carried, and be absent in both
        // when it was collected or destroyed.
        EXPECT_EQ(hook->getGrabbedTarget(), held ? target : nullptr);
        EXPECT_EQ(target->getHanger(), held ? hook : nullptr);
        // The exchange effect appears exactly when the touch changed the kind.
        EXPECT_EQ(target->getExchangeEffect() != nullptr, c.wantId != c.id);
        ASSERT_EQ(game.explodes.size(), c.explodeType ? 1u : 0u);
        if (c.explodeType) { EXPECT_EQ(game.explodes[0].type, c.explodeType); }
        if (c.roleStatus == kKeep) EXPECT_TRUE(game.roleStatuses.empty());
        else EXPECT_EQ(game.roleStatuses.back(), c.roleStatus);
    }
}

TEST_F(HookTest, GemHookGivesTheBlueGemWhenTheGameNamesNoGem) {
    LogCapture log;
    // Gem props run from 9 to 13. These values lie on both sides of that range, and each must fall
    // back to prop 9, kind 4012, with one logged error.
    for (int named : {0, 8, 14, -1}) {
        SCOPED_TRACE(named);
        game.minMissingGem = named;
        Hanger* hook = addHook();
        hook->setFunctionType(Hanger::kGemHook);
        Target* gold = addTarget(4003, 300, 200);
        throwAt(*hook);
        gold->intersectByHanger(&game, hook);
        EXPECT_EQ(gold->getId(), 4012);
    }
    EXPECT_EQ(log.countErrors("no gem"), 4);
}

TEST_F(HookTest, FireHookCountsABurntCatchAsOneStep) {
    Hanger* hook = addHook();
    hook->setFunctionType(Hanger::kFireHook);
    Target* gold = addTarget(4003, 300, 200);
    throwAt(*hook);
    gold->intersectByHanger(&game, hook);
    // The burnt gold is destroyed and never hangs on the hook, but the combo still goes up.
    EXPECT_EQ(Global::getInstance()->getContinuesCount(), 1);
}

TEST_F(HookTest, ChangedCatchIsPulledAndPaidAsWhatItBecame) {
    Global::getInstance()->setValueTimes(1, 5); // Tangseng's skill: stones pay five times
    Hanger* hook = addHook();
    hook->setFunctionType(Hanger::kTangHook);
    Target* stone = addTarget(4008, kPivotX, 300);
    throwAt(*hook);
    while (hook->getStatus() == Hanger::kThrown) tick(*hook);
    ASSERT_EQ(stone->getId(), 4005);
    // Takes the hook's speed factor out of the sum, so that the pull can be worked out from speeds
    // and weight alone.
    hook->setSpeedTimes(1);
    for (int i = 0; i < 10; ++i) tick(*hook);
    // The weight of what the catch became must count. With the big stone's 15 the same sum would
    // be (9 + 10 - 15) x 2 / 4 = 2.
    EXPECT_DOUBLE_EQ(hook->getSpeed(), 4.5); // (9 + 10 - 10) x 2 / 4, the big gold's pull
    EXPECT_TRUE(game.lit[1]);
    stone->getAwards();
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 250);
}

TEST_F(HookTest, BarrelBlastsChainWithinItsRadius) {
    Target* first = addTarget(4001, 100, 100);
    Target* near = addTarget(4001, 199, 100); // 99 from the first: set off
    // Pins the radius as exclusive: 299 - 199 is exactly 100 and does not count as a hit.
    Target* edge = addTarget(4001, 299, 100); // exactly 100 from the second: stays
    Target* carried = addTarget(4003, 100, 150);
    Target* drawn = addTarget(4004, 150, 100);
    Target* collected = addTarget(4006, 120, 120);
    DynamicTarget* mover = DynamicTarget::create();
    // 50 away from the first barrel, so the blast reaches it. The far mover is 110 from the first
    // barrel and about 148 from the second, out of reach of both.
    mover->setPosition(130, 60);
    game.movers.emplace_back(mover);
    DynamicTarget* farMover = DynamicTarget::create();
    farMover->setPosition(100, 210);
    game.movers.emplace_back(farMover);
    Hanger* hook = addHook();
    // These three stand within 51 of the first barrel, so their states and not their distances
    // decide. Carried and collected targets are spared, while one being drawn in is still
    // destroyed.
    carried->setStatus(Target::kCarried, hook);
    drawn->setStatus(Target::kDrawn, hook);
    collected->setStatus(Target::kCollected, nullptr);

    first->intersectByBomb(&game);
    EXPECT_EQ(first->getStatus(), Target::kDestroyed);
    EXPECT_EQ(near->getStatus(), Target::kDestroyed);
    EXPECT_EQ(edge->getStatus(), Target::kIdle);
    EXPECT_EQ(carried->getStatus(), Target::kCarried);
    EXPECT_EQ(drawn->getStatus(), Target::kDestroyed);
    EXPECT_EQ(collected->getStatus(), Target::kCollected);
    EXPECT_EQ(mover->getStatus(), DynamicTarget::kDestroyed);
    EXPECT_EQ(farMover->getStatus(), DynamicTarget::kStill);
    // One blast for each of the two barrels set off. They lie within reach of one another, so a
    // barrel that has gone off must not go off again.
    EXPECT_EQ(game.explodesOf(HookGame::kBarrelExplode), 2);
}

TEST_F(HookTest, BombDestroysANonBarrelWithoutABlast) {
    Target* gold = addTarget(4005, 100, 100);
    Target* barrel = addTarget(4001, 150, 100);
    gold->intersectByBomb(&game);
    EXPECT_EQ(gold->getStatus(), Target::kDestroyed);
    // The barrel is 50 away, well inside a barrel's radius. It stays because destroying gold
    // spreads no blast.
    EXPECT_EQ(barrel->getStatus(), Target::kIdle);
    EXPECT_TRUE(game.explodes.empty());
}

TEST_F(HookTest, AStaticTargetAnswersTheHookAsACatch) {
    Target* stone = addTarget(Target::kBigStone, 300, 200);
    // From here the stone is used through the Catch interface, by which the hook handles what it
    // holds. It must answer there as it does when called as a Target.
    Catch& caught = *stone;
    EXPECT_EQ(caught.asNode(), stone);
    EXPECT_EQ(caught.getId(), Target::kBigStone);
    EXPECT_EQ(caught.getSpeed(), 15);
    EXPECT_EQ(caught.getSpeedType(), 4);
    EXPECT_TRUE(caught.isCanCarried());
    // Seen and hit where the hook's own test of static targets looks.
    EXPECT_EQ(HitBox::of(*caught.getArmature(), caught.getWidth(), caught.getHeight()), HitBox::of(*stone));

    Hanger* hook = addHook();
    throwAt(*hook);
    caught.doIntersectWithHanger(&game, hook);
    EXPECT_EQ(stone->getStatus(), Target::kCarried);
    EXPECT_FALSE(caught.isCanCarried());
    EXPECT_EQ(hook->getGrabbedCatch(), &caught);
    EXPECT_EQ(hook->getGrabbedTarget(), stone);

    // Empties the counters, so that the 50 read below comes from this one payment.
    Global::getInstance()->initPropAwardGet();
    caught.getAwards();
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 50);

    // Static targets do not touch one another; a blast, the role's released bomb, destroys it.
    Target* barrel = addTarget(Target::kBarrel, 100, 100);
    // The second argument decides: with another target given nothing happens, even for the barrel
    // kind, and with null the call stands for a blast.
    caught.intersectWithTarget(Target::kBarrel, barrel, &game);
    EXPECT_EQ(stone->getStatus(), Target::kCarried);
    caught.intersectWithTarget(Target::kBarrel, nullptr, &game);
    EXPECT_EQ(stone->getStatus(), Target::kDestroyed);
}

TEST_F(HookTest, CarriedTargetDropsWhenItsHookIsFreed) {
    Target* gold = addTarget(4003, 300, 200);
    Hanger* hook = Hanger::create(32, 10, 2, 9, 10, 0); // held by nothing but the pool
    throwAt(*hook);
    gold->intersectByHanger(&game, hook);
    ASSERT_EQ(gold->getStatus(), Target::kCarried);
    // The end of the main loop's frame drains the autorelease pool, which held the last reference
    // to the hook. The target's pointer has to become null then, or it would point at freed
    // memory.
    Director::getInstance().mainLoop(1.0f / 60);
    EXPECT_EQ(gold->getHanger(), nullptr);
    // The drop happens in the target's next doAction, not when the hook dies. After it the target
    // is idle and can be caught again.
    gold->doAction(1.0f / 60, &game);
    EXPECT_EQ(gold->getStatus(), Target::kIdle);
    EXPECT_TRUE(gold->isCanCarry());
}

TEST_F(HookTest, GemSkillFlightEndsCollectedEvenWithNoReach) {
    // A reach of 0 is the edge case: a flight with no length must still finish instead of leaving
    // the gold drawn for good.
    for (float reach : {0.0f, 200.0f}) {
        SCOPED_TRACE(reach);
        Global::getInstance()->setJewelSkillDistance(reach);
        Global::getInstance()->setJewelSkillScale(reach > 0 ? 0.05 : 1);
        Hanger* hook = addHook();
        Target* gold = addTarget(4003, 300, 200);
        gold->setStatus(Target::kDrawn, hook);
        EXPECT_GT(gold->getDistance(), 0);
        gold->doAction(1.0f / 60, &game);
        EXPECT_EQ(gold->getStatus(), Target::kCollected);
        // Catches a NaN or infinity, which a division by a zero distance would leave in the
        // position.
        EXPECT_TRUE(std::isfinite(gold->getPositionX()) && std::isfinite(gold->getPositionY()));
    }
}

TEST_F(HookTest, GoldShinesFourFramesThenSparklesOnce) {
    Target* gold = addTarget(4004, 300, 200);
    TargetExchangeBing* sparkle = gold->getExchangeBing();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(addTarget(4006, 0, 0)->getExchangeBing(), nullptr);

    // No time has passed, so no frame may be counted yet.
    gold->shine(0);
    EXPECT_EQ(gold->getShineFrame(), 0);
    // Four steps of 0.125 show the four pictures. The shine then stops and hands over to the
    // sparkle.
    for (int i = 0; i < 4; ++i) gold->shine(0.125f);
    EXPECT_FALSE(gold->getIsShining());
    EXPECT_TRUE(sparkle->isDoAction() && sparkle->isVisible());
    EXPECT_EQ(gold->getPictureName(), "effect/zhonghj/zhonghj4.png");
    const Size size = gold->getContentSize();
    // Placed relative to the gold's own size: a picture of 40 x 30 would put it at (30, 25).
    EXPECT_EQ(sparkle->getPosition(), Vec2(size.width * 3 / 4, size.height * 5 / 6));
    // Three steps of 0.1 carry the sparkle to its end, which hides it and starts the shine again.
    for (int i = 0; i < 3; ++i) gold->shine(0.1f);
    EXPECT_TRUE(gold->getIsShining());
    EXPECT_FALSE(sparkle->isVisible());

    // Caught, it shows its first frame again and no sparkle.
    Hanger* hook = addHook();
    // The gold is shining again here, so the catch has to put the picture back to the first frame
    // itself.
    gold->intersectByHanger(&game, hook);
    EXPECT_EQ(gold->getPictureName(), "effect/zhonghj/zhonghj1.png");
    EXPECT_FALSE(sparkle->isVisible());
}

// A frame that cannot be read is neither shown nor counted: the shine waits on the frame before it.
TEST_F(HookTest, AShineFrameThatFailsToLoadLeavesThePictureAndTheCount) {
    TempDirectory dir;
    std::filesystem::create_directories(dir.file("effect/zhonghj"));
    // Not decodable as an image, so loading the second frame fails although the file exists.
    std::ofstream(dir.file("effect/zhonghj/zhonghj2.png")) << "not a picture";
    std::vector<std::string> paths = FileUtils::shared().getSearchPaths();
    // Put in front of the other paths, so this file hides the real second frame while the
    // remaining frames are still found in the old places.
    paths.insert(paths.begin(), dir.path());
    FileUtils::shared().setSearchPaths(paths);
    LogCapture log;
    Target* gold = addTarget(4004, 300, 200);
    gold->shine(0.125f);
    EXPECT_EQ(gold->getShineFrame(), 1);
    // Each step tries the broken second frame again. The count stays at 1 and the gold goes on
    // shining, so the sparkle's turn does not come.
    for (int i = 0; i < 3; ++i) gold->shine(0.125f);
    EXPECT_EQ(gold->getShineFrame(), 1);
    EXPECT_EQ(gold->getPictureName(), "effect/zhonghj/zhonghj1.png");
    EXPECT_TRUE(gold->getIsShining());
}

} // namespace

} // namespace qh
