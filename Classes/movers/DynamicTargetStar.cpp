#include "Classes/movers/DynamicTargetStar.h"

#include "engine/skeleton/Armature.h"

namespace qh {

namespace {
constexpr AnimalKind kKind{DynamicTargetStar::kId, "DynamicTargetStar", "flash/xingxing/skeleton.xml", "xingxing", "星星",
                           24, 24, 0, 5, 100, 4, 2, 33, AnimalKind::Path::Bouncer, 1, DynamicTarget::kStill,
                           AnimalKind::refuse({DynamicTarget::kMoving, DynamicTarget::kSkill}),
                           // still, moving, hooked, ended, drawn, dizzy
                           {0, AnimalKind::kKeep, 1, AnimalKind::kKeep, 0, 1}};
} // namespace

DynamicTargetStar* DynamicTargetStar::create(int type, double x, double y) {
    return makeAutoreleased<DynamicTargetStar>(type, x, y);
}

DynamicTargetStar::DynamicTargetStar(int type, double x, double y) : DynamicTargetAnimal(kKind, type, x, y) {
    setArmatureByTypeAndStatus(type);
    setStatus(status_, nullptr);
}

void DynamicTargetStar::enterStatus(int status, Hanger* hook) {
    DynamicTargetAnimal::enterStatus(status, hook);
    const Size size = figureSize();
    // A skeleton that shows nothing keeps the box the star has.
    if (size.width <= 0 || size.height <= 0) return;
    width_ = size.width;
    height_ = size.height;
}

Size DynamicTargetStar::figureSize() const {
    if (!armature_) return {};
    Rect extent;
    bool any = false;
    for (Node* bone : armature_->getChildren()) {
        if (!bone->isVisible()) continue;
        extent = any ? extent.unionWith(bone->getBoundingBox()) : bone->getBoundingBox();
        any = true;
    }
    return extent.size;
}

} // namespace qh
