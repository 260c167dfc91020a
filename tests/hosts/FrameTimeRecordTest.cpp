#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "hosts/common/FrameTimeRecord.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/HeadlessHost.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/shell/ShellState.h"
#include "support/TempDirectory.h"

namespace qh {
namespace {

struct Line {
    int frame = 0;
    double update = -1;
    double draw = -1;
};

// The record's lines after its header; a line that does not read as three numbers fails the test.
std::vector<Line> readRecord(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, FrameTimeRecord::kHeader);
    std::vector<Line> lines;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        Line line;
        fields >> line.frame >> line.update >> line.draw;
        EXPECT_TRUE(fields && fields.eof()) << text;
        lines.push_back(line);
    }
    return lines;
}

void runHeadless(const std::string& path, int frames, bool draw) {
    HeadlessOptions options;
    options.frameTimesPath = path;
    options.draw = draw;
    HeadlessHost host(options);
    ASSERT_TRUE(host.launch(std::make_unique<QuarryhookApplication>()));
    host.step(frames - 1);
    host.step(1);
}

void runDesktop(const std::string& path, int frames, bool) {
    DesktopOptions options;
    options.frames = frames;
    options.frameTimesPath = path;
    DesktopHost host(options);
    ASSERT_TRUE(host.open());
    EXPECT_EQ(host.run(std::make_unique<QuarryhookApplication>()), 0);
}

// Each host writes one line per frame run, numbered from 1, with the time the frames took; a
// frame that is drawn shows its drawing time, one that is not shows none.
TEST(FrameTimeRecordTest, EachHostWritesOneLinePerFrame) {
    struct Case {
        const char* host;
        std::function<void(const std::string&, int, bool)> run;
        bool draw;
    } cases[] = {
        {"headless drawing", runHeadless, true},
        {"headless not drawing", runHeadless, false},
        {"desktop", runDesktop, true},
    };
    for (const Case& c : cases) {
        ShellState::reset();
        TempDirectory dir;
        const std::string path = dir.file("times.txt");
        constexpr int kFrames = 6;
        c.run(path, kFrames, c.draw);
        std::vector<Line> lines = readRecord(path);
        ASSERT_EQ(lines.size(), size_t(kFrames)) << c.host;
        double update = 0;
        for (int i = 0; i < kFrames; ++i) {
            EXPECT_EQ(lines[i].frame, i + 1) << c.host;
            EXPECT_GE(lines[i].update, 0) << c.host << " frame " << i + 1;
            update += lines[i].update;
            EXPECT_EQ(lines[i].draw > 0, c.draw) << c.host << " frame " << i + 1;
        }
        EXPECT_GT(update, 0) << c.host; // an idle frame may take under a microsecond, not all of them
    }
    ShellState::reset();
}

TEST(FrameTimeRecordTest, AnUnwritablePathIsLoggedAndTheRunGoesOn) {
    ShellState::reset();
    LogCapture logs;
    runHeadless("/nonexistent-folder/times.txt", 3, false);
    EXPECT_EQ(logs.countErrors("frame times: cannot write \"/nonexistent-folder/times.txt\""), 1);
    ShellState::reset();
}

} // namespace
} // namespace qh
