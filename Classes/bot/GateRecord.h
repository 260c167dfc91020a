// The bot's account of the story gates it plays: for each game, the gate, the
// coin target and clock it opened with, which try on the gate it is, the
// coins it made and whether it was won, logged as one line when the results show, so that a long
// run tells which gates a player takes many tries over. The results of a gate
// it keeps for the rest of the run (the shop visit asks how often it lost).
// Depends on the game module's controller and results screen.
#pragma once

#include <map>

#include "engine/base/Ref.h"

namespace qh {

class GameControl;
class GameOverLayer;

class GateRecord {
public:
    /// A game of the story starts (challenge and tutorial games are not counted).
    void gameStarted(GameControl& game);
    /// The results screen of the game last started is on top at the bot's frame; true once its
    /// outcome is known and logged (the board shows it a little after it opens).
    bool resultsShown(const GameOverLayer& results, long frame);
    /// Counts a game played on the gate, won or lost.
    void count(int gateId, bool won);
    /// Games lost on the gate so far in this run.
    int lostOn(int gateId) const;

private:
    struct Tries {
        int played = 0;
        int lost = 0;
    };
    std::map<int, Tries> gates_;
    WeakRef<GameControl> game_;
    int gate_ = 0;
    int target_ = 0;
    int clock_ = 0;
};

} // namespace qh
