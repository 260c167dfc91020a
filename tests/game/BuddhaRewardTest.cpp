// The Buddha reward over a game: the columns and labels its target lays out,
// the digits rolling between "OnStart1" and "OnStart2", the target halved once
// with the gate's own target kept on the game, and the game handed back at
// "OnStart3" or, should that never fire, at the end of "cx".
#include "game/OverlayFixture.h"

#include "Classes/game/BuddhaReward.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"

namespace qh {
namespace {

// Checks the reward from two sides: opened by the game or the holder, and built by hand around a
// "cx" timeline that holds only chosen callbacks. Either way the outcome is read from game_:
// isBackGround tells whether the game still waits, getLeastCoin gives the target in force and
// getGateLeastCoin the gate's own. A reward that closes leaves the scene, so a test that reads it
// afterwards must keep a reference, which is what held_ does.
class BuddhaRewardTest : public OverlayTest {
protected:
    /// The digit each column shows, or -1 when it shows none.
    static std::vector<int> shownDigits(const BuddhaReward& reward) {
        std::vector<int> shown;
        for (const BuddhaReward::Column& column : reward.getZhuanList()) {
            int digit = -1;
            // The scan does not stop at a hit, so with several pictures visible the highest digit
            // wins.
            for (int d = 0; d < 10; ++d)
                if (column[d]->isVisible()) digit = d;
            shown.push_back(digit);
        }
        return shown;
    }
    /// A reward whose "cx" lasts `seconds` and fires only the named callbacks, at its start.
    BuddhaReward* rewardFiring(std::initializer_list<const char*> callbacks, float seconds = 0.3f) {
        BuddhaReward* reward = BuddhaReward::create();
        AnimationManager* manager = AnimationManager::create(reward, "budd.lyti");
        Timeline cx("cx", seconds);
        // The callbacks all sit at time 0, in the order given, and the reward itself resolves each
        // name. They must be added before the timeline is moved into the manager.
        for (const char* name : callbacks) cx.addCallback({0, name, reward->resolveCallback(name)});
        manager->addTimeline(std::move(cx));
        reward->setForwardLayer(game_);
        reward->setAnimationManager(manager);
        // The end of "cx" takes the reward off its parent; this reference keeps it alive so that
        // the caller can still ask for getParent().
        held_ = reward;
        return openOver(reward, true);
    }
    RefPtr<BuddhaReward> held_;
};

TEST_F(BuddhaRewardTest, AGameWithABuddhaLightOpensTheRewardAfterTheCountDownAndOneWithoutNone) {
    for (int lights : {1, 0}) {
        SCOPED_TRACE(lights);
        enterGame(lights);
        const int target = game_->getLeastCoin();
        // A target of 0 equals its own half, so the check on the halved target would pass without
        // any halving.
        ASSERT_GT(target, 1);
        EXPECT_EQ(Player::getInstance()->getPropNum(kBuddhaLight), 0) << "spent by the gate's target";
        EXPECT_EQ(countOf<BuddhaReward>(), 0u) << "not before the count-down ends";
        int rewardsSeen = 0;
        BuddhaReward* seen = nullptr;
        // The condition returns false every time, so stepping goes on to the limit of 400 and
        // would also catch a reward that opens a second time.
        stepUntil(
            [&] {
                BuddhaReward* now = find<BuddhaReward>();
                if (now && now != seen) ++rewardsSeen;
                // Stores null as well: once a reward has closed, another one counts as new even if
                // it is created at the same address.
                seen = now;
                if (now) { EXPECT_TRUE(game_->isBackGround()); }
                return false;
            },
            400);
        EXPECT_EQ(rewardsSeen, lights);
        EXPECT_FALSE(game_->isBackGround());
        EXPECT_EQ(game_->getLeastCoin(), lights ? target / 2 : target);
        EXPECT_EQ(game_->getGateLeastCoin(), target);
    }
}

// Column 0 is the rightmost, at x 526, and each further digit stands 24 to the left, so 1234 ends
// at 526 - 3 * 24 = 454. A target of 0 still gets one column. The half is rounded down: 5 gives 2.
TEST_F(BuddhaRewardTest, TheTargetLaysOutOneColumnPerDigitAndHalvesOnceKeepingTheGatesOwn) {
    struct Case {
        int target;
        std::vector<float> columnX;
        const char* half;
    } cases[] = {
        {1234, {526, 502, 478, 454}, "617"},
        {5, {526}, "2"},
        {0, {526}, "0"},
        {1001, {526, 502, 478, 454}, "500"}, // twice the half is not the gate's own target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        startGame(c.target);
        BuddhaReward* reward = openOver(holder().getBuddhaLayer(game_), true);
        ASSERT_EQ(reward->getZhuanList().size(), c.columnX.size());
        for (size_t j = 0; j < c.columnX.size(); ++j) {
            EXPECT_FLOAT_EQ(reward->getZhuanList()[j][0]->getPositionX(), c.columnX[j]);
            EXPECT_FLOAT_EQ(reward->getZhuanList()[j][0]->getPositionY(), 415);
        }
        EXPECT_EQ(reward->getTargetLabel()->getString(), std::to_string(c.target));
        // The label is placed at the last column of the list, which is the leftmost digit.
        EXPECT_FLOAT_EQ(reward->getTargetLabel()->getPositionX(), c.columnX.back());
        EXPECT_EQ(reward->getHalfLabel()->getString(), c.half);
        EXPECT_FALSE(reward->getHalfLabel()->isVisible());

        // No reference is held here, so the reward must not be used once it has left the scene;
        // the checks below read the game alone.
        ASSERT_GT(stepUntil([&] { return find<BuddhaReward>() == nullptr; }), 0);
        EXPECT_EQ(game_->getLeastCoin(), c.target / 2);
        EXPECT_EQ(game_->getGateLeastCoin(), c.target);
        EXPECT_FALSE(game_->isBackGround());
    }
}

TEST_F(BuddhaRewardTest, TheDigitsRollOneStepAFrameBetweenTheFirstTwoCallbacksWhileTheGameWaits) {
    startGame(1234);
    BuddhaReward* reward = openOver(holder().getBuddhaLayer(game_), true);
    stepUntil([&] { return reward->getZhuanIsDoing(); });
    EXPECT_FALSE(reward->getTargetLabel()->isVisible());
    const std::vector<int> first = shownDigits(*reward);
    host().step(1);
    const std::vector<int> second = shownDigits(*reward);
    for (size_t j = 0; j < first.size(); ++j) {
        EXPECT_EQ(first[j], first[0]) << "every column shows the same digit";
        // The modulo covers the wrap, where 9 is followed by 0.
        EXPECT_EQ(second[j], (first[j] + 1) % 10);
    }
    // Rolling alone does not touch the target: 1234 becomes 617 only by the time the roll has
    // ended.
    EXPECT_EQ(game_->getLeastCoin(), 1234);
    EXPECT_TRUE(game_->isBackGround());

    stepUntil([&] { return !reward->getZhuanIsDoing(); });
    EXPECT_EQ(shownDigits(*reward), std::vector<int>(4, -1));
    EXPECT_TRUE(reward->getHalfLabel()->isVisible());
    EXPECT_EQ(game_->getLeastCoin(), 617);
    EXPECT_TRUE(game_->isBackGround()) << "handed back only at the third callback";
}

// The callbacks fire at the start, so whatever they leave undone has to be made up when "cx" ends
// after 0.3 s. With "OnStart1" alone that is both the halving and the hand-back; with all three
// the end must not halve again.
TEST_F(BuddhaRewardTest, TheEndOfTheShowRunsTheStepsWhoseCallbacksNeverFired) {
    struct Case {
        const char* label;
        std::initializer_list<const char*> callbacks;
    } cases[] = {
        {"no callbacks", {}},
        {"only the roll", {"OnStart1"}},
        {"no hand-back", {"OnStart1", "OnStart2"}},
        {"all three", {"OnStart1", "OnStart2", "OnStart3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        startGame(900);
        BuddhaReward* reward = rewardFiring(c.callbacks);
        host().step(framesFor(0.3f));
        EXPECT_EQ(reward->getParent(), nullptr);
        EXPECT_FALSE(game_->isBackGround());
        // 900 halved once is 450; a second halving would give 225.
        EXPECT_EQ(game_->getLeastCoin(), 450) << "halved exactly once";
    }
}

TEST_F(BuddhaRewardTest, ALayoutWithoutTheShowHandsTheGameBackAtItsFirstFrame) {
    startGame(900);
    RefPtr<BuddhaReward> reward(BuddhaReward::create());
    reward->setForwardLayer(game_);
    // This manager is given no timeline, so there is no "cx" whose end could hand the game back.
    reward->setAnimationManager(AnimationManager::create(reward.get(), "budd.lyti"));
    openOver(reward.get(), true);
    LogCapture log;
    host().step(2);
    // Two frames are stepped but the error is logged once, and the target is still halved although
    // no show was played.
    EXPECT_EQ(log.countErrors("BuddhaReward::doAction"), 1);
    EXPECT_FALSE(game_->isBackGround());
    EXPECT_EQ(game_->getLeastCoin(), 450);
}

} // namespace
} // namespace qh
