#include "Classes/bot/GateRecord.h"

#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "engine/base/Log.h"

namespace qh {

void GateRecord::gameStarted(GameControl& game) {
    game_ = &game;
    gate_ = game.getGameLayerType() == GameControl::kNormalGame ? game.getGateId() : 0;
    target_ = game.getLeastCoin();
    clock_ = game.getLeaveTime();
}

bool GateRecord::resultsShown(const GameOverLayer& results, long frame) {
    if (gate_ <= 0 || results.getResult() < 0) return false;
    const bool won = results.getResult() == 1;
    count(gate_, won);
    const Tries& tries = gates_[gate_];
    const int coins = game_ ? game_.get()->getCoinNum() : -1;
    Log::debug("PlayerBot: gate %d target %d clock %d try %d %s at frame %ld with %d coins", gate_, target_, clock_,
               tries.played, won ? "won" : "lost", frame, coins);
    gate_ = 0;
    return true;
}

void GateRecord::count(int gateId, bool won) {
    Tries& tries = gates_[gateId];
    ++tries.played;
    if (!won) ++tries.lost;
}

int GateRecord::lostOn(int gateId) const {
    auto it = gates_.find(gateId);
    return it == gates_.end() ? 0 : it->second.lost;
}

} // namespace qh
