// The role-skill effect over a blocked game: it ends once, at "calFinish" or at
// the end of the role's sequence, and hands the game back; an effect that has
// nothing to play for the role ends at once instead of keeping the game blocked;
// the shipped layout shows each role with its skill and ends at "calFinish".
#include "hook/HookFixture.h"

#include "Classes/game/GameControl.h"
#include "Classes/game/RoleSkillEffect.h"
#include "Classes/hook/Role.h"
#include "Classes/screens/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/assets/TextureCache.h"
#include "engine/layout/AnimationManager.h"
#include "engine/render/SdlRenderer.h"
#include "support/Snapshots.h"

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

// Each role's sequence of the shipped layout shows that role's portrait, name and skill and no
// other role's, and hands the game back at its "calFinish", before the sequence's end.
TEST_F(RoleSkillEffectTest, TheShippedLayoutShowsEachRoleWithItsSkillAndEndsAtCalFinish) {
    const struct {
        int roleId;
        const char* portrait;
        const char* skill;
    } roles[] = {
        {Role::kHuLuWa, "heros/h_fulu1.png", "heros/h_baohulu.png"},
        {Role::kTangseng, "heros/h_tangseng1.png", "heros/h_dscj.png"},
        {Role::kZhubajie, "heros/h_bajie1.png", "heros/h_dahailaoz.png"},
        {Role::kShaheshang, "heros/h_shaseng1.png", "heros/h_jjdj.png"},
        {Role::kSunwukong, "heros/h_wukong1.png", "heros/h_sjjz.png"},
        {Role::kXiaolongnv, "heros/h_longnv1.png", "heros/h_hxsh.png"},
    };
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
    ASSERT_TRUE(renderer->isValid());
    Director::getInstance().setRenderer(renderer.get());
    for (const char* language : {"CH", "EN"}) {
        FileUtils::shared().setSearchPaths({language, "common"});
        TextureCache::shared().removeAllTextures();
        for (const auto& r : roles) {
            SCOPED_TRACE(std::string(language) + " role " + std::to_string(r.roleId));
            gameLayer = GameControl::create();
            effect = QuarryhookScene::getInstance()->getRoleSkillEffect(gameLayer.get());
            ASSERT_NE(effect, nullptr);
            gameLayer->setBackGroundWithOutGreyLayer(true);
            QuarryhookScene::getInstance()->addLayerToRunningScene(effect.get());
            LogCapture log;
            effect->doSkillEffect(r.roleId);
            frames(40);
            int shownSprites = 0;
            for (Node* child : effect->getChildren()) {
                auto* sprite = dynamic_cast<Sprite*>(child);
                if (!sprite || sprite->getPictureName().rfind("heros/", 0) != 0) continue;
                const std::string& picture = sprite->getPictureName();
                shownSprites += child->isVisible();
                if (picture == r.portrait || picture == r.skill) { EXPECT_TRUE(child->isVisible()) << picture; }
            }
            EXPECT_EQ(shownSprites, 3) << "the portrait, the name and the skill of one role";
            EXPECT_EQ(log.errors().size(), 0u) << "every picture is drawn";
            Director::getInstance().drawScene();
            keepSnapshot(*renderer, "role_skill_" + std::to_string(r.roleId) + "_" + language + ".png");
            frames(21);
            EXPECT_TRUE(handedBack()) << "calFinish at 1 s ends the effect";
        }
    }
    Director::getInstance().setRenderer(nullptr);
}

} // namespace

} // namespace qh
