// The soak: the bot plays 200 games in a row on one profile, over every shipped
// level file, each game with a bot of a new seed and some sent to the
// background and back at a random frame. After each game the saved profile must
// hold: counts within their caps, at most one of each gem, and no gate's stars
// (nor their sum) lower than before.
#include <gtest/gtest.h>

#include "Classes/game/GameControl.h"

#include <array>
#include <filesystem>
#include <random>
#include <vector>

#include "bot/BotRun.h"
#include "Classes/bot/GateStart.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenLayer.h"

namespace qh {
namespace {

constexpr int kGames = 200;
constexpr int kMaxFramesPerGame = 60 * 200;

std::vector<int> shippedGates() {
    std::vector<int> gates;
    for (int gate = 1; gate <= Global::kMaxGateId; ++gate) {
        auto file = std::filesystem::path(QH_TEST_ASSET_ROOT) / "common" / "tmx" / (std::to_string(gate) + ".tmx");
        if (std::filesystem::exists(file)) gates.push_back(gate);
    }
    return gates;
}

struct Caps {
    int propId;
    int most;
};
// Saved counts are held to these; gems are held once at most.
constexpr std::array<Caps, 7> kCaps = {{{2, 99}, {3, 99}, {4, 99}, {7, 99999}, {8, 99999}, {9, 1}, {13, 1}}};

struct Stars {
    std::array<int, Global::kMaxGateId + 1> byGate{};
    int sum = 0;
};

Stars starsNow() {
    Stars s;
    for (int gate = 1; gate < Global::kMaxGateId; ++gate)
        s.byGate[gate] = Player::getInstance()->getGateLeverStatusByGateId(gate);
    s.sum = Player::getInstance()->getStarSum();
    return s;
}

void expectConsistent(int game, const Stars& before, const Stars& after) {
    DateManger* saved = DateManger::getInstance();
    for (int prop = 1; prop <= 13; ++prop) {
        int count = saved->getPlayerPropNum(prop);
        EXPECT_GE(count, 0) << "game " << game << " prop " << prop;
        int most = prop >= 9 ? 1 : -1;
        for (const Caps& c : kCaps) most = c.propId == prop ? c.most : most;
        if (most >= 0) { EXPECT_LE(count, most) << "game " << game << " prop " << prop; }
        if (prop >= 9) {
            EXPECT_EQ(count, Player::getInstance()->getPropNum(prop)) << "game " << game << " gem " << prop;
        }
    }
    for (int gate = 1; gate < Global::kMaxGateId; ++gate)
        EXPECT_GE(after.byGate[gate], before.byGate[gate]) << "game " << game << " gate " << gate;
    EXPECT_GE(after.sum, before.sum) << "game " << game;
}

TEST(SoakTest, TwoHundredGamesKeepTheProfileWhole) {
    std::vector<int> gates = shippedGates();
    ASSERT_FALSE(gates.empty());
    std::mt19937 random(20261226);
    BotRun run(random(), gates.front());
    run.setHashing(false);
    int finished = 0;
    int gemModeGames = 0;
    for (int game = 0; game < kGames; ++game) {
        if (game > 0) {
            run.newBot(random());
            ASSERT_TRUE(GateStart::start(gates[random() % gates.size()]));
        }
        Stars before = starsNow();
        // About one game in three goes to the background for a while at a frame of its own.
        int awayAt = random() % 3 == 0 ? run.host().frame() + 1 + int(random() % 3000) : -1;
        int awayFor = 1 + int(random() % 120);
        bool gemMode = false;
        const bool done = run.playUntilResults(1, kMaxFramesPerGame, [&](int frame) {
            if (frame == awayAt) run.host().enterBackground();
            if (frame == awayAt + awayFor) run.host().enterForeground();
            if (frame % 30 == 0 && !gemMode) {
                auto* game = dynamic_cast<GameControl*>(
                    run.host().findNode([](Node* n) { return dynamic_cast<GameControl*>(n) != nullptr; }));
                gemMode = game && game->getJewelSkillType() >= 0;
            }
        });
        gemModeGames += gemMode;
        ScreenLayer* top = SceneReader::topScreen(run.host().runningScene());
        EXPECT_TRUE(done) << "game " << game << " on gate " << Global::getInstance()->getSelectGateId() << " ended on "
                          << (top ? top->className() : "nothing");
        finished += done;
        if (awayAt > 0 && run.host().frame() < awayAt + awayFor) run.host().enterForeground();
        expectConsistent(game, before, starsNow());
        if (HasFailure()) break;
    }
    EXPECT_EQ(finished, kGames);
    // The checks above mean something only if the games were played: stars were won, and the five
    // gems of some games started their skill.
    EXPECT_GT(starsNow().sum, 0);
    EXPECT_GT(gemModeGames, 0);
    RecordProperty("gem_mode_games", gemModeGames);
    RecordProperty("frames", run.host().frame());
}

} // namespace
} // namespace qh
