// The bot's challenge runs against the ranking service, started here on
// 127.0.0.1 with a temporary database: a run after the fifth story win, played
// through the selection, the shop and its games to the name entry, where the
// bot's own name goes in, and the list that shows its row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/bot/SceneReader.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/ChallengeModeOverCeil.h"
#include "Classes/challenge/ChallengeModeOverCeilLayer.h"
#include "Classes/challenge/NetWork.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "bot/BotRun.h"
#include "challenge/PythonService.h"
#include "engine/ui/TableView.h"
#include "support/TempDirectory.h"

namespace qh {
namespace {

// Five gates and a run of a few levels, with every overlay between them, fit well inside this.
constexpr int kMaxFrames = 60 * 60 * 40;

TEST(ChallengeRunTest, AfterTheFifthStoryWinTheBotPlaysARunAndTheListShowsItsName) {
    TempDirectory dir;
    PythonService service(
        {PythonService::kRankingServer, "--port", "0", "--db", dir.file("ranking.sqlite"), "--quiet"});
    ASSERT_TRUE(service.running()) << service.output();
    setenv("no_proxy", "127.0.0.1", 1);
    setenv(NetWork::kAddressVariable, service.address().c_str(), 1);

    BotRun run(21, 0);
    run.setHashing(false);
    Player* player = Player::getInstance();
    player->setChallengeIsOpen(true);
    player->appendPropNum(1, 5000);
    player->savePropNum(1);

    int storyWins = 0;
    int winsAtRunStart = -1;
    WeakRef<GameOverLayer> results;
    bool listedOwnName = false;
    const bool finished = run.playUntil(
        [&] {
            ScreenLayer* top = SceneReader::topScreen(run.host().runningScene());
            if (auto* r = dynamic_cast<GameOverLayer*>(top); r && r != results.get()) {
                results = r;
                if (r->getResult() == 1 && Global::getInstance()->getChallengeLevel() == 0) ++storyWins;
            }
            if (winsAtRunStart < 0 && run.bot().challenge().runsStarted() == 1) winsAtRunStart = storyWins;
            if (auto* list = dynamic_cast<ChallengeModeOver*>(top); list && list->getRankTable()) {
                for (TableViewCell* cell : list->getRankTable()->visibleCells()) {
                    ChallengeModeOverCeilLayer* row = static_cast<ChallengeModeOverCeil*>(cell)->getRow();
                    if (row->isOwnRowMarked() && row->getNameText() == run.bot().challenge().playerName())
                        listedOwnName = true;
                }
            }
            return run.bot().challenge().runsFinished() == 1;
        },
        kMaxFrames);
    unsetenv(NetWork::kAddressVariable);
    ASSERT_TRUE(finished) << "no finished run after " << run.host().frame() << " frames, " << storyWins
                          << " story wins";
    EXPECT_EQ(winsAtRunStart, ChallengeRoutine::kWinsPerRun);
    EXPECT_TRUE(listedOwnName) << "the list marks the row of " << run.bot().challenge().playerName();
    EXPECT_FALSE(player->getChallengeAppendName()) << "the service holds the bot's record now";
    EXPECT_EQ(player->getChallengeById().playerName, run.bot().challenge().playerName());
}

} // namespace
} // namespace qh
