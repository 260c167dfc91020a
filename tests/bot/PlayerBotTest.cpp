// The bot plays a shipped gate on the headless host from its start to the
// results screen, and a seed gives the same run.
#include <gtest/gtest.h>

#include "bot/BotRun.h"
#include "support/TestData.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/Global.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qh {
namespace {

// A gate's clock, its opening overlays and the 1.5 s after the end fit well inside this.
constexpr int kMaxFrames = 60 * 200;
constexpr int kGate = 1;

TEST(PlayerBotTest, PlaysAGateToItsResultsScreen) {
    BotRun run(7, kGate);
    run.setHashing(false);
    ASSERT_TRUE(run.playUntilResults(1, kMaxFrames)) << "no results screen after " << run.host().frame() << " frames";
    EXPECT_EQ(run.bot().gamesStarted(), 1);
    EXPECT_GT(run.bot().input().taps(), 0);
    EXPECT_NE(dynamic_cast<GameOverLayer*>(SceneReader::topScreen(run.host().runningScene())), nullptr);
}

TEST(PlayerBotTest, ASeedGivesTheSameRunAndAnotherSeedAnother) {
    struct Seen {
        int frames;
        uint64_t trail;
        int taps;
        ValueMap profile;
    };
    auto play = [](uint32_t seed) {
        BotRun run(seed, kGate);
        EXPECT_TRUE(run.playUntilResults(1, kMaxFrames));
        return Seen{run.host().frame(), run.trail(), run.bot().input().taps(), run.profile()};
    };
    Seen first = play(11), again = play(11), other = play(12);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_EQ(first.trail, again.trail);
    EXPECT_EQ(first.taps, again.taps);
    // A fresh profile's device id is drawn once per device, not from the run's seed.
    first.profile.erase("device_id"), again.profile.erase("device_id");
    for (const auto& [key, value] : first.profile) {
        auto it = again.profile.find(key);
        EXPECT_TRUE(it != again.profile.end() && it->second == value) << "saved key " << key;
    }
    EXPECT_EQ(first.profile.size(), again.profile.size());
    EXPECT_NE(first.trail, other.trail) << "the bot's seed changes nothing it does";
}

TEST(PlayerBotTest, WalksFromLaunchThroughTheMenusIntoAGame) {
    BotRun run(5, 0);
    run.setHashing(false);
    std::vector<std::string> seen;
    bool inGame = run.playUntil(
        [&] {
            ScreenLayer* top = SceneReader::topScreen(run.host().runningScene());
            if (top && (seen.empty() || seen.back() != top->className())) seen.push_back(top->className());
            return dynamic_cast<GameControl*>(top) != nullptr;
        },
        kMaxFrames);
    std::string road;
    for (const std::string& s : seen) road += s + " ";
    ASSERT_TRUE(inGame) << road;
    for (const char* screen :
         {"MainAttachLayer", "BigLevelMenu", "SimleLevelMenu", "Shop", "SelectRoleAndPet", "SlipGuide", "Story"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), screen), seen.end()) << screen << " not on the road " << road;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "SlipGuide"), 2) << "the world map's and role selection's: " << road;
    EXPECT_EQ(Global::getInstance()->getSelectGateId(), 1);
}

} // namespace
} // namespace qh
