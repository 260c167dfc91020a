#include "Classes/game/GameSettlement.h"

#include "Classes/game/GameControl.h"

namespace qh {

GameSettlement::GameSettlement(GameControl& game) : game_(game) {}

void GameSettlement::gameOver() {
    if (settled_) return;
    settled_ = true;
}

void GameSettlement::finishDraw() {}

int GameSettlement::getStarNumByCoinAndGate(int, int) { return 0; }

int GameSettlement::getIngotByCoin(int) const { return 0; }

bool GameSettlement::checkHideGateOpen(int) { return false; }

bool GameSettlement::isNewRoleOpenByRoleId(int) { return false; }

} // namespace qh
