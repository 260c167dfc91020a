#include "Classes/challenge/ChallengeLayer.h"

namespace qh {

void ChallengeLayer::setChallengeLayer(int gateId, int roleId) {
    setGameLayerType(kChallengeGame);
    setGameControl(gateId, roleId);
}

bool ChallengeLayer::setBackGround(bool blocked) { return GameControl::setBackGround(blocked); }

bool ChallengeLayer::onKeyReleased(KeyCode) {
    GameControl::onMenuItemPauseClicked(nullptr);
    return true;
}

} // namespace qh
