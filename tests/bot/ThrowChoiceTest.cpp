// The bot's choice of a throw: the coins a catch brings for the frames the throw
// takes, swing and clock included, over small fields of a few targets.
#include <gtest/gtest.h>

#include "Classes/bot/ThrowChoice.h"

#include <limits>
#include <string>
#include <vector>

namespace qh {
namespace {

// Coins, weight and divisor as the pictures pay and weigh, at a distance and a swing away.
ThrowOption smallStone(float distance, float swing = 0) { return {10, 6, 2, distance, swing}; }
ThrowOption bigStone(float distance, float swing = 0) { return {50, 15, 4, distance, swing}; }
ThrowOption smallGold(float distance, float swing = 0) { return {50, 4, 2, distance, swing}; }
ThrowOption middleGold(float distance, float swing = 0) { return {100, 7, 3, distance, swing}; }
ThrowOption chest(float distance, float swing = 0) { return {400, 9, 3, distance, swing}; }
ThrowOption diamond(float distance, float swing = 0) { return {700, 4, 2, distance, swing}; }

constexpr float kAllTheTime = std::numeric_limits<float>::max();
// A role of pull 9 on a map that adds 10.
constexpr float kPull = 19;

TEST(ThrowChoiceTest, TakesTheMostCoinsForTheFramesTheClockLeaves) {
    struct Case {
        std::string what;
        std::vector<ThrowOption> field;
        float pull;
        float framesLeft;
        int chosen;
    };
    const Case cases[] = {
        {"the far diamond before the near stone", {smallStone(80), diamond(350)}, kPull, kAllTheTime, 1},
        {"the slow chest with time to spare", {smallGold(150), chest(250)}, kPull, kAllTheTime, 1},
        {"the quick nugget when the chest cannot be back in time", {smallGold(150), chest(250)}, kPull, 300, 0},
        {"the diamond a swing away before the nugget on the aim line",
         {middleGold(200), diamond(200, 100)},
         kPull,
         kAllTheTime,
         1},
        {"no stone heavier than the hook can pull", {bigStone(100), smallStone(300)}, 14, kAllTheTime, 1},
        {"nothing that cannot come back before the clock ends", {diamond(350), middleGold(300)}, kPull, 100, -1},
        {"nothing on an empty field", {}, kPull, kAllTheTime, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ThrowChoice::best(c.field, c.pull, c.framesLeft), c.chosen) << c.what;
}

TEST(ThrowChoiceTest, ATripIsTheFlightOutThePauseAndThePullBack) {
    // 300 points out at 4.5 a frame, 10 frames still, back at (19 - 10) x 2 / 4 tenths a frame.
    EXPECT_NEAR(ThrowChoice::tripFrames({250, 10, 4, 300, 0}, kPull), 300 / 4.5 + 10 + 300 / 0.45, 0.01);
    EXPECT_LT(ThrowChoice::tripFrames(bigStone(100), 15), 0) << "a pull that comes to nothing never brings it back";
    // The strength potion's 30 brings the big stone in ten times as fast.
    EXPECT_LT(ThrowChoice::tripFrames(bigStone(200), kPull + 30), ThrowChoice::tripFrames(bigStone(200), kPull) / 5);
}

} // namespace
} // namespace qh
