#include "Classes/challenge/ChallengeLayer.h"

#include <new>

namespace qh {

ChallengeLayer* ChallengeLayer::create() {
    auto* layer = new (std::nothrow) ChallengeLayer();
    if (layer) layer->autorelease();
    return layer;
}

void ChallengeLayer::setChallengeLayer(int gateId, int roleId) {
    type_ = kChallengeGame;
    setGameControl(gateId, roleId);
}

void ChallengeLayer::setBackGround(bool blocked) { GameControl::setBackGround(blocked); }

bool ChallengeLayer::onKeyReleased(KeyCode) {
    GameControl::onMenuItemPauseClicked(nullptr);
    return true;
}

} // namespace qh
