#include "Classes/challenge/ChallengeModeOver.h"

#include <new>

#include "Classes/game/GameControl.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

ChallengeModeOver* ChallengeModeOver::create() {
    auto* layer = new (std::nothrow) ChallengeModeOver();
    if (layer) layer->autorelease();
    return layer;
}

ChallengeModeOver::~ChallengeModeOver() { Log::debug("ChallengeModeOver::~ChallengeModeOver"); }

bool ChallengeModeOver::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void ChallengeModeOver::setAnimationManager(AnimationManager* manager, int type, Layer* owner) {
    animationManager_ = manager;
    ownerType_ = type;
    owner_ = owner;
}

} // namespace qh
