// A game on the busiest test gate (tests/data/tmx/busy_gate.tmx, 60 static
// targets, served as gate 1 from a folder of its own before the game's assets),
// started on a headless host and past its count-down, for the game-level benchmarks.
#pragma once

#include <filesystem>

namespace qh {

class GameControl;
class HeadlessHost;

class BusyGame {
public:
    static constexpr const char* kGate = "tmx/busy_gate.tmx";
    static constexpr int kTargets = 60;

    BusyGame();
    ~BusyGame();
    /// Serves the gate as gate 1; false when the gate or the game's assets are missing.
    bool install();
    /// A game on the gate in a new running scene, past its count-down; null when it cannot be.
    static GameControl* start(HeadlessHost& host);

private:
    std::filesystem::path folder_;
};

} // namespace qh
