// HuLuWa: the ice and fire hooks swinging in turn, each catching by its own
// rule, and the gourd: fired by the next throw, ended with its pull or its time,
// hidden under a gem skill, and ended with the game.
#include <gtest/gtest.h>

#include "Classes/hook/HuLuWa.h"
#include "engine/base/AutoreleasePool.h"
#include "hook/RoleFixture.h"

namespace qh {
namespace {

constexpr float kFrame = 1.0f / 60;

class HuLuWaTest : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        Global::getInstance()->initPropAwardGet();
        huluwa = static_cast<HuLuWa*>(makeRole(Role::kHuLuWa));
        ASSERT_NE(huluwa, nullptr);
    }
    /// Throws the active hook straight down and ticks until it is home; the frames it took.
    int throwDownAndWait() {
        Hanger* hook = huluwa->getHanger();
        hook->setAngle(270);
        huluwa->throwHanger(&game);
        for (int i = 1; i < 2000; ++i) {
            tickRole(1);
            if (huluwa->getHanger() != hook || hook->getStatus() == Hanger::kSwinging) return i;
        }
        return -1;
    }
    HuLuWa* huluwa = nullptr;
};

TEST_F(HuLuWaTest, TheHooksTakeTurnsFromTheSameAngleAndSwingSpeed) {
    EXPECT_EQ(huluwa->className(), std::string("HuLuWa"));
    Hanger* ice = huluwa->getIceHanger();
    Hanger* fire = huluwa->getFireHanger();
    EXPECT_EQ(huluwa->getHanger(), ice);
    EXPECT_EQ(ice->getFunctionType(), Hanger::kIceHook);
    EXPECT_EQ(fire->getFunctionType(), Hanger::kFireHook);
    EXPECT_TRUE(ice->isVisible());
    EXPECT_FALSE(fire->isVisible() || fire->getRope()->isVisible());
    EXPECT_EQ(fire->getParent(), layer);
    ice->setSpeedAngle(-4.0);
    ASSERT_GT(throwDownAndWait(), 0);
    tickRole(1);
    EXPECT_EQ(huluwa->getHanger(), fire) << "the fire hook takes over once the ice hook is home";
    EXPECT_FALSE(huluwa->isIceInUse());
    EXPECT_TRUE(fire->isVisible() && fire->getRope()->isVisible());
    EXPECT_FALSE(ice->isVisible() || ice->getRope()->isVisible());
    EXPECT_DOUBLE_EQ(fire->getSpeedAngle(), -4.0) << "on in the same direction";
    EXPECT_NEAR(fire->getAngle(), ice->getAngle(), 4.01) << "from the ice hook's angle";
    ASSERT_GT(throwDownAndWait(), 0);
    tickRole(1);
    EXPECT_EQ(huluwa->getHanger(), ice);
    EXPECT_TRUE(huluwa->isIceInUse());
}

// The ice hook brings a barrel in unexploded; the fire hook burns gold where it finds it.
TEST_F(HuLuWaTest, EachHookCatchesByItsOwnRule) {
    Target* barrel = addTarget(Target::kBarrel, 400, 200);
    ASSERT_GT(throwDownAndWait(), 0);
    EXPECT_EQ(game.explodesOf(HookGame::kBarrelExplode), 0);
    EXPECT_EQ(barrel->getStatus(), Target::kCollected);
    tickRole(1);
    ASSERT_EQ(huluwa->getHanger(), huluwa->getFireHanger());
    Target* gold = addTarget(4006, 400, 200);
    ASSERT_GT(throwDownAndWait(), 0);
    EXPECT_EQ(gold->getStatus(), Target::kDestroyed);
    EXPECT_EQ(game.explodesOf(HookGame::kFireExplode), 1);
}

// The gourd waits at the tip; the next throw fires it instead of the hook, it draws only what its
// 22 degrees hold, and a gourd fired late keeps the skill on until its pull is over.
TEST_F(HuLuWaTest, TheNextThrowFiresTheGourdAndTheSkillLastsItsPull) {
    Hanger* hook = huluwa->getHanger();
    hook->setSpeedAngle(0);
    hook->setAngle(270);
    Target* below = addTarget(4006, 400, 150);
    Target* aside = addTarget(4006, 200, 150);
    huluwa->doSkill(&game);
    JewelSkillGourd* gourd = huluwa->getGourd();
    ASSERT_NE(gourd, nullptr);
    EXPECT_EQ(gourd->getParent(), layer);
    EXPECT_FALSE(hook->isVisible());
    tickRole(880);
    huluwa->throwHanger(&game);
    EXPECT_TRUE(huluwa->isGourdFired());
    EXPECT_EQ(hook->getStatus(), Hanger::kHeld) << "the hook itself is not thrown";
    EXPECT_EQ(below->getStatus(), Target::kDrawn);
    EXPECT_EQ(aside->getStatus(), Target::kIdle);
    WeakRef<Node> fired(gourd);
    int frames = 0;
    while (huluwa->getSkillStatus() == Role::kSkillActive && frames < 400) {
        tickRole(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 3) << "past the 900 frames until the pull is over";
    EXPECT_EQ(huluwa->getSkillStatus(), Role::kSkillCooling);
    EXPECT_EQ(below->getStatus(), Target::kCollected);
    EXPECT_EQ(huluwa->getGourd(), nullptr);
    AutoreleasePool::current().drain();
    EXPECT_EQ(fired.get(), nullptr) << "the gourd is freed after its release";
    EXPECT_EQ(hook->getStatus(), Hanger::kSwinging);
    EXPECT_TRUE(hook->isVisible());
    EXPECT_EQ(huluwa->getHanger(), huluwa->getIceHanger()) << "the gourd's throw swaps nothing";
}

TEST_F(HuLuWaTest, AnUnfiredGourdGoesAtNineHundredFramesLeavingTheFlyInsAlone) {
    huluwa->doSkill(&game);
    tickRole(899);
    EXPECT_EQ(huluwa->getSkillStatus(), Role::kSkillActive);
    tickRole(2);
    EXPECT_EQ(huluwa->getSkillStatus(), Role::kSkillCooling);
    EXPECT_EQ(huluwa->getGourd(), nullptr);
    EXPECT_TRUE(huluwa->getHanger()->isVisible());
    EXPECT_TRUE(game.flyInsVisible);
}

// A skill started while a thrown hook is out sends it back and cancels the swap; a gem skill
// hides the waiting gourd and shows it again after; the game's end ends the skill.
TEST_F(HuLuWaTest, TheGourdGivesWayToTheSkillStartGemSkillsAndTheEnd) {
    Hanger* ice = huluwa->getHanger();
    ice->setAngle(270);
    huluwa->throwHanger(&game);
    tickRole(5);
    huluwa->doSkill(&game);
    EXPECT_EQ(ice->getStatus(), Hanger::kReturning);
    for (int i = 0; i < 300 && ice->getStatus() != Hanger::kSwinging; ++i) tickRole(1);
    tickRole(1);
    EXPECT_EQ(huluwa->getHanger(), ice) << "the skill start cancelled the swap";
    JewelSkillGourd* gourd = huluwa->getGourd();
    ASSERT_NE(gourd, nullptr);
    EXPECT_TRUE(gourd->isVisible());
    huluwa->doJewelSkill();
    EXPECT_FALSE(gourd->isVisible());
    ice->setVisible(true); // the gem skill gives the hook back
    huluwa->releaseJewelSkill();
    EXPECT_TRUE(gourd->isVisible());
    EXPECT_FALSE(ice->isVisible());
    WeakRef<Node> waiting(gourd);
    huluwa->endSkill(&game);
    AutoreleasePool::current().drain();
    EXPECT_EQ(waiting.get(), nullptr);
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(huluwa->getSkillStatus(), Role::kSkillCooling);
}

} // namespace
} // namespace qh
