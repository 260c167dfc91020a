#include "Classes/game/Explosive.h"

#include <algorithm>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/movers/DynamicTargetShell.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"

namespace qh {

Explosive::Explosive(Hanger* hook) : hanger_(hook) {
    setTexture(asset::picture<"gam/g_zhadan.png">());
    const Global* global = Global::getInstance();
    setPosition(static_cast<float>(global->getcentreX()), static_cast<float>(global->getcentreY()));
}

// The arrival is told on the first tick that begins with the bomb already on the catch.
bool Explosive::doAction(float dt) {
    const bool wasOnCatch = time_ >= kFlightTime;
    time_ += dt;
    Vec2 target;
    if (!catchPosition(target)) return true;
    const float g = std::max(0.0f, (kFlightTime - time_) / kFlightTime);
    const Global* global = Global::getInstance();
    const Vec2 pivot(static_cast<float>(global->getcentreX()), static_cast<float>(global->getcentreY()));
    setPosition(target.x + (pivot.x - target.x) * g, target.y + (pivot.y - target.y) * g);
    return wasOnCatch;
}

// The kind says what is held, but the catch itself may have gone since: only a live one is read.
bool Explosive::catchPosition(Vec2& at) const {
    if (!hanger_) return false;
    switch (hanger_->getGrabbedKind()) {
    case Hanger::kHoldsTarget:
        if (Target* target = hanger_->getGrabbedTarget()) {
            at = target->getPosition();
            return true;
        }
        return false;
    case Hanger::kHoldsDynamicTarget:
        if (auto* mover = dynamic_cast<DynamicTarget*>(hanger_->getGrabbedCatch())) {
            at = moverPosition(*mover);
            return true;
        }
        return false;
    default: return false;
    }
}

// A pearl has no figure of its own; it is seen, and hit, where its picture lies in the clam.
Vec2 Explosive::moverPosition(DynamicTarget& mover) {
    if (mover.getId() == kPearlId) {
        auto* pearl = dynamic_cast<DynamicTargetShell*>(&mover);
        Sprite* picture = pearl ? pearl->getShellSprite() : nullptr;
        return picture ? picture->getPosition() : mover.getPosition();
    }
    Node* figure = mover.getArmature();
    return figure ? figure->getPosition() : mover.getPosition();
}

} // namespace qh
