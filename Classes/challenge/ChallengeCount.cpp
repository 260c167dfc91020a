/*
 * Passes the animation manager to the base class and keeps only a weak reference to the settled
 * game.
 */
#include "Classes/challenge/ChallengeCount.h"

#include "Classes/game/GameControl.h"
#include "engine/base/Log.h"

namespace qh {

ChallengeCount::~ChallengeCount() { Log::debug("ChallengeCount::~ChallengeCount"); }

void ChallengeCount::setAnimationManager(AnimationManager* manager, GameControl* game) {
    keepAnimationManager(manager);
    game_ = game;
}

} // namespace qh
