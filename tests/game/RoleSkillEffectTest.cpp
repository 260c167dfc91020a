// The role-skill effect over a blocked game: it ends once, at "calFinish" or at
// the end of the role's sequence, and hands the game back; an effect that has
// nothing to play for the role ends at once instead of keeping the game blocked.
#include "hook/HookFixture.h"

#include "Classes/game/GameControl.h"
#include "Classes/game/RoleSkillEffect.h"
#include "Classes/hook/Role.h"
#include "Classes/screens/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {

class RoleSkillEffectTest : public HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        fresh();
    }

    /// A new game layer and effect with an empty layout.
    void fresh() {
        gameLayer = GameControl::create();
        effect = RoleSkillEffect::create();
        manager = AnimationManager::create(effect.get(), "roleSkill.lyti");
    }

    /// A sequence of the layout; with a "calFinish" callback at `finishAt` seconds when given.
    void addSequence(const char* name, float seconds, float finishAt = -1) {
        Timeline timeline(name, seconds);
        if (finishAt >= 0) timeline.addCallback({finishAt, "calFinish", effect->resolveCallback("calFinish")});
        manager->addTimeline(std::move(timeline));
    }

    /// What the game does on the skill button, up to the effect's sequence.
    void press(int roleId) {
        effect->setForwardLayer(gameLayer.get());
        effect->setAnimationManager(manager.get());
        gameLayer->setBackGroundWithOutGreyLayer(true);
        QuarryhookScene::getInstance()->addLayerToRunningScene(effect.get());
        effect->doSkillEffect(roleId);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().mainLoop(1.0f / 60);
    }

    bool handedBack() const { return !gameLayer->isBackGround() && !effect->getParent(); }

    RefPtr<GameControl> gameLayer;
    RefPtr<RoleSkillEffect> effect;
    RefPtr<AnimationManager> manager;
};

TEST_F(RoleSkillEffectTest, NothingToPlayForTheRoleEndsTheEffectAtOnce) {
    struct Case {
        const char* label;
        int roleId;
        bool withManager;
    } cases[] = {
        {"layout without the role's sequence", Role::kSunwukong, true},
        {"no manager", Role::kTangseng, false},
        {"no such role", 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        addSequence("dscj", 0.2f);
        if (!c.withManager) manager = nullptr;
        LogCapture log;
        press(c.roleId);
        EXPECT_TRUE(handedBack());
        EXPECT_FALSE(effect->isVisible());
        EXPECT_EQ(gameLayer->getRoleSkillCount(), 1);
        EXPECT_EQ(log.countErrors("RoleSkillEffect::doSkillEffect"), 1);
    }
}

TEST_F(RoleSkillEffectTest, EndsOnceAtCalFinishOrAtTheEndOfTheRolesSequence) {
    struct Case {
        const char* label;
        float finishAt;
        int framesToEnd;
    } cases[] = {
        {"calFinish before the end", 0.1f, 7},
        {"the end of the sequence", -1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        addSequence("jqdj", 0.2f, c.finishAt);
        press(Role::kShaheshang);
        EXPECT_FALSE(handedBack());
        EXPECT_EQ(gameLayer->getRoleSkillCount(), 0); // the skill waits for the effect
        frames(c.framesToEnd - 2);
        EXPECT_FALSE(handedBack());
        frames(3);
        EXPECT_TRUE(handedBack());
        frames(30);
        EXPECT_EQ(gameLayer->getRoleSkillCount(), 1);
    }
}

TEST_F(RoleSkillEffectTest, TheEndOfAnotherSequenceIsIgnored) {
    addSequence("sjjz", 0.5f);
    addSequence("glow", 0.1f);
    press(Role::kSunwukong);
    manager->runAnimationsForSequenceNamed("glow");
    frames(20);
    EXPECT_FALSE(handedBack());
    EXPECT_EQ(gameLayer->getRoleSkillCount(), 0);
}

} // namespace

} // namespace qh
