/*
 * Provides a still catch whose collision box is measured from the skeleton instead of staying at
 * the 24 by 24 of its kind. Each entered status first runs the template's step, then figureSize
 * joins the boxes of the visible bones and enterStatus stores the result in width_ and height_.
 */
#include "Classes/movers/DynamicTargetStar.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/skeleton/Armature.h"

namespace qh {

namespace {
constexpr AnimalKind kKind{
    .id = DynamicTargetStar::kId,
    .className = "DynamicTargetStar",
    .file = asset::skeleton<"flash/xingxing/skeleton.xml">(),
    .armature = "xingxing",
    .name = "星星",
    .width = 24,
    .height = 24,
    .moveSpeed = 0,
    .hangOffset = 5,
    .coins = 100,
    .speed = 4,
    .speedType = 2,
    .hookedSound = SoundEffect::kStarHooked,
    .path = AnimalKind::Path::Bouncer,
    .endTicks = 1,
    .startStatus = DynamicTarget::kStill,
    .refused = AnimalKind::refuse({DynamicTarget::kMoving, DynamicTarget::kSkill}),
    .animations =
        {.still = 0, .moving = AnimalKind::kKeep, .hooked = 1, .ended = AnimalKind::kKeep, .drawn = 0, .dizzy = 1},
};
} // namespace

DynamicTargetStar* DynamicTargetStar::create(int type, double x, double y) {
    return makeAutoreleased<DynamicTargetStar>(type, x, y);
}

DynamicTargetStar::DynamicTargetStar(int type, double x, double y) : DynamicTargetAnimal(kKind, type, x, y) {
    setArmatureByTypeAndStatus(type);
    // Called after the armature is set up, so that the first status has bones to measure.
    setStatus(status_, nullptr);
}

void DynamicTargetStar::enterStatus(int status, Hanger* hook) {
    // Has to run before the measuring, so that the box fits the animation of the new status and
    // not the previous one.
    DynamicTargetAnimal::enterStatus(status, hook);
    const Size size = figureSize();
    // A skeleton that shows nothing keeps the box the star has.
    if (size.width <= 0 || size.height <= 0) return;
    width_ = size.width;
    height_ = size.height;
}

Size DynamicTargetStar::figureSize() const {
    // The zero size returned without an armature makes enterStatus keep the present box.
    if (!armature_) return {};
    Rect extent;
    bool any = false;
    for (Node* bone : armature_->getChildren()) {
        if (!bone->isVisible()) continue;
        // The first visible bone sets the extent by itself, so the default Rect takes no part in
        // it. Bones spanning x 10 to 20 and x 15 to 30 give a width of 20.
        extent = any ? extent.unionWith(bone->getBoundingBox()) : bone->getBoundingBox();
        any = true;
    }
    return extent.size;
}

} // namespace qh
