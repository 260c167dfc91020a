// Gem mode in a running game: the fifth gem (not the fourth) fires a gem skill of
// each kind, the ball and the magnet on the tap after the announcement; every
// kind ends with the hook back in its swing and gem mode off, the coin rain pays
// once, and a skill running when the game ends is ended with it.
#include <gtest/gtest.h>

#include "Classes/hook/JewelSkillBall.h"
#include "Classes/hook/JewelSkillMagnet.h"
#include "Classes/hook/JewelSkillSprite.h"
#include "engine/base/Random.h"
#include "game/GameFixture.h"

namespace qh {
namespace {

const std::vector<LevelObject> kTargets = {
    {300, 100, "typeid=4006"}, {500, 100, "typeid=4006"}, {400, 160, "typeid=4006"}};

class GemModeTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    /// A game whose fifth gem fired a skill of the kind, found by trying seeds of the random
    /// source; the fourth gem must not have fired one.
    CountingGame* playUntilSkill(int kind) {
        for (uint32_t seed = 1; seed <= 64; ++seed) {
            restartHost();
            CountingGame* game = playGame(kTargets);
            if (!game) return nullptr;
            Random::shared().seed(seed);
            for (int gem = 9; gem <= 12; ++gem) global().appendPropAwardGet(gem, 1);
            step(90);
            EXPECT_FALSE(game->getIsJewel()) << "four gems fire nothing";
            EXPECT_EQ(game->getJewelSkillType(), JewelSkillSprite::kNone);
            global().appendPropAwardGet(13, 1);
            if (stepUntil([&] { return game->getJewelSkillType() != JewelSkillSprite::kNone; }, 300) < 0) continue;
            if (game->getJewelSkillType() == kind) return game;
        }
        return nullptr;
    }
    /// Steps until the announcement has closed over the game.
    void waitForAnnouncement(GameControl& game) {
        ASSERT_GT(stepUntil([&] { return !game.isBackGround(); }, 600), 0);
    }
    static void expectHookBackInItsSwing(GameControl& game) {
        Hanger* hook = game.getRole()->getHanger();
        EXPECT_EQ(hook->getStatus(), Hanger::kSwinging);
        EXPECT_TRUE(hook->isVisible());
        EXPECT_FALSE(game.getIsJewel());
        EXPECT_EQ(game.getJewelSkillType(), JewelSkillSprite::kNone);
    }
};

TEST_P(GemModeTest, TheFifthGemFiresTheSkillWhichEndsWithTheHookBack) {
    const int kind = GetParam();
    CountingGame* game = playUntilSkill(kind);
    ASSERT_NE(game, nullptr) << "no seed fired gem skill " << kind;
    EXPECT_TRUE(game->getIsJewel());
    waitForAnnouncement(*game);
    for (int gem = 9; gem <= 13; ++gem) EXPECT_EQ(game->getHeldGem(gem), 0) << "the five are spent";
    const int coinsBefore = global().getPropAwardNumById(0);
    const bool waitsForTap = kind == JewelSkillSprite::kBall || kind == JewelSkillSprite::kMagnet;
    if (waitsForTap) {
        step(30);
        EXPECT_EQ(game->getJewelSkillType(), kind) << "waits for the tap";
        host().tap({400, 200});
    }
    ASSERT_GT(stepUntil([&] { return game->getJewelSkillType() == JewelSkillSprite::kNone; }, 2000), 0);
    step();
    expectHookBackInItsSwing(*game);
    EXPECT_EQ(countOf<JewelSkillBall>() + countOf<JewelSkillMagnet>(), 0u);
    if (kind == JewelSkillSprite::kDrop) {
        const int paid = global().getPropAwardNumById(0) - coinsBefore;
        EXPECT_GE(paid, 500);
        EXPECT_LE(paid, 1000);
        step(60);
        EXPECT_EQ(global().getPropAwardNumById(0) - coinsBefore, paid) << "paid once";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GemModeTest, ::testing::Values(0, 1, 2, 3));

// The game's end, here its last target gone, ends the skill that runs or waits.
TEST_F(GemModeTest, ASkillRunningWhenTheGameEndsEndsWithIt) {
    for (int kind : {JewelSkillSprite::kBall, JewelSkillSprite::kFiveHanger}) {
        CountingGame* game = playUntilSkill(kind);
        ASSERT_NE(game, nullptr);
        waitForAnnouncement(*game);
        step(2);
        ASSERT_EQ(game->getJewelSkillType(), kind);
        for (const RefPtr<Target>& target : game->getTargets()) target->setStatus(Target::kDestroyed, nullptr);
        step(3);
        EXPECT_TRUE(game->getIsGameOver());
        expectHookBackInItsSwing(*game);
        EXPECT_EQ(countOf<JewelSkillBall>(), 0u) << "kind " << kind;
    }
}

} // namespace
} // namespace qh
