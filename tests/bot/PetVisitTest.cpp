// Pets and the hidden gates they open: from the main screen of a profile that
// holds rice, an egg born and a young pet beside it, the bot goes into the
// park, lets the egg hatch, feeds it until it is grown, gives the rice left to
// the other pet, leaves, and plays the hidden gate the grown pet opened.
#include <gtest/gtest.h>

#include "bot/BotRun.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PropId.h"
#include "engine/scene/Director.h"

namespace qh {
namespace {

// The egg is the park's first pet; gate 10, the first hidden gate, needs it grown and gate 9 won.
constexpr int kEgg = 1, kPet = 3;
constexpr int kHiddenGate = 10;
constexpr int kRiceLeft = 2;
constexpr int kMaxFrames = 60 * 150;

GameControl* gameOnTop() {
    return dynamic_cast<GameControl*>(SceneReader::topScreen(Director::getInstance().getRunningScene()));
}

TEST(PetVisitTest, TheBotFeedsItsPetsInTheParkAndPlaysTheHiddenGateTheyOpen) {
    BotRun run(5, 0);
    run.setHashing(false);
    Player& player = *Player::getInstance();
    for (int gate = 1; gate < kHiddenGate; ++gate) {
        player.setGateOpenStatusByGateId(gate, true);
        player.setGateLeverStatusByGateId(gate, 1);
    }
    player.setLastMapId(0);
    player.setPetBorn(kEgg, true);
    player.setPetHaving(kPet, true);
    const int rice = Global::getPetHeartFull(kEgg) + kRiceLeft;
    player.appendPropNum(PropId::kRice, rice - player.getPropNum(PropId::kRice));
    player.savePropNum(PropId::kRice);

    const bool played = run.playUntil(
        [] {
            GameControl* game = gameOnTop();
            return game && game->getGateId() == kHiddenGate;
        },
        kMaxFrames);
    EXPECT_EQ(player.getPetHeart(kEgg), Global::getPetHeartFull(kEgg)) << "the egg was not hatched and grown";
    EXPECT_EQ(player.getPetHeart(kPet), kRiceLeft) << "the rice left went elsewhere";
    EXPECT_EQ(player.getPropNum(PropId::kRice), 0);
    EXPECT_TRUE(player.getGateOpenStatusByGateId(kHiddenGate));
    EXPECT_TRUE(played) << "the open hidden gate was not played";
}

TEST(PetVisitTest, AHiddenGateOpenedOnAMapLeftBehindIsPlayedBeforeTheRoadGoesOn) {
    // Map 1 is the frontier; gate 11 of map 0 was opened later, by a pet grown in the park.
    constexpr int kLeftBehind = 11, kFrontier = 19;
    BotRun run(5, 0);
    run.setHashing(false);
    Player& player = *Player::getInstance();
    for (int gate = 1; gate <= kHiddenGate; ++gate) {
        player.setGateOpenStatusByGateId(gate, true);
        player.setGateLeverStatusByGateId(gate, 1);
    }
    player.setGateOpenStatusByGateId(kLeftBehind, true);
    player.setGateOpenStatusByGateId(kFrontier, true);
    player.setLastMapId(1);
    const bool played = run.playUntil(
        [] {
            GameControl* game = gameOnTop();
            return game && game->getGateId() == kLeftBehind;
        },
        kMaxFrames);
    EXPECT_TRUE(played) << "the hidden gate left behind was not played";
}

} // namespace
} // namespace qh
