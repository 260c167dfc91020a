// Each screen's layout taken away in turn: the bot plays from launch, and wherever
// the game meets the missing layout it must log it and hand the player to a
// screen that works. A screen works while it is shown and takes input, and
// starts once tapped; a game works until its clock has long run out. Screens off
// the bot's road are brought on by a profile or by the call their owner's button
// makes; every screen of the table must be met.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bot/BotRun.h"
#include "challenge/PythonService.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/challenge/NetWork.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PropId.h"
#include "Classes/shell/ScreenLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/ScreenType.h"
#include "Classes/shop/SelectRoleAndPet.h"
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

// A call that a screen's own button (or its game's clock, or a reply) makes, made by the test on
// the screen on top when it is of the owner's class.
using Press = std::function<void(ScreenLayer& top)>;

template <typename Owner, typename Call> Press on(Call call) {
    return [call](ScreenLayer& top) {
        if (auto* owner = dynamic_cast<Owner*>(&top)) call(*owner);
    };
}

template <typename Owner> Press button(void (Owner::*handler)(Ref*)) {
    return on<Owner>([handler](Owner& owner) { (owner.*handler)(nullptr); });
}

/// How the player comes to a screen off the bot's road: the gate the run starts at (0: the main
/// screen), the profile that makes the screen come, and the presses that open it.
struct WayIn {
    int gate = 0;
    void (*profile)(Player& player) = nullptr;
    std::vector<Press> presses = {};
    /// Presses once the screen has been met, where the bot would not go on by itself.
    std::vector<Press> wayOn = {};
    /// The ranking service answers, so that the ranking list follows a run.
    bool ranking = false;
};

void challengeOpen(Player& player) {
    player.setChallengeIsOpen(true);
    player.appendPropNum(PropId::kIngots, 5000);
    player.savePropNum(PropId::kIngots);
}

void holdsABuddhaLight(Player& player) {
    player.appendPropNum(PropId::kBuddhaLight, 1);
    player.savePropNum(PropId::kBuddhaLight);
}

void hasAPetToChoose(Player& player) { player.setSelectPet(1); }

// The challenge road: the panel's challenge button, Play on the selection; the bot takes the shop and
// plays the game, whose clock runs out at once when the run's end is wanted.
std::vector<Press> challengeRoad(bool toTheRunsEnd = false) {
    std::vector<Press> road = {button(&MainAttachLayer::onMenuItemBattleClicked),
                               button(&SelectChallenge::onMenuItemPlayClicked)};
    if (toTheRunsEnd)
        road.push_back(on<ChallengeLayer>([](ChallengeLayer& game) {
            if (!game.isBlocked()) game.gameOver();
        }));
    return road;
}

// Either role card's about button: only the one in the middle answers.
Press aboutTheCentreRole() {
    return on<SelectRoleAndPet>([](SelectRoleAndPet& s) {
        for (auto about : {&SelectRoleAndPet::menuAbout1Callback, &SelectRoleAndPet::menuAbout2Callback,
                           &SelectRoleAndPet::menuAbout3Callback, &SelectRoleAndPet::menuAbout4Callback})
            (s.*about)(nullptr);
    });
}

const std::map<std::string, WayIn> kWaysIn = {
    {"setting.lyti", {.presses = {button(&MainAttachLayer::onMenuItemSetupClicked)}}},
    {"halp.lyti", {.presses = {button(&MainAttachLayer::onMenuItemHelpClicked)}}},
    {"petpark.lyti", {.presses = {button(&MainAttachLayer::onMenuItemMonsterClicked)}}},
    {"exit.lyti", {.presses = {button(&MainAttachLayer::onMenuItemExitClicked)}}},
    // No screen opens these two; they are asked for as their owners would ask.
    {"about.lyti", {.presses = {on<MainAttachLayer>([](MainAttachLayer& panel) {
                        ScreenNavigator::open(ScreenType::About, {.owner = &panel, .ownerType = ScreenType::Main});
                    })}}},
    {"SelectRoleAndProp.lyti", {.presses = {on<SimleLevelMenu>([](SimleLevelMenu&) {
                                    ScreenLayer::changeScreenThroughLoading(ScreenType::SelectRoleAndProp);
                                })}}},
    {"selectChallenge.lyti", {.profile = challengeOpen, .presses = challengeRoad()}},
    {"challenge1.lyti", {.profile = challengeOpen, .presses = challengeRoad()}},
    {"challengeCount.lyti", {.profile = challengeOpen, .presses = challengeRoad(true)}},
    // The settlement stands in for the list; the bot leaves it only in runs it started itself.
    {"challengeOver.lyti",
     {.profile = challengeOpen,
      .presses = challengeRoad(true),
      .wayOn = {button(&ChallengeCount::onMenuItemMenuClicked)},
      .ranking = true}},
    {"budd.lyti", {.profile = holdsABuddhaLight}},
    {"selectPet.lyti", {.profile = hasAPetToChoose}},
    {"roleInformation.lyti", {.presses = {aboutTheCentreRole()}}},
    {"roleSkill.lyti", {.gate = 1, .presses = {button(&GameControl::onMenuItemSkillClicked)}}},
    {"costLayer.lyti", {.gate = 1, .presses = {button(&GameControl::onMenuItemGemClicked)}}},
    {"gameAppend.lyti", {.gate = 1, .presses = {on<GameControl>([](GameControl& g) { g.payJewelSuccess(); })}}},
    // A won hidden gate gives its lottery once a day.
    {"draw.lyti", {.gate = 10}},
};

constexpr int kPressEvery = 20;

class StrandedScreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StrandedScreenTest, AMissingLayoutIsLoggedAndThePlayerGoesOn) {
    const std::string& hidden = GetParam();
    const auto found = kWaysIn.find(hidden);
    const WayIn way = found == kWaysIn.end() ? WayIn{} : found->second;
    AssetsWithout assets(hidden);
    TempDirectory serviceDir;
    std::unique_ptr<PythonService> service;
    if (way.ranking) {
        service = std::make_unique<PythonService>(std::vector<std::string>{
            PythonService::kRankingServer, "--port", "0", "--db", serviceDir.file("ranking.sqlite"), "--quiet"});
        ASSERT_TRUE(service->running()) << service->output();
        setenv("no_proxy", "127.0.0.1", 1);
        setenv(NetWork::kAddressVariable, service->address().c_str(), 1);
    }
    LogCapture log;
    BotRun run(29, way.gate, false, assets.root().string());
    run.setHashing(false);
    if (way.profile) way.profile(*Player::getInstance());
    const std::string met = "\"" + hidden + "\"";
    const ScreenLayer* screen = nullptr;
    int stopped = 0, inGame = 0;
    std::string stranded;
    for (int frame = 0; frame < kFrames && stranded.empty(); ++frame) {
        // Now and then the game goes to the background and back, as a phone call takes it.
        if (frame % kAwayEvery == kAwayEvery - 1) run.host().enterBackground();
        if (frame % kAwayEvery == kAwayFor) run.host().enterForeground();
        run.host().step(1);
        ScreenLayer* top = SceneReader::topScreen(Director::getInstance().getRunningScene());
        if (top && frame % kPressEvery == 0) {
            for (const Press& press : log.countErrors(met) == 0 ? way.presses : way.wayOn) press(*top);
        }
        const bool works = top && !top->isBlocked() && top->isVisible();
        stopped = works ? 0 : stopped + 1;
        inGame = top && top == screen && dynamic_cast<GameControl*>(top) ? inGame + 1 : 0;
        screen = top;
        if (stopped > kMostFramesStopped || inGame > kMostFramesInAGame)
            stranded = std::string(top ? top->className() : "no screen") + " at frame " + std::to_string(frame);
    }
    if (way.ranking) unsetenv(NetWork::kAddressVariable);
    EXPECT_GT(log.countErrors(met), 0) << "the player never came to the screen of \"" << hidden << "\"";
    EXPECT_EQ(stranded, "") << "stranded without \"" << hidden << "\"";
    // Off the road to a game, the player plays on.
    if (!kOnTheRoad.count(hidden)) {
        EXPECT_GE(run.bot().gamesStarted(), 2) << "no way on to a game without \"" << hidden << "\"";
    }
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, StrandedScreenTest, ::testing::ValuesIn(layouts()), caseName);

} // namespace
} // namespace qh
