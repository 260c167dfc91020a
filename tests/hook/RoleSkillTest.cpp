// The five one-hook roles' skills: the hook each wears and gives back, what each
// does to the game while it lasts, the ends of the rake's skill, a game that
// ends mid-skill, and the throw, bomb and strength operations they share.
#include "hook/RoleFixture.h"

#include "Classes/hook/Sunwukong.h"
#include "Classes/shell/MusicControl.h"
#include "engine/base/AutoreleasePool.h"

namespace qh {

namespace {

// One row of what a hook must report through its getters. comboType is compared with
// Hanger::getType(), and functionType with the Hanger constant that decides how a touched target
// reacts.
struct SkillHook {
    int roleId;
    const char* picture;
    double toCentre, toRope;
    int functionType;
    float speedTimes;
    int comboType;
};
// The tests that loop over this table run the same steps for each row, so a new role added here is
// put through them too. Such a role is expected to have a skill of 900 frames, because those tests
// single out just kSunwukong, with 360. The rake is slowed to a third of the speed and the gem
// hook sped up by half.
const SkillHook kSkillHooks[] = {
    {Role::kTangseng, "gam/g_tang.png", 43, 18, Hanger::kTangHook, 1, 0},
    {Role::kZhubajie, "gam/g_bajie.png", 59, 20, Hanger::kRake, 1.0f / 3, 1},
    {Role::kShaheshang, "gam/g_shagou.png", 41, 15, Hanger::kNormal, 1, 0},
    {Role::kSunwukong, "gam/g_wukong.png", 45, 12, Hanger::kNormal, 1, 0},
    {Role::kXiaolongnv, "gam/g_longnv.png", 46, 18, Hanger::kGemHook, 1.5f, 0},
};
// What a role must wear before its skill and after it, whichever role it is. The roleId of 0 is a
// filler that expectHook does not read.
const SkillHook kNormalHook = {0, "gam/g_gouzi.png", 32, 10, Hanger::kNormal, 1, 0};

// The distances are whole numbers and can be compared exactly. speedTimes needs the float
// tolerance, since 1/3 has no exact binary form. The checks are non-fatal, so one run shows all
// the fields that differ.
void expectHook(const Hanger& hook, const SkillHook& want) {
    EXPECT_EQ(hook.getPictureName(), want.picture);
    EXPECT_EQ(hook.getDistanceToCentre(), want.toCentre);
    EXPECT_EQ(hook.getDistanceToRope(), want.toRope);
    EXPECT_EQ(hook.getFunctionType(), want.functionType);
    EXPECT_FLOAT_EQ(hook.getSpeedTimes(), want.speedTimes);
    EXPECT_EQ(hook.getType(), want.comboType);
}

class RoleSkillTest : public RoleTest {
protected:
    /// Ticks until the skill is no longer active (at most n frames); the frames it took, or -1.
    int tickUntilSkillEnds(int n = 2000) {
        // The status is read after the tick, so the result includes the frame in which the skill
        // ended. A role whose skill is not running at the call gives 1, not 0, and a skill still
        // active after n frames gives -1.
        for (int i = 1; i <= n; ++i) {
            tickRole(1);
            if (role->getSkillStatus() != Role::kSkillActive) return i;
        }
        return -1;
    }
    /// The running scene's ice sheets.
    static int iceSheets() {
        int n = 0;
        // Looks exactly two levels down, at the children of the scene's children. A sheet hung
        // higher or deeper in the tree would not be counted.
        for (Node* child : Director::getInstance().getRunningScene()->getChildren()) {
            for (Node* sheet : child->getChildren()) {
                auto* sprite = dynamic_cast<Sprite*>(sheet);
                // The cast gives null for nodes that are not sprites, which the first operand
                // guards against. The bool then adds 0 or 1.
                n += sprite && sprite->getPictureName() == "effect/bing.png";
            }
        }
        return n;
    }
};

TEST_F(RoleSkillTest, EachSkillWearsItsHookForItsFramesAndGivesTheNormalHookBack) {
    for (const SkillHook& c : kSkillHooks) {
        SCOPED_TRACE(c.roleId);
        // Clears the nodes of the role before, so that the flare counted below belongs to this
        // role.
        layer->removeAllChildren();
        ASSERT_NE(makeRole(c.roleId), nullptr);
        expectHook(*role->getHanger(), kNormalHook);
        role->doSkill(&game);
        expectHook(*role->getHanger(), c);
        EXPECT_EQ(childrenAtZ(1002), 1); // the hook's flare
        // No hook is thrown here, so the rake's skill also ends on its frame count. A timeout
        // gives -1, which is far outside the tolerance and fails as well.
        EXPECT_NEAR(tickUntilSkillEnds(), c.roleId == Role::kSunwukong ? 360 : 900, 1);
        EXPECT_EQ(role->getSkillStatus(), Role::kSkillCooling);
        expectHook(*role->getHanger(), kNormalHook);
    }
}

TEST_F(RoleSkillTest, GameEndingMidSkillUndoesWhatTheSkillChanged) {
    for (const SkillHook& c : kSkillHooks) {
        SCOPED_TRACE(c.roleId);
        layer->removeAllChildren();
        resetGame();
        // For Sunwukong the game has cloud frames, so its skill stops framesMoving and there is
        // something for endSkill to set going again.
        game.withFrames = c.roleId == Role::kSunwukong;
        ASSERT_NE(makeRole(c.roleId), nullptr);
        // With the aim line switched off beforehand, a line still visible at the end can only be
        // left over from the skill.
        role->setIsHaveAlignment(false);
        role->doSkill(&game);
        const int duration = c.roleId == Role::kSunwukong ? 360 : 900;
        // Stops at frame 210 of 360 or 750 of 900. With the three ticks below, 147 frames remain,
        // so the skill cannot run out by itself before endSkill is called.
        tickRole(duration - 150); // into the closing blink
        throwAt(*role->getHanger());
        tickRole(3); // the rake's throw is out: its skill would wait for it
        // Without this guard a skill that had already ended would let the checks below pass
        // without endSkill doing anything.
        ASSERT_EQ(role->getSkillStatus(), Role::kSkillActive);

        role->endSkill(&game);
        Hanger* hook = role->getHanger();
        EXPECT_EQ(role->getSkillStatus(), Role::kSkillCooling);
        expectHook(*hook, kNormalHook);
        // The blink is a running action on the hook. Cut short, it could leave the hook half
        // faded, so both the full opacity and the absence of actions are checked.
        EXPECT_EQ(hook->getOpacity(), 255);
        EXPECT_EQ(hook->getNumberOfRunningActions(), 0);
        EXPECT_EQ(Global::getInstance()->getValueTimes(Target::kStoneType), 1);
        EXPECT_TRUE(game.clockRunning);
        EXPECT_TRUE(game.framesMoving);
        EXPECT_TRUE(game.moversMoving);
        EXPECT_EQ(iceSheets(), 0);
        EXPECT_EQ(role->getAlignment()->getType(), Alignment::kNormalLine);
        EXPECT_FALSE(role->getAlignment()->isVisible());
        role->endSkill(&game); // a second end changes nothing
        EXPECT_EQ(role->getSkillStatus(), Role::kSkillCooling);
    }
}

TEST_F(RoleSkillTest, IceGoesWithItsRoleWhenTheGameDropsItMidSkill) {
    ASSERT_NE(makeRole(Role::kSunwukong), nullptr);
    role->doSkill(&game);
    EXPECT_EQ(iceSheets(), 1);
    // Neither endSkill nor a tick runs here. Dropping the reference and draining the pool lets the
    // role be destroyed, and that alone has to take the ice out of the scene.
    role = nullptr;
    AutoreleasePool::current().drain();
    EXPECT_EQ(iceSheets(), 0);
}

TEST_F(RoleSkillTest, TangsengTurnsTheStoneOnTheHookToGoldAndStonesAreWorthFive) {
    ASSERT_NE(makeRole(Role::kTangseng), nullptr);
    Hanger* hook = role->getHanger();
    Target* stone = addTarget(4006, 400, 250);
    throwAt(*hook);
    // Ticks until the hook has touched the stone. The cap of 300 frames turns a miss into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 300 && stone->getStatus() == Target::kIdle; ++i) tickRole(1);
    ASSERT_EQ(hook->getGrabbedTarget(), stone);
    const double stoneSpeed = hook->getSpeed();
    role->doSkill(&game);
    // The object stays the same and changes its kind in place, from 4006 to 4003. Its weight falls
    // from 6 to 4, which is why the hook already being pulled speeds up.
    EXPECT_EQ(stone->getId(), 4003);
    EXPECT_NE(stone->getExchangeEffect(), nullptr);
    EXPECT_GT(hook->getSpeed(), stoneSpeed); // gold is lighter than stone
    EXPECT_EQ(Global::getInstance()->getValueTimes(Target::kStoneType), 5);
    tickUntilSkillEnds();
    EXPECT_EQ(Global::getInstance()->getValueTimes(Target::kStoneType), 1);
}

TEST_F(RoleSkillTest, ZhubajieCallsAnEmptyHookBackAndLetsACatchGo) {
    ASSERT_NE(makeRole(Role::kZhubajie), nullptr);
    Hanger* hook = role->getHanger();
    // Thrown off to the side with no target placed, so the hook is out and empty when the skill
    // starts.
    throwAt(*hook, 200);
    tickRole(5);
    role->doSkill(&game);
    EXPECT_EQ(hook->getStatus(), Hanger::kReturning);
    role->endSkill(&game);
    tickUntilSwinging(*hook);

    // endSkill above left the skill cooling. This makes it ready at once, so the second half need
    // not tick through a cooldown.
    role->initSkill(900, 3000, Role::kSkillReady);
    Target* gold = addTarget(4005, 400, 250);
    throwAt(*hook);
    for (int i = 0; i < 300 && gold->getStatus() == Target::kIdle; ++i) tickRole(1);
    ASSERT_EQ(hook->getStatus(), Hanger::kPulling);
    // Read while the catch is on the hook. Letting it go takes one step off the combo, while a
    // catch blasted by a bomb leaves the count alone, as the last test here shows.
    const int combo = Global::getInstance()->getContinuesCount();
    role->doSkill(&game);
    EXPECT_EQ(hook->getStatus(), Hanger::kReturning);
    EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
    EXPECT_EQ(role->getStatus(), Role::kPullUnhaving);
    EXPECT_EQ(Global::getInstance()->getContinuesCount(), combo - 1); // the combo is counted down
}

TEST_F(RoleSkillTest, ZhubajieSkillEndsWhenItsFirstThrowIsHome) {
    struct Case {
        int throwAtFrame; // -1: no throw
        // Both bounds are inclusive. A throw at 890 has ten frames left, too few to come home, so
        // the end must fall after frame 900. A throw at 300 must end the skill before its frames
        // have run.
        int earliestEnd, latestEnd;
    } cases[] = {
        {-1, 899, 901},
        {300, 301, 899},  // home well before the frames have run
        {890, 902, 1400}, // still out at the end: waited for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throwAtFrame);
        layer->removeAllChildren();
        ASSERT_NE(makeRole(Role::kZhubajie), nullptr);
        role->doSkill(&game);
        int frame = 0;
        while (role->getSkillStatus() == Role::kSkillActive && frame < 2000) {
            // Compared before the tick, so a throw at frame 300 is first moved by tick 301, the
            // earliest end the table allows.
            if (frame == c.throwAtFrame) role->throwHanger(&game);
            tickRole(1);
            ++frame;
        }
        EXPECT_GE(frame, c.earliestEnd);
        EXPECT_LE(frame, c.latestEnd);
        if (c.throwAtFrame >= 0) { EXPECT_EQ(role->getHanger()->getStatus(), Hanger::kSwinging); }
    }
}

TEST_F(RoleSkillTest, ShaheshangShowsTheLongLineForTheSkillWithOrWithoutTheProp) {
    for (bool prop : {false, true}) {
        SCOPED_TRACE(prop);
        layer->removeAllChildren();
        ASSERT_NE(makeRole(Role::kShaheshang), nullptr);
        role->setIsHaveAlignment(prop);
        Alignment* line = role->getAlignment();
        // Drops the sounds made while the role was built, so that just those of doSkill are
        // counted.
        audio_->clearCalls();
        role->doSkill(&game);
        int upgradeSounds = 0;
        for (const AudioCall& call : audio_->calls()) {
            upgradeSounds += call.op == "playEffect" && call.file == MusicControl::effectFile(35);
        }
        EXPECT_EQ(upgradeSounds, 2) << "the skill's own and the long line's";
        tickRole(10);
        EXPECT_EQ(line->getType(), Alignment::kLongLine);
        EXPECT_TRUE(line->isVisible());
        // The line hangs straight down at rotation 0, which is hook angle 270. At an angle of 250
        // it would be turned by 20.
        EXPECT_FLOAT_EQ(line->getRotation(), static_cast<float>(270 - role->getHanger()->getAngle()));
        tickUntilSkillEnds();
        // The aim line takes up its kind and visibility in a tick, so it gets one more after the
        // skill has ended.
        tickRole(1);
        EXPECT_EQ(line->getType(), Alignment::kNormalLine);
        EXPECT_EQ(line->isVisible(), prop);
    }
}

TEST_F(RoleSkillTest, SunwukongStillsTheCloudsOrTheMoversAndTheClockUnderIce) {
    for (bool clouds : {true, false}) {
        SCOPED_TRACE(clouds);
        layer->removeAllChildren();
        resetGame();
        // Decides what the skill freezes. With cloud frames the clouds stop and the movers go on;
        // without them it is the other way round. The clock stops in both cases.
        game.withFrames = clouds;
        ASSERT_NE(makeRole(Role::kSunwukong), nullptr);
        role->doSkill(&game);
        EXPECT_EQ(game.framesMoving, !clouds);
        EXPECT_EQ(game.moversMoving, clouds);
        EXPECT_FALSE(game.clockRunning);
        EXPECT_EQ(iceSheets(), 1);
        tickUntilSkillEnds();
        EXPECT_TRUE(game.framesMoving);
        EXPECT_TRUE(game.moversMoving);
        EXPECT_TRUE(game.clockRunning);
        EXPECT_EQ(iceSheets(), 0);
    }
}

TEST_F(RoleSkillTest, ThrowBombAndStrengthAreTheSameForEveryRole) {
    for (const SkillHook& c : kSkillHooks) {
        SCOPED_TRACE(c.roleId);
        layer->removeAllChildren();
        resetGame();
        ASSERT_NE(makeRole(c.roleId), nullptr);
        Hanger* hook = role->getHanger();
        const int ownSpeed = hook->getSpeedSelf();
        // The change is added to the hook's own speed, so an equal negative call restores it
        // exactly.
        role->appendHangerSpeed(30);
        EXPECT_EQ(hook->getSpeedSelf(), ownSpeed + 30);
        role->appendHangerSpeed(-30);
        EXPECT_EQ(hook->getSpeedSelf(), ownSpeed);

        EXPECT_FALSE(role->canDoExplosive());
        role->releaseExplosive(&game); // nothing to blast
        EXPECT_EQ(hook->getStatus(), Hanger::kSwinging);
        Target* gold = addTarget(4005, 400, 250);
        // Points straight down, so the throw meets the gold placed below the hook.
        hook->setAngle(270);
        role->throwHanger(&game);
        EXPECT_EQ(hook->getStatus(), Hanger::kThrown);
        for (int i = 0; i < 300 && gold->getStatus() == Target::kIdle; ++i) tickRole(1);
        role->throwHanger(&game); // not while pulling
        EXPECT_EQ(hook->getStatus(), Hanger::kPulling);
        // Fatal, because the bomb checks below mean nothing unless a catch is on the hook.
        ASSERT_TRUE(role->canDoExplosive());
        const int combo = Global::getInstance()->getContinuesCount();
        role->releaseExplosive(&game);
        EXPECT_EQ(gold->getStatus(), Target::kDestroyed);
        EXPECT_EQ(hook->getStatus(), Hanger::kReturning);
        EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
        EXPECT_EQ(role->getStatus(), Role::kPullUnhaving);
        EXPECT_EQ(Global::getInstance()->getContinuesCount(), combo); // the blasted catch is not counted
    }
}

} // namespace

} // namespace qh
