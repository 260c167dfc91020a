/*
 * Drives walkers into hooks, targets and barrels, then reads back the statuses left on each side
 * and the effects counted by the shared game object. Table rows pair hook functions with mover
 * types, a built scene checks the reach and chaining of a blast, and two short tests check a
 * touch. Each loop pass calls resetGame before adding anything, because effect counts and role
 * statuses gather in game.
 */
#include "engine/base/Log.h"
#include "movers/MoverFixture.h"

namespace qh {
namespace {

struct HookCase {
    const char* name;
    int type;
    int function;
    int speedType;
    int moverStatus;
    int hookStatus;
    // The whole list is compared in order, so one extra role status fails the row, and {} means
    // the role got none.
    std::vector<int> roleStatuses;
    bool grabbed;
    int barrelBlasts, fireBursts, catchFlashes;
    // Counted from a fresh start: a plain mover met by the normal, fire or ice hook gives 1, while
    // a rake or a blast leaves 0.
    int combo;
};

TEST_F(MoverTest, HookReachingAMoverByHookAndType) {
    constexpr int kIce = Hanger::kIceHook, kRake = Hanger::kRake, kFire = Hanger::kFireHook;
    const HookCase cases[] = {
        {"plain, normal hook", 0, Hanger::kNormal, 2, 2, 1, {2}, true, 0, 0, 0, 1},
        {"plain, rake", 0, kRake, 2, 3, 3, {}, false, 0, 0, 1, 0},
        {"plain, fire hook", 0, kFire, 2, 4, 2, {3}, false, 0, 1, 0, 1},
        {"plain, ice hook", 0, kIce, 2, 2, 1, {2}, true, 0, 0, 0, 1},
        {"bomb, normal hook", 1, Hanger::kNormal, 2, 4, 2, {3}, false, 1, 0, 0, 0},
        {"bomb, rake", 1, kRake, 2, 4, 3, {}, false, 1, 0, 0, 0},
        {"bomb, fire hook", 1, kFire, 2, 4, 2, {3}, false, 1, 0, 0, 0},
        {"bomb, ice hook", 1, kIce, 2, 2, 1, {2}, true, 0, 0, 0, 1},
        {"bomb, gem-seeking hook", 1, Hanger::kGemHook, 2, 2, 1, {2}, true, 0, 0, 0, 1},
        {"no speed type, normal hook", 0, Hanger::kNormal, 0, 0, 2, {3}, false, 0, 0, 0, 0},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        // The count lives in the Global singleton, so each row sets it back before its own
        // meeting.
        Global::getInstance()->initContinuesCount();
        Walker* w = addWalker(300, 200, c.type);
        w->speedType = c.speedType;
        Hanger* hook = addHook();
        hook->setFunctionType(c.function);
        throwAt(*hook);
        w->doIntersectWithHanger(&game, hook);
        EXPECT_EQ(w->getStatus(), c.moverStatus);
        EXPECT_EQ(hook->getStatus(), c.hookStatus);
        EXPECT_EQ(game.roleStatuses, c.roleStatuses);
        EXPECT_EQ(hook->getGrabbedCatch(), c.grabbed ? w : nullptr);
        // The link must agree from both ends: hook to mover above, mover to hook here.
        EXPECT_EQ(w->getHanger(), c.grabbed ? hook : nullptr);
        EXPECT_EQ(game.explodesOf(HookGame::kBarrelExplode), c.barrelBlasts);
        EXPECT_EQ(game.explodesOf(HookGame::kFireExplode), c.fireBursts);
        EXPECT_EQ(game.explodesOf(HookGame::kCatchExplode), c.catchFlashes);
        EXPECT_EQ(Global::getInstance()->getContinuesCount(), c.combo);
    }
}

// A bomb carrier at (200, 200) and what stands around it.
struct BlastScene {
    Walker* bomb;
    Target* goldAt99;
    Target* goldAt100;
    Target* onOtherHook;
    Walker* walkerAt99;
    Walker* walkerAt100;
    Walker* hooked;
    Walker* chained;
    Walker* reachedByChain;
};

class BlastTest : public MoverTest {
protected:
    BlastScene build() {
        BlastScene s{};
        s.bomb = addWalker(200, 200, DynamicTarget::kBombCarrier);
        s.goldAt99 = addTarget(4003, 299, 200);
        s.goldAt100 = addTarget(4003, 200, 300);
        s.onOtherHook = addTarget(4004, 230, 200);
        // Only 30 points from the bomb, but carried by a hook other than the one that sets the
        // bomb off.
        s.onOtherHook->setStatus(Target::kCarried, addHook());
        s.walkerAt99 = addWalker(200, 101);
        s.walkerAt100 = addWalker(300, 200);
        s.hooked = addWalker(170, 170);
        s.hooked->setStatus(DynamicTarget::kHooked, nullptr);
        s.chained = addWalker(140, 140, DynamicTarget::kBombCarrier);
        // About 170 points from the first bomb, out of its reach, but about 85 from the chained
        // carrier at (140, 140), so only the second blast can destroy it.
        s.reachedByChain = addWalker(80, 80);
        return s;
    }
};

TEST_F(BlastTest, BombCarrierBlastsStrictlyWithinItsRadius) {
    for (bool byHook : {true, false}) {
        SCOPED_TRACE(byHook ? "set off by the hook" : "set off by a touch");
        resetGame();
        BlastScene s = build();
        if (byHook) {
            Hanger* hook = addHook();
            throwAt(*hook);
            s.bomb->doIntersectWithHanger(&game, hook);
        } else {
            s.bomb->intersectWithTarget(4003, nullptr, &game);
        }
        EXPECT_EQ(s.bomb->getStatus(), DynamicTarget::kDestroyed);
        EXPECT_EQ(s.goldAt99->getStatus(), Target::kDestroyed);
        EXPECT_EQ(s.goldAt100->getStatus(), Target::kIdle);
        // The one outcome that depends on the trigger: a blast set off by the hook destroys a
        // carried target, one set off by a touch spares it.
        EXPECT_EQ(s.onOtherHook->getStatus(), byHook ? Target::kDestroyed : Target::kCarried);
        EXPECT_EQ(s.walkerAt99->getStatus(), DynamicTarget::kDestroyed);
        EXPECT_EQ(s.walkerAt100->getStatus(), DynamicTarget::kStill);
        // A hooked walker is spared either way, though it stands only about 42 points off.
        EXPECT_EQ(s.hooked->getStatus(), DynamicTarget::kHooked);
        EXPECT_EQ(s.chained->getStatus(), DynamicTarget::kDestroyed);
        EXPECT_EQ(s.reachedByChain->getStatus(), DynamicTarget::kDestroyed);
        EXPECT_EQ(game.explodesOf(HookGame::kBarrelExplode), 2);
    }
}

TEST_F(MoverTest, BarrelTouchDestroysTheMoverAndSetsTheBarrelOff) {
    for (int type : {DynamicTarget::kPlain, DynamicTarget::kBombCarrier}) {
        SCOPED_TRACE(type);
        resetGame();
        Walker* w = addWalker(200, 200, type);
        Target* barrel = addTarget(4001, 230, 200);
        // Lies 60 points from the mover and about 67 from the barrel, so the barrel's blast alone
        // is enough to destroy it.
        Target* gold = addTarget(4003, 200, 260);
        w->intersectWithTarget(4001, barrel, &game);
        EXPECT_EQ(w->getStatus(), DynamicTarget::kDestroyed);
        EXPECT_EQ(barrel->getStatus(), Target::kDestroyed);
        EXPECT_EQ(gold->getStatus(), Target::kDestroyed);
        // A bomb carrier adds its own blast to the barrel's, hence 2; a plain mover adds none.
        EXPECT_EQ(game.explodesOf(HookGame::kBarrelExplode), type == DynamicTarget::kBombCarrier ? 2 : 1);
    }
}

TEST_F(MoverTest, PlainMoverTouchingAnythingButABarrelIsUnchanged) {
    Walker* w = addWalker(200, 200);
    Target* gold = addTarget(4003, 210, 200);
    w->intersectWithTarget(4003, gold, &game);
    EXPECT_EQ(w->getStatus(), DynamicTarget::kStill);
    EXPECT_EQ(gold->getStatus(), Target::kIdle);
    EXPECT_TRUE(game.explodes.empty());
}

} // namespace
} // namespace qh
