// A whole game to its end with the real settlement: whichever way the game
// ends (the clock, the last target, both in one frame, the application going
// to the background at that moment), the winnings reach the profile once and
// one results screen opens.
#include <gtest/gtest.h>

#include "Classes/game/GameOverLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/hook/Target.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "game/GameFixture.h"

namespace qh {

/// The real game, with its clock's second counter in view.
class EndingGame : public GameControl {
public:
    static EndingGame* create() { return makeAutoreleased<EndingGame>(); }
    float clockCount() const { return getClockCount(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    EndingGame() = default;
};

namespace {

const std::vector<LevelObject> kTwoTargets = {{300, 100, "typeid=4006"}, {500, 100, "typeid=4006"}};

class GameEndTest : public GameTest {
protected:
    /// A game on a two-second level, as the factory builds it, stepped past its count-down.
    EndingGame* playShortGame() {
        std::vector<LevelObject> level = kTwoTargets;
        level.push_back({0, 470, "typeid=999 coins=500 time=2 nextscene=2 nextscene2=-1 map=11 scene=1 tips=0"});
        writeLevel(1, level);
        global().setSelectGateId(1);
        LoaderRegistry registry;
        registry.addClass<EndingGame>("lytLayerPlay");
        LayoutReader::Result read = LayoutReader::read("guide1.lyti", registry);
        auto* game = dynamic_cast<EndingGame*>(read.root.get());
        if (!game) return nullptr;
        game->setAnimationManager(read.animationManager.get());
        game->setLoadingLayer(nullptr);
        game->setGameControl(1, 1);
        host().runningScene()->addChild(game);
        stepUntil([&] { return countOf<CountDownEffect>() == 0 && !game->isBackGround() && frame_ > 2; }, 300);
        return game;
    }
    static void destroyTargets(GameControl& game) {
        for (const RefPtr<Target>& target : game.getTargets()) target->setStatus(Target::kDestroyed, nullptr);
    }
};

TEST_F(GameEndTest, EveryWayToTheEndSettlesOnce) {
    enum Way { kClock, kTargets, kBoth, kBothThenBackground };
    const struct {
        const char* name;
        Way way;
    } cases[] = {{"clock", kClock},
                 {"targets", kTargets},
                 {"both in one frame", kBoth},
                 {"both in one frame, then the background", kBothThenBackground}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartHost();
        player().setCarttonIsPlay(999, true);
        EndingGame* game = playShortGame();
        ASSERT_NE(game, nullptr);
        const int ingots = player().getPropNum(1);
        const int gems = player().getPropNum(12);
        global().appendPropAwardGet(0, 300);
        global().appendPropAwardGet(12, 1);
        if (c.way == kTargets) {
            destroyTargets(*game);
        } else if (c.way != kClock) {
            // The frame on which the clock reaches 0 also clears the last target.
            ASSERT_GT(stepUntil([&] { return game->getLeaveTime() == 1; }, 120), 0);
            while (static_cast<int>(game->clockCount() - 1.0f / 60) >= 1) step();
            ASSERT_FALSE(game->getIsGameOver());
            destroyTargets(*game);
            step();
            EXPECT_TRUE(game->getIsGameOver());
        }
        ASSERT_GT(stepUntil([&] { return game->getIsGameOver(); }, 4 * 60), 0);
        if (c.way == kBothThenBackground) {
            host().enterBackground();
            step();
            host().enterForeground();
        }
        seconds(4);
        EXPECT_EQ(countOf<GameOverLayer>(), 1u);
        EXPECT_EQ(countOf<PauseLayer>(), 0u);
        EXPECT_EQ(player().getPropNum(1), ingots + game->getIngotNum());
        EXPECT_EQ(player().getPropNum(12), gems + 1);
        EXPECT_EQ(player().getPropNum(12) + global().getPropAwardNumById(12), gems + 1);
        EXPECT_EQ(game->getCoinNum(), 300);
    }
}

} // namespace
} // namespace qh
