// The golden determinism check: the game replays a recorded input script on the
// headless host, and its tree hashes at fixed frames must equal the committed ones.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/TestData.h"
#include "engine/base/Clock.h"
#include "hosts/common/InputScript.h"
#include "hosts/headless/HeadlessHost.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/shell/GameState.h"

namespace qh {
namespace {

// kHeader repeats the seed, date and frame count as text, so changing one of these constants means
// changing that text too.
constexpr uint32_t kSeed = 20260105;
constexpr int kFrames = 480;
// Over 480 frames the checkpoints fall on 1, 30, 60 and so on up to 480, which makes 17.
constexpr int kCheckEvery = 30;    // and frame 1
const LocalDate kToday{126, 0, 5}; // 5 January 2026

struct Checkpoint {
    int frame;
    uint64_t tree;  // the tree at this frame
    uint64_t trail; // every frame's tree up to this one, so a change that heals still shows
    bool operator==(const Checkpoint&) const = default;
};

const char* const kHeader =
    "# Golden tree hashes of the scripted headless run (tests/hosts/GoldenRunTest.cpp):\n"
    "# the game on the headless host with seed 20260105, English, 5 January 2026, a\n"
    "# fresh store and the input of headless_run.input, for 480 frames of 1/60 s.\n"
    "# Each line: frame, tree hash at that frame, hash of every frame's tree up to it.\n"
    "#\n"
    "# Any change to timing or order (frame steps, schedules, actions, dispatch, what a\n"
    "# screen builds and when) changes them. When such a change is intended, rewrite\n"
    "# this file and commit it with the change:\n"
    "#   QH_UPDATE_GOLDEN=1 build/dev/tests/hosts/hosts_tests --gtest_filter='GoldenRunTest.*'\n";

std::string goldenPath() { return testDataDir() + "/golden/headless_run.txt"; }

// Plays the game from a reset state and returns its checkpoints. Game state and clock outlive the
// host, so both are set before it is built and put back after it is gone; otherwise this run and
// other tests in the process could affect each other.
std::vector<Checkpoint> runTheGame() {
    // The process id keeps test processes that run at the same time out of one another's store.
    // The folder is removed at the end, so no saved profile carries over.
    auto dir = std::filesystem::temp_directory_path() / ("qh-golden-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<Checkpoint> out;
    resetGameState();
    Clock::install(std::make_unique<FixedClock>(0, kToday));
    {
        // The host lives only in this block, so it is destroyed before the state is reset, the
        // clock replaced and the folder holding its store deleted.
        HeadlessOptions options;
        options.config.seed = kSeed;
        options.config.language = Language::English;
        options.config.assetRoot = QH_TEST_ASSET_ROOT;
        options.config.storePath = (dir / "profile.sqlite").string();
        options.draw = false;
        HeadlessHost host(options);
        auto script = InputScript::load(testDataDir() + "/golden/headless_run.input");
        // A script that fails to load fails the test without leaving the function, so the clean-up
        // below still runs.
        EXPECT_TRUE(script.has_value());
        if (script) host.play(*script);
        EXPECT_TRUE(host.launch(std::make_unique<QuarryhookApplication>()));
        uint64_t trail = 1469598103934665603ull;
        // The observer holds trail, out and host by reference, so the frames must be stepped
        // inside this block.
        host.setFrameObserver([&](int frame) {
            uint64_t tree = host.treeHash();
            // Multiplying after each xor makes the trail depend on the order of the trees as well
            // as their values. The product wraps modulo 2^64, which is well defined for unsigned
            // integers. The current frame is folded in before its checkpoint is stored.
            trail = (trail ^ tree) * 1099511628211ull;
            if (frame == 1 || frame % kCheckEvery == 0) out.push_back({frame, tree, trail});
        });
        host.step(kFrames);
    }
    resetGameState();
    Clock::install(nullptr);
    std::filesystem::remove_all(dir);
    return out;
}

std::vector<Checkpoint> readGolden(const std::string& path) {
    std::vector<Checkpoint> golden;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Checkpoint c{};
        // Both hashes are read as hexadecimal, matching format(). A line that yields fewer than
        // three values fails the test but does not stop the reading.
        if (std::sscanf(line.c_str(), "%d %" SCNx64 " %" SCNx64, &c.frame, &c.tree, &c.trail) == 3) golden.push_back(c);
        else ADD_FAILURE() << path << ": unreadable line \"" << line << "\"";
    }
    return golden;
}

std::string format(const Checkpoint& c) {
    char buf[64];
    // Zero padding gives each hash 16 digits. The longest line needs 46 bytes with its terminator,
    // so 64 is enough.
    std::snprintf(buf, sizeof buf, "%d %016" PRIx64 " %016" PRIx64, c.frame, c.tree, c.trail);
    return buf;
}

void writeGolden(const std::string& path, const std::vector<Checkpoint>& run) {
    std::ofstream out(path, std::ios::binary);
    out << kHeader;
    for (const Checkpoint& c : run) out << format(c) << '\n';
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

TEST(GoldenRunTest, TheScriptedRunGivesTheCommittedTreeHashes) {
    std::vector<Checkpoint> run = runTheGame();
    ASSERT_EQ(run.size(), static_cast<size_t>(kFrames / kCheckEvery + 1));
    const char* update = std::getenv("QH_UPDATE_GOLDEN");
    // Only a value that starts with 1 rewrites the file; unset, empty or 0 compares as usual.
    if (update && *update == '1') {
        writeGolden(goldenPath(), run);
        GTEST_SKIP() << "rewrote " << goldenPath() << "; review and commit it";
    }
    std::vector<Checkpoint> golden = readGolden(goldenPath());
    // Equal sizes are required first because the loop below indexes both lists with the same i.
    ASSERT_EQ(golden.size(), run.size()) << goldenPath() << " does not match the run's checkpoints";
    for (size_t i = 0; i < run.size(); ++i) {
        if (run[i] == golden[i]) continue;
        std::ostringstream now;
        for (const Checkpoint& c : run) now << "  " << format(c) << '\n';
        FAIL() << "the headless run first differs at frame " << run[i].frame << ": got \"" << format(run[i])
               << "\", golden \"" << format(golden[i]) << "\" (" << goldenPath() << ").\n"
               << "If the change in timing or order is intended, regenerate the file with\n"
               << "  QH_UPDATE_GOLDEN=1 build/dev/tests/hosts/hosts_tests --gtest_filter='GoldenRunTest.*'\n"
               << "and commit it. This run gave:\n"
               << now.str();
    }
}

} // namespace
} // namespace qh
