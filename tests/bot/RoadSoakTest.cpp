// The whole road from launch under interruptions: the bot plays on from the
// first screen while the game goes to the background and back at random frames
// (in menus and in the middle of screen switches, not only in games). Any stretch
// of 10,000 frames without a step forward is a soft lock, named by its screen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bot/BotRun.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/shell/ScreenLayer.h"

namespace qh {
namespace {

constexpr int kFrames = 90000;
constexpr int kMostFramesWithoutProgress = 10000;

TEST(RoadSoakTest, InterruptedAnywhereTheBotKeepsGoing) {
    std::mt19937 random(20270104);
    BotRun run(random(), 0);
    run.setHashing(false);
    int awayAt = 1 + int(random() % 1500), backAt = -1;
    int lastProgress = 0, away = 0;
    int games = 0, results = 0;
    std::string screen, lockedOn;
    for (int frame = 1; frame <= kFrames && lockedOn.empty(); ++frame) {
        if (frame == awayAt) {
            run.host().enterBackground();
            backAt = frame + 1 + int(random() % 90);
            ++away;
        }
        if (frame == backAt) {
            run.host().enterForeground();
            awayAt = frame + 1 + int(random() % 1500);
        }
        run.host().step(1);
        ScreenLayer* top = SceneReader::topScreen(run.host().runningScene());
        const std::string now = top ? top->className() : "no screen";
        if (now != screen || run.bot().gamesStarted() != games || run.bot().resultsReached() != results) {
            screen = now;
            games = run.bot().gamesStarted();
            results = run.bot().resultsReached();
            lastProgress = frame;
        }
        if (frame - lastProgress > kMostFramesWithoutProgress)
            lockedOn = screen + " from frame " + std::to_string(lastProgress);
    }
    EXPECT_EQ(lockedOn, "") << "soft lock";
    // The interruptions met the road, not one screen: games were played and results seen.
    EXPECT_GT(away, 40);
    EXPECT_GT(run.bot().gamesStarted(), 5);
    EXPECT_GT(run.bot().resultsReached(), 5);
    RecordProperty("games", run.bot().gamesStarted());
    RecordProperty("interruptions", away);
}

} // namespace
} // namespace qh
