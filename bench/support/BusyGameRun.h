// A headless host that draws nothing, running a game on the busy test gate (see BusyGame.h) for a
// game-level benchmark. Its end takes the engine's and the shell's state back to a fresh start, so
// that the next case in the binary begins as the first did.
#pragma once

#include <memory>
#include <string>

#include "Classes/game/GameControl.h"
#include "bench/support/BusyGame.h"
#include "engine/base/Ref.h"

namespace qh {

class HeadlessHost;

class BusyGameRun {
public:
    BusyGameRun();
    ~BusyGameRun();
    BusyGameRun(const BusyGameRun&) = delete;
    BusyGameRun& operator=(const BusyGameRun&) = delete;

    HeadlessHost& host() { return *host_; }
    /// The game with all the gate's targets standing; null when the gate or the game's assets are missing.
    GameControl* game() const { return game_.get(); }
    /// Puts a new game on the gate in place of this one, untimed; false when none could be started.
    bool restart();
    /// True once the game has ended or lost half its targets, so that it no longer stands for a busy one.
    bool wornOut() const;
    /// The line a case skips with when there is no game: the gate, and what the game was to show.
    static std::string missing(const std::string& what);

private:
    std::unique_ptr<HeadlessHost> host_;
    BusyGame level_;
    RefPtr<GameControl> game_;
};

} // namespace qh
