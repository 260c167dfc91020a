// The gem skills on the hook side, driven as the game layer drives them: the
// ball's bounces and what it takes, the cone pulls' shapes, the five hooks, the
// coin rain's pay, the monsters' dizzy spell, and the holder that frees a skill after its release.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/hook/JewelSkillBall.h"
#include "Classes/hook/JewelSkillDizzy.h"
#include "Classes/hook/JewelSkillDrop.h"
#include "Classes/hook/JewelSkillFiveHanger.h"
#include "Classes/hook/JewelSkillGourd.h"
#include "Classes/hook/JewelSkillHolder.h"
#include "Classes/hook/JewelSkillMagnet.h"
#include "Classes/movers/DynamicTargetAnimal.h"
#include "Classes/movers/DynamicTargetJingXiGui.h"
#include "Classes/movers/DynamicTargetPearlShell.h"
#include "Classes/shell/MusicControl.h"
#include "engine/base/AutoreleasePool.h"
#include "hook/RoleFixture.h"

namespace qh {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kPi = 3.1415926;

class JewelSkillTest : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        Global::getInstance()->initPropAwardGet();
        makeRole(Role::kTangseng);
        hook().setSpeedAngle(0);
        hook().setAngle(270);
    }
    Hanger& hook() { return *role->getHanger(); }

    /// A mover of the kind whose figure stands centred on (x, y), on the layer and in the game.
    DynamicTarget* addMover(int id, double x, double y) {
        DynamicTarget* mover = id == DynamicTargetPearlShell::kId ? DynamicTargetPearlShell::create(0, 0, 0)
                                                                  : DynamicTargetAnimal::create(id, 0, 0, 0);
        mover->getArmature()->setPosition(static_cast<float>(x), static_cast<float>(y));
        layer->addChild(mover->getArmature());
        game.movers.emplace_back(mover);
        return mover;
    }
    /// A gold nugget at the distance from the tip, turned off the hook's direction by the degrees.
    Target* addTargetOff(double degreesOff, double distance) {
        const double a = (hook().getAngle() + degreesOff) * kPi / 180;
        return addTarget(4006, hook().getCurrX() + distance * std::cos(a), hook().getCurrY() + distance * std::sin(a));
    }
    /// Frames of the skill, and with them of the targets' own steps, until it is released; -1 past the limit.
    int runUntilReleased(JewelSkillSprite& skill, int limit = 2000, bool stepTargets = true) {
        for (int i = 1; i <= limit; ++i) {
            skill.updateSkill(kFrame, &game);
            for (size_t t = 0; stepTargets && t < game.targets.size(); ++t) game.targets[t]->doAction(kFrame, &game);
            for (size_t m = 0; stepTargets && m < game.movers.size(); ++m) game.movers[m]->doAction(kFrame, &game);
            if (skill.isReleased()) return i;
        }
        return -1;
    }
    void expectHookBackInItsSwing() {
        EXPECT_EQ(hook().getStatus(), Hanger::kSwinging);
        EXPECT_TRUE(hook().isVisible());
        EXPECT_FALSE(game.jewel);
        EXPECT_EQ(game.jewelSkillType, JewelSkillSprite::kNone);
    }
};

TEST_F(JewelSkillTest, TheBallFiredStraightDownBouncesFourTimesAndGivesTheHookBack) {
    RefPtr<JewelSkillBall> ball = JewelSkillBall::create(&game, &hook());
    layer->addChild(ball.get());
    EXPECT_TRUE(game.jewel);
    EXPECT_FALSE(hook().isVisible());
    ball->updateSkill(kFrame, &game);
    EXPECT_FLOAT_EQ(ball->getPositionY(), static_cast<float>(hook().getCurrY())) << "waits at the tip";
    ball->doSkill(&game);
    EXPECT_EQ(hook().getStatus(), Hanger::kHeld);
    const double top = hook().getCurrY();
    double lowest = top;
    int frames = 0;
    while (ball->getStatus() == JewelSkillSprite::kRunning && frames < 500) {
        ball->updateSkill(kFrame, &game);
        lowest = std::min<double>(lowest, ball->getPositionY());
        EXPECT_LE(ball->getPositionY(), top + 10) << "shown for a frame past its turn, never further";
        ++frames;
    }
    EXPECT_EQ(ball->getBouncesLeft(), 0);
    EXPECT_LT(lowest, ball->getContentSize().height / 2 + 10) << "reached the bottom";
    // Down, up, down, up: four legs of the height from the tip to the bottom.
    EXPECT_NEAR(frames, 4 * (top - ball->getContentSize().height / 2) / 10, 6);
    ball->updateSkill(kFrame, &game);
    EXPECT_TRUE(ball->isReleased());
    EXPECT_EQ(ball->getParent(), nullptr);
    expectHookBackInItsSwing();
}

// What lies on the ball's path is taken only while it can still be caught: a destroyed, hooked,
// drawn or collected target keeps its state, so nothing is paid twice or brought back.
TEST_F(JewelSkillTest, TheBallTakesWhatItCrossesThatCanStillBeCaught) {
    struct Case {
        int status;
        int expected;
    };
    const Case statics[] = {{Target::kIdle, Target::kCollected},      {Target::kOnCloud, Target::kCollected},
                            {Target::kCarried, Target::kCarried},     {Target::kDrawn, Target::kDrawn},
                            {Target::kCollected, Target::kCollected}, {Target::kDestroyed, Target::kDestroyed}};
    const Case movers[] = {{DynamicTarget::kStill, DynamicTarget::kCollected},
                           {DynamicTarget::kHooked, DynamicTarget::kHooked},
                           {DynamicTarget::kDestroyed, DynamicTarget::kDestroyed},
                           {DynamicTarget::kGone, DynamicTarget::kGone}};
    std::vector<Target*> targets;
    for (size_t i = 0; i < std::size(statics); ++i) {
        targets.push_back(addTarget(4006, 400, 280 - 40.0 * i));
        targets.back()->setStatus(statics[i].status, statics[i].status == Target::kIdle ? nullptr : &hook());
    }
    Target* aside = addTarget(4006, 650, 150);
    std::vector<DynamicTarget*> figures;
    for (size_t i = 0; i < std::size(movers); ++i) {
        figures.push_back(addMover(5011, 400, 60 + 1.0 * i));
        figures.back()->setStatus(movers[i].status, nullptr);
    }
    RefPtr<JewelSkillBall> ball = JewelSkillBall::create(&game, &hook());
    layer->addChild(ball.get());
    ball->doSkill(&game);
    // The targets are not stepped, so each keeps the state the ball leaves it in.
    ASSERT_GT(runUntilReleased(*ball, 2000, false), 0);
    for (size_t i = 0; i < std::size(statics); ++i)
        EXPECT_EQ(targets[i]->getStatus(), statics[i].expected) << "static target in state " << statics[i].status;
    for (size_t i = 0; i < std::size(movers); ++i)
        EXPECT_EQ(figures[i]->getStatus(), movers[i].expected) << "mover in state " << movers[i].status;
    EXPECT_EQ(aside->getStatus(), Target::kIdle) << "off the ball's path";
    EXPECT_EQ(game.explodesOf(HookGame::kCatchExplode), 2) << "a flash for each static target, none for movers";
}

// The cone's half-angle: 30 degrees for the magnet, 22 for the gourd; nothing outside, and nothing
// inside that can no longer be caught.
TEST_F(JewelSkillTest, EachConeDrawsWhatLiesInsideItsHalfAngle) {
    struct Case {
        double off;
        bool magnet, gourd;
    } cases[] = {{0, true, true}, {30, true, false}, {-30, true, false}, {40, false, false}, {-40, false, false}};
    for (bool isMagnet : {true, false}) {
        for (const Case& c : cases) {
            layer->removeAllChildren();
            game.targets.clear();
            makeRole(Role::kTangseng);
            hook().setSpeedAngle(0);
            hook().setAngle(270);
            Target* target = addTargetOff(c.off, 250);
            Target* gone = addTargetOff(0, 200);
            gone->setStatus(Target::kDestroyed, nullptr);
            RefPtr<JewelSkillConePull> cone;
            if (isMagnet) cone = JewelSkillMagnet::create(&game, &hook());
            else cone = JewelSkillGourd::create(&game, &hook());
            layer->addChild(cone.get());
            cone->doSkill(&game);
            const bool inside = isMagnet ? c.magnet : c.gourd;
            EXPECT_EQ(target->getStatus(), inside ? Target::kDrawn : Target::kIdle)
                << (isMagnet ? "magnet" : "gourd") << " at " << c.off << " degrees off";
            EXPECT_EQ(gone->getStatus(), Target::kDestroyed);
            cone->releaseSkill(&game);
        }
    }
}

// A cone with nothing in it that can still be caught runs its 180 frames all the same, with no NaN
// from a largest distance of 0.
TEST_F(JewelSkillTest, AConeWithNothingToTakeStillRunsItsPull) {
    for (int status : {-1, Target::kDestroyed, Target::kCollected}) {
        SCOPED_TRACE(status);
        game.targets.clear();
        if (status >= 0) addTargetOff(0, 200)->setStatus(status, nullptr);
        RefPtr<JewelSkillMagnet> magnet = JewelSkillMagnet::create(&game, &hook());
        layer->addChild(magnet.get());
        magnet->doSkill(&game);
        EXPECT_EQ(magnet->getStatus(), JewelSkillSprite::kRunning);
        EXPECT_EQ(Global::getInstance()->getJewelSkillDistance(), 0);
        EXPECT_NEAR(runUntilReleased(*magnet), 182, 2);
        EXPECT_TRUE(std::isfinite(Global::getInstance()->getJewelSkillScale()));
        expectHookBackInItsSwing();
    }
}

// A static target already on a hook is drawn like the others and collected once: the hook that held
// it comes home with nothing to deliver.
TEST_F(JewelSkillTest, AConeDrawsAStaticTargetAlreadyOnAHookAndTakesItOnce) {
    for (bool isMagnet : {true, false}) {
        SCOPED_TRACE(isMagnet ? "magnet" : "gourd");
        layer->removeAllChildren();
        game.targets.clear();
        makeRole(Role::kTangseng);
        hook().setSpeedAngle(0);
        hook().setAngle(270);
        Hanger* other = addHook();
        Target* caught = addTargetOff(0, 200);
        other->grab(caught);
        other->setStatus(Hanger::kPulling);
        caught->setStatus(Target::kCarried, other);
        RefPtr<JewelSkillConePull> cone;
        if (isMagnet) cone = JewelSkillMagnet::create(&game, &hook());
        else cone = JewelSkillGourd::create(&game, &hook());
        layer->addChild(cone.get());
        cone->doSkill(&game);
        EXPECT_EQ(caught->getStatus(), Target::kDrawn);
        int collected = 0;
        for (int i = 0; i < 400 && !cone->isReleased(); ++i) {
            cone->updateSkill(kFrame, &game);
            other->doAction(kFrame, &game);
            const int before = caught->getStatus();
            caught->doAction(kFrame, &game);
            collected += before != Target::kCollected && caught->getStatus() == Target::kCollected;
            if (!isMagnet && cone->getStatus() == JewelSkillSprite::kFinished) cone->releaseSkill(&game);
        }
        EXPECT_EQ(collected, 1);
    }
}

// The magnet's pull runs 180 frames of real time; every drawn target arrives and is collected once,
// and the fly-ins and the aim line come back with the hook.
TEST_F(JewelSkillTest, TheMagnetsPullCollectsItsTargetsAndGivesTheHookBack) {
    Target* near = addTargetOff(0, 120);
    Target* far = addTargetOff(10, 300);
    DynamicTarget* mover = addMover(5011, 400, 150);
    RefPtr<JewelSkillMagnet> magnet = JewelSkillMagnet::create(&game, &hook());
    layer->addChild(magnet.get());
    magnet->updateSkill(kFrame, &game);
    EXPECT_TRUE(magnet->getCone()->isVisible() && magnet->isVisible());
    EXPECT_FALSE(hook().isVisible());
    magnet->doSkill(&game);
    EXPECT_FALSE(game.flyInsVisible);
    EXPECT_EQ(mover->getStatus(), DynamicTarget::kDrawn);
    const int frames = runUntilReleased(*magnet);
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_EQ(near->getStatus(), Target::kCollected);
    EXPECT_EQ(far->getStatus(), Target::kCollected);
    EXPECT_TRUE(mover->getStatus() == DynamicTarget::kCollected || mover->getStatus() == DynamicTarget::kGone);
    EXPECT_TRUE(game.flyInsVisible);
    EXPECT_EQ(magnet->getParent(), nullptr);
    EXPECT_EQ(magnet->getCone()->getParent(), nullptr);
    expectHookBackInItsSwing();
}

// Thrown in the first frame, each of the five hooks catches on its own line; the role's pose and
// the shared hook state follow the role's held hook, not the five.
TEST_F(JewelSkillTest, TheFiveHooksCatchOnTheirOwnLinesWhileTheRoleHoldsItsHook) {
    std::vector<Target*> targets;
    for (int i = 0; i < 5; ++i) {
        const double a = (210 + 30 * i) * kPi / 180;
        targets.push_back(addTarget(4006, 400 + 200 * std::cos(a), 356 + 200 * std::sin(a)));
    }
    RefPtr<JewelSkillFiveHanger> five = JewelSkillFiveHanger::create(&game);
    EXPECT_EQ(hook().getStatus(), Hanger::kHeld);
    EXPECT_FALSE(hook().isVisible());
    five->updateSkill(kFrame, &game);
    for (const RefPtr<Hanger>& h : five->getHangers()) EXPECT_EQ(h->getStatus(), Hanger::kThrown);
    ASSERT_EQ(five->getHangers().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(five->getHangers()[i]->getAngle(), 210 + 30 * i) << i;
    int frames = 0;
    bool roleKeptStill = true, mirrorFollowedRole = true;
    while (!five->isReleased() && frames++ < 2000) {
        role->doAction(kFrame, &game);
        five->updateSkill(kFrame, &game);
        for (size_t t = 0; t < game.targets.size(); ++t) game.targets[t]->doAction(kFrame, &game);
        roleKeptStill &= role->getStatus() == Role::kStand;
        mirrorFollowedRole &= Global::getInstance()->getHangerStatus() == hook().getStatus();
    }
    ASSERT_TRUE(five->isReleased());
    // Any other hook's state change, seen by the role's next step, leaves its pose alone.
    RefPtr<Hanger> stray = Hanger::create(32, 10, 0, 30, 0, 1);
    stray->setStatus(Hanger::kReturning);
    role->doAction(kFrame, &game);
    roleKeptStill &= role->getStatus() == Role::kStand;
    EXPECT_TRUE(roleKeptStill) << "the role's pose followed another hook";
    EXPECT_TRUE(mirrorFollowedRole) << "the shared hook state was left at another hook's";
    for (Target* target : targets) EXPECT_EQ(target->getStatus(), Target::kCollected);
    EXPECT_TRUE(five->getHangers().empty());
    expectHookBackInItsSwing();
}

// The coin rain pays 500..1000 coins once, after its four seconds, showing the amount at three.
TEST_F(JewelSkillTest, TheCoinRainPaysOnceAfterFourSeconds) {
    RefPtr<JewelSkillDrop> rain = JewelSkillDrop::create(&game);
    EXPECT_TRUE(game.jewel);
    EXPECT_GE(rain->getCoins(), 500);
    EXPECT_LE(rain->getCoins(), 1000);
    int frames = 0;
    while (!rain->getAmountLabel() && frames < 300) {
        rain->updateSkill(kFrame, &game);
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 1) << "the amount shows at three seconds";
    int chinks = 0;
    for (const AudioCall& call : audio_->calls()) {
        chinks += call.op == "playEffect" && call.file == MusicControl::effectFile(15);
    }
    EXPECT_NEAR(chinks, 9, 1) << "a coin sound every 0.3 s";
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 0) << "nothing paid while it rains";
    EXPECT_NEAR(frames + runUntilReleased(*rain), 242, 2);
    rain->releaseSkill(&game);
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), rain->getCoins());
    EXPECT_FALSE(game.jewel);
}

// The ball's box and a target's are each 8 points narrower than their pictures: a target whose
// picture overlaps the ball's by less than that on the side is passed by, by more it is taken.
TEST_F(JewelSkillTest, TheBallTakesATargetOnlyWhereTheShrunkBoxesMeet) {
    for (double overlap : {6.0, 10.0}) {
        SCOPED_TRACE(overlap);
        game.targets.clear();
        RefPtr<JewelSkillBall> ball = JewelSkillBall::create(&game, &hook());
        layer->addChild(ball.get());
        ball->doSkill(&game);
        const float ballWidth = ball->getContentSize().width;
        Target* probe = addTarget(4006, 0, 200);
        const float targetWidth = probe->getContentSize().width;
        // Beside the ball's straight fall, their pictures overlapping by `overlap` points.
        probe->setPosition(static_cast<float>(ball->getPositionX() + (ballWidth + targetWidth) / 2 - overlap), 200);
        ASSERT_GT(runUntilReleased(*ball, 2000, false), 0);
        EXPECT_EQ(probe->getStatus() == Target::kCollected, overlap > 8);
    }
}

// The same shrink holds in height and for the movers' boxes: a ball thrown level (at 180 degrees)
// passes a target above or below its line whose picture, or a mover whose collision size, overlaps
// the ball's picture by less than 8 points, and takes it by more.
TEST_F(JewelSkillTest, TheBallsBoxAndEachTargetsAreShrunkInHeightAndForMoversToo) {
    enum What { Nugget, Mover };
    enum Side { Above, Below, Beside };
    const struct {
        What what;
        Side side;
    } cases[] = {{Nugget, Above}, {Nugget, Below}, {Mover, Above}, {Mover, Below}, {Mover, Beside}};
    for (const auto& c : cases) {
        for (double overlap : {6.0, 10.0}) {
            SCOPED_TRACE(testing::Message()
                         << (c.what == Nugget ? "nugget " : "mover ") << c.side << " by " << overlap);
            game.targets.clear();
            game.movers.clear();
            hook().setAngle(c.side == Beside ? 270 : 180);
            RefPtr<JewelSkillBall> ball = JewelSkillBall::create(&game, &hook());
            layer->addChild(ball.get());
            ball->doSkill(&game);
            const Size own = ball->getContentSize();
            const Vec2 from = ball->getPosition();
            Node* probe = nullptr;
            double w = 0, h = 0;
            DynamicTarget* mover = nullptr;
            if (c.what == Nugget) {
                Target* nugget = addTarget(4006, 0, 0);
                probe = nugget;
                w = nugget->getContentSize().width, h = nugget->getContentSize().height;
            } else {
                mover = addMover(5011, 0, 0);
                probe = mover->getArmature();
                w = mover->getWidth(), h = mover->getHeight();
            }
            // Above or below the level line half-way to the left wall, or beside the straight fall.
            const double reachY = (own.height + h) / 2 - overlap, reachX = (own.width + w) / 2 - overlap;
            if (c.side == Beside) probe->setPosition(static_cast<float>(from.x + reachX), 150);
            else probe->setPosition(from.x / 2, static_cast<float>(from.y + (c.side == Above ? reachY : -reachY)));
            ASSERT_GT(runUntilReleased(*ball, 2000, false), 0);
            const bool taken = mover ? mover->getStatus() == DynamicTarget::kCollected
                                     : static_cast<Target*>(probe)->getStatus() == Target::kCollected;
            EXPECT_EQ(taken, overlap > 8);
        }
    }
}

// A frame after it is made the spell turns the monsters dizzy, not the other kinds; ten seconds
// later each monster still dizzy gets back the state it had.
TEST_F(JewelSkillTest, TheDizzySpellStunsOnlyTheMonstersForTenSeconds) {
    DynamicTarget* monster = DynamicTargetJingXiGui::create(0, 100, 100);
    layer->addChild(monster->getArmature());
    game.movers.emplace_back(monster);
    monster->setStatus(DynamicTarget::kMoving, nullptr);
    DynamicTarget* freed = DynamicTargetJingXiGui::create(0, 300, 100);
    layer->addChild(freed->getArmature());
    game.movers.emplace_back(freed);
    DynamicTarget* fish = addMover(5007, 500, 200);
    RefPtr<JewelSkillDizzy> spell = JewelSkillDizzy::create(&game);
    EXPECT_TRUE(game.jewel);
    EXPECT_EQ(spell->getStatus(), JewelSkillSprite::kWaiting);
    EXPECT_EQ(monster->getStatus(), DynamicTarget::kMoving);
    spell->updateSkill(kFrame, &game);
    EXPECT_EQ(spell->getStatus(), JewelSkillSprite::kRunning);
    EXPECT_EQ(monster->getStatus(), DynamicTarget::kDizzy);
    EXPECT_EQ(freed->getStatus(), DynamicTarget::kDizzy);
    EXPECT_NE(fish->getStatus(), DynamicTarget::kDizzy);
    ASSERT_NE(spell->getParticle(), nullptr);
    EXPECT_EQ(spell->getParticle()->getParent(), layer);
    EXPECT_EQ(spell->getParticle()->getPosition(), Vec2(400, 200));
    EXPECT_EQ(spell->getParticle()->getLocalZOrder(), JewelSkillSprite::kParticleZ);
    freed->setStatus(DynamicTarget::kHooked, nullptr); // no longer dizzy: left as it is
    for (int i = 1; i < JewelSkillDizzy::kDuration; ++i) spell->updateSkill(kFrame, &game);
    EXPECT_EQ(spell->getStatus(), JewelSkillSprite::kRunning);
    spell->updateSkill(kFrame, &game);
    EXPECT_EQ(spell->getStatus(), JewelSkillSprite::kFinished);
    EXPECT_EQ(monster->getStatus(), DynamicTarget::kDizzy);
    spell->updateSkill(kFrame, &game);
    EXPECT_TRUE(spell->isReleased());
    EXPECT_EQ(monster->getStatus(), DynamicTarget::kMoving);
    EXPECT_EQ(freed->getStatus(), DynamicTarget::kHooked);
    EXPECT_EQ(spell->getParticle()->getParent(), nullptr);
    EXPECT_FALSE(game.jewel);
    EXPECT_EQ(game.jewelSkillType, JewelSkillSprite::kNone);
}

// The holder frees a skill once its release has returned, frees the one running when the next
// starts, and ends a running skill with the game.
TEST_F(JewelSkillTest, TheHolderFreesEachSkillAfterItsRelease) {
    JewelSkillHolder holder;
    ASSERT_TRUE(holder.start(JewelSkillSprite::kBall, &game));
    WeakRef<Node> first(holder.get()->getNode());
    AutoreleasePool::current().drain();
    ASSERT_TRUE(holder.start(JewelSkillSprite::kMagnet, &game));
    AutoreleasePool::current().drain();
    EXPECT_EQ(first.get(), nullptr) << "the ball outlived the start of the magnet";
    EXPECT_EQ(hook().getStatus(), Hanger::kSwinging);
    WeakRef<Node> second(holder.get()->getNode());
    addTargetOff(0, 200);
    EXPECT_TRUE(holder.tap(&game));
    EXPECT_FALSE(holder.tap(&game)) << "one tap fires it";
    for (int i = 0; i < 3; ++i) holder.update(kFrame, &game);
    EXPECT_NE(holder.get(), nullptr);
    holder.end(&game);
    AutoreleasePool::current().drain();
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    expectHookBackInItsSwing();
}

// Owned by the layer alone, the ball and the magnet are freed once their release has taken them
// off it, and not before.
TEST_F(JewelSkillTest, ASkillOwnedOnlyByTheLayerIsFreedByItsRelease) {
    for (int type : {JewelSkillSprite::kBall, JewelSkillSprite::kMagnet}) {
        addTargetOff(0, 150);
        JewelSkillSprite* skill = JewelSkillSprite::createByType(type, &game);
        ASSERT_NE(skill, nullptr);
        WeakRef<Node> node(skill->getNode());
        AutoreleasePool::current().drain();
        ASSERT_NE(node.get(), nullptr) << "the layer keeps it";
        skill->doSkill(&game);
        for (int i = 0; i < 2000 && node.get(); ++i) {
            skill->updateSkill(kFrame, &game);
            for (size_t t = 0; t < game.targets.size(); ++t) game.targets[t]->doAction(kFrame, &game);
            AutoreleasePool::current().drain();
        }
        EXPECT_EQ(node.get(), nullptr) << "type " << type;
        expectHookBackInItsSwing();
    }
}

} // namespace
} // namespace qh
