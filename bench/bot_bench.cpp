// The bot playing the real game headless, drawing off, on the shipped level files, on a
// profile past the tutorial game (still a stand-in that never ends; the story episodes are
// tapped through):
// - bot_whole_game: one whole game of gate 1, from its start to the results screen,
//   against real time: "realtime_factor" is the game's seconds per real second (the
//   launch before it is not timed);
// - soak_memory/N: N games in a row on one profile, each gate drawn from the shipped
//   ones and each game with a bot of a new seed; the resident memory after the first,
//   the middle and the last game, and the process's peak, in kB (it must not grow from game
//   to game). The /5 case is there so the quick run of every benchmark stays quick;
// - road_map_0: from launch the bot walks main screen, world map, gate list, shop,
//   game, results and on to the next open gate, until every normal gate of map 0
//   (gates 1..9 of GateIds 1..18) has stars or an hour of game time has passed;
//   against real time, "realtime_factor" as above, with the games played and the gates won.
// A case that cannot run fails the program (see bench/support/BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Classes/bot/GateStart.h"
#include "Classes/bot/PlayerBot.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/shell/ScreenLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/shell/ShellState.h"
#include "bench/support/BenchAssets.h"
#include "engine/base/Log.h"
#include "engine/audio/SilentAudio.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr int kGate = 1;
// A gate's clock, its opening overlays and the end fit well inside this.
constexpr int kMaxFramesPerGame = 60 * 200;
constexpr int kNormalGatesOfAMap = 9;
constexpr int kRoadFrames = 60 * 3600;

std::vector<int> shippedGates() {
    std::vector<int> gates;
    for (int gate = 1; gate <= Global::kMaxGateId; ++gate) {
        if (std::filesystem::exists(BenchAssets::root() + "/common/tmx/" + std::to_string(gate) + ".tmx"))
            gates.push_back(gate);
    }
    return gates;
}

// The launched game on the headless host with a bot at its input; none when it cannot launch.
class BotHost {
public:
    explicit BotHost(uint32_t seed) {
        ShellState::reset();
        HeadlessOptions options;
        options.config.seed = seed;
        options.config.assetRoot = BenchAssets::root();
        options.draw = false;
        host_ = std::make_unique<HeadlessHost>(options);
        host_->setFrameStarter([this](int) {
            if (bot_) bot_->beforeFrame();
        });
        launched_ = host_->launch(std::make_unique<QuarryhookApplication>());
        if (launched_) GateStart::passStandIns();
    }
    ~BotHost() {
        host_.reset();
        ShellState::reset();
    }
    bool launched() const { return launched_; }

    /// A bot of the seed plays the gate to its results screen; the frames it took, or none.
    std::optional<int> play(int gate, uint32_t seed) {
        // The silent backend keeps every call for tests to read; that record is the host's, not
        // the game's, and would grow from game to game.
        host_->audio().clearCalls();
        bot_ = std::make_unique<PlayerBot>(seed);
        if (!GateStart::start(gate)) return std::nullopt;
        return stepUntil([this] { return bot_->resultsReached() > 0; }, kMaxFramesPerGame);
    }
    /// A bot of the seed plays from where the game stands until `done`; the frames it took, or none.
    std::optional<int> walk(uint32_t seed, const std::function<bool()>& done, int maxFrames) {
        bot_ = std::make_unique<PlayerBot>(seed);
        return stepUntil(done, maxFrames);
    }
    const PlayerBot& bot() const { return *bot_; }
    std::string topScreen() const {
        ScreenLayer* top = SceneReader::topScreen(host_->runningScene());
        return top ? top->className() : "nothing";
    }

private:
    std::optional<int> stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int frames = 1; frames <= maxFrames; ++frames) {
            host_->step(1);
            if (done()) return frames;
        }
        return std::nullopt;
    }

    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<PlayerBot> bot_;
    bool launched_ = false;
};

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void wholeGame(benchmark::State& state) {
    const std::string level = "common/tmx/" + std::to_string(kGate) + ".tmx";
    if (!BenchAssets::read(level)) return state.SkipWithError(BenchAssets::missing(level).c_str());
    Log::setEcho(false);
    long frames = 0;
    double seconds = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        std::optional<int> played;
        BotHost host(seed);
        if (host.launched()) {
            auto start = std::chrono::steady_clock::now();
            played = host.play(kGate, seed);
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(s);
            seconds += s;
        }
        ++seed;
        if (!played) {
            Log::setEcho(true);
            return state.SkipWithError("the bot did not reach the results screen of gate 1");
        }
        frames += *played;
    }
    Log::setEcho(true);
    state.counters["frames_per_game"] = double(frames) / double(state.iterations());
    state.counters["realtime_factor"] = (double(frames) / 60.0) / seconds;
}

void soakMemory(benchmark::State& state) {
    std::vector<int> gates = shippedGates();
    if (gates.empty()) return state.SkipWithError(BenchAssets::missing("common/tmx/<gate>.tmx").c_str());
    const int games = static_cast<int>(state.range(0));
    Log::setEcho(false);
    long first = 0, middle = 0, last = 0;
    for (auto _ : state) {
        std::mt19937 random(20261226);
        BotHost host(random());
        if (!host.launched()) break;
        for (int game = 0; game < games; ++game) {
            const int gate = gates[random() % gates.size()];
            if (!host.play(gate, random())) {
                Log::setEcho(true);
                const std::string why = "soak game " + std::to_string(game + 1) + " on gate " + std::to_string(gate) +
                                        " did not reach its results screen; on top: " + host.topScreen();
                return state.SkipWithError(why.c_str());
            }
            if (game == 0) first = residentKb();
            if (game == games / 2) middle = residentKb();
            last = residentKb();
        }
    }
    Log::setEcho(true);
    if (first == 0) return state.SkipWithError("the game did not launch");
    state.counters["rss_first_game_kb"] = double(first);
    state.counters["rss_middle_game_kb"] = double(middle);
    state.counters["rss_last_game_kb"] = double(last);
    state.counters["peak_kb"] = double(peakKb());
}

int gatesWonOfMap0() {
    int won = 0;
    for (int gate = 1; gate <= kNormalGatesOfAMap; ++gate)
        won += Player::getInstance()->getGateLeverStatusByGateId(gate) > 0;
    return won;
}

void roadMap0(benchmark::State& state) {
    Log::setEcho(false);
    double seconds = 0;
    long frames = 0;
    int games = 0, won = 0;
    for (auto _ : state) {
        BotHost host(1);
        if (!host.launched()) break;
        auto start = std::chrono::steady_clock::now();
        auto played = host.walk(
            1, [] { return gatesWonOfMap0() == kNormalGatesOfAMap; }, kRoadFrames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += played.value_or(kRoadFrames);
        games += host.bot().gamesStarted();
        won = gatesWonOfMap0();
    }
    Log::setEcho(true);
    if (games == 0) return state.SkipWithError("the bot started no game from launch");
    state.SetIterationTime(seconds / double(state.iterations()));
    state.counters["games"] = double(games) / double(state.iterations());
    state.counters["gates_won"] = won;
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["realtime_factor"] = (double(frames) / 60.0) / seconds;
}

} // namespace

BENCHMARK(roadMap0)->Name("road_map_0")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(wholeGame)->Name("bot_whole_game")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(soakMemory)->Name("soak_memory")->Arg(5)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);
