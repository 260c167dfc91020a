// Each screen's layout taken away in turn: the bot plays from launch, and wherever
// the game meets the missing layout it must log it and hand the player to a
// screen that works. A screen works while it is shown and takes input, and
// starts once tapped; a game works until its clock has long run out.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bot/BotRun.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/game/GameControl.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "support/TempDirectory.h"

namespace qh {
namespace {

namespace fs = std::filesystem;

// A screen that does not take input for this long has left the player without a way on.
constexpr int kMostFramesStopped = 900;
// A game ends by its clock, a couple of minutes at most; its results follow.
constexpr int kMostFramesInAGame = 9000;
constexpr int kFrames = 14000;
constexpr int kAwayEvery = 2500;
constexpr int kAwayFor = 30;

// Without these there is no road to a game; the screen before them still works (the loading screen
// carries every change of screen, the game's own layout is the game).
const std::set<std::string> kOnTheRoad = {"bigLevel.lyti", "guide1.lyti", "loading.lyti", "shop.lyti",
                                          "simlegate.lyti"};

std::vector<std::string> layouts() {
    std::set<std::string> files;
    for (const ScreenEntry& row : QuarryhookScene::screenTable()) files.insert(row.file);
    return {files.begin(), files.end()};
}

/// The shipped assets seen through links, without one file of "common".
class AssetsWithout {
public:
    explicit AssetsWithout(const std::string& hidden) {
        const fs::path shipped = QH_TEST_ASSET_ROOT;
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "common")
                fs::create_directory_symlink(entry.path(), root() / entry.path().filename());
        }
        fs::create_directory(root() / "common");
        for (const auto& entry : fs::directory_iterator(shipped / "common")) {
            if (entry.path().filename() != hidden)
                fs::create_symlink(entry.path(), root() / "common" / entry.path().filename());
        }
    }
    fs::path root() const { return dir_.path(); }

private:
    TempDirectory dir_{"qh-without"};
};

class StrandedScreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StrandedScreenTest, AMissingLayoutIsLoggedAndThePlayerGoesOn) {
    const std::string& hidden = GetParam();
    AssetsWithout assets(hidden);
    LogCapture log;
    BotRun run(29, 0, false, assets.root().string());
    run.setHashing(false);
    const ScreenLayer* screen = nullptr;
    int stopped = 0, inGame = 0;
    std::string stranded;
    for (int frame = 0; frame < kFrames && stranded.empty(); ++frame) {
        // Now and then the game goes to the background and back, as a phone call takes it.
        if (frame % kAwayEvery == kAwayEvery - 1) run.host().enterBackground();
        if (frame % kAwayEvery == kAwayFor) run.host().enterForeground();
        run.host().step(1);
        ScreenLayer* top = SceneReader::topScreen(Director::getInstance().getRunningScene());
        const bool works = top && !top->isBlocked() && top->isVisible();
        stopped = works ? 0 : stopped + 1;
        inGame = top && top == screen && dynamic_cast<GameControl*>(top) ? inGame + 1 : 0;
        screen = top;
        if (stopped > kMostFramesStopped || inGame > kMostFramesInAGame)
            stranded = std::string(top ? top->className() : "no screen") + " at frame " + std::to_string(frame);
    }
    EXPECT_EQ(stranded, "") << "stranded without \"" << hidden << "\"";
    // Off the road to a game, the player plays on.
    if (!kOnTheRoad.count(hidden)) {
        EXPECT_GE(run.bot().gamesStarted(), 2) << "no way on to a game without \"" << hidden << "\"";
    }
    if (log.countErrors("\"" + hidden + "\"") == 0) GTEST_SKIP() << "the bot did not meet \"" << hidden << "\"";
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, StrandedScreenTest, ::testing::ValuesIn(layouts()), caseName);

} // namespace
} // namespace qh
