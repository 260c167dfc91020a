/*
 * Passes the animation manager to the base class and stores owner and type together, replacing any
 * earlier pair.
 */
#include "Classes/challenge/ChallengeModeOver.h"

#include "engine/base/Log.h"

namespace qh {

ChallengeModeOver::~ChallengeModeOver() { Log::debug("ChallengeModeOver::~ChallengeModeOver"); }

void ChallengeModeOver::setAnimationManager(AnimationManager* manager, int type, ScreenLayer* owner) {
    keepAnimationManager(manager);
    forward_ = {owner, type};
}

} // namespace qh
