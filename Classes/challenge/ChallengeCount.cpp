#include "Classes/challenge/ChallengeCount.h"

#include <new>

#include "Classes/game/GameControl.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

ChallengeCount* ChallengeCount::create() {
    auto* layer = new (std::nothrow) ChallengeCount();
    if (layer) layer->autorelease();
    return layer;
}

ChallengeCount::~ChallengeCount() { Log::debug("ChallengeCount::~ChallengeCount"); }

bool ChallengeCount::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void ChallengeCount::setAnimationManager(AnimationManager* manager, GameControl* game) {
    animationManager_ = manager;
    game_ = game;
}

} // namespace qh
