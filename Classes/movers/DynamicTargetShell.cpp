/*
 * Builds the pearl as a catch whose figure is a plain picture instead of a skeleton. The
 * constructor shifts the clam's corner to the pearl's centre, then creates the picture, which
 * supplies the collision size and stays hidden until kHooked. figure and place let the animal
 * template handle that picture, with the node kept at the same point.
 */
#include "Classes/movers/DynamicTargetShell.h"

#include "Classes/shell/SoundEffect.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
// No file or armature is named, and width and height are 0 because the picture's size replaces
// them in setArmatureByTypeAndStatus.
constexpr AnimalKind kKind{
    .id = DynamicTargetShell::kId,
    .className = "DynamicTargetShell",
    .file = nullptr,
    .armature = nullptr,
    .name = "珍珠",
    .width = 0,
    .height = 0,
    .moveSpeed = 0,
    .hangOffset = 5,
    .coins = 600,
    .speed = 4,
    .speedType = 2,
    .hookedSound = SoundEffect::kNone,
    .path = AnimalKind::Path::Bouncer,
    .endTicks = 1,
    .startStatus = DynamicTarget::kStill,
    .refused = AnimalKind::refuse(
        {DynamicTarget::kMoving, DynamicTarget::kDizzy, DynamicTarget::kSkill, DynamicTarget::kOnCloud}),
    .animations = kNoAnimations,
};
// From the clam's corner to the pearl's centre.
constexpr double kOffsetX = 25;
constexpr double kOffsetY = 33;
} // namespace

DynamicTargetShell* DynamicTargetShell::create(double x, double y) {
    return makeAutoreleased<DynamicTargetShell>(x, y);
}

DynamicTargetShell::DynamicTargetShell(double x, double y) : DynamicTargetAnimal(kKind, DynamicTarget::kPlain, x, y) {
    // Set before the picture is created, since setArmatureByTypeAndStatus places it at currX_,
    // currY_. A clam at (100, 200) gets its pearl at (125, 233).
    currX_ = x + kOffsetX;
    currY_ = y + kOffsetY;
    setArmatureByTypeAndStatus(DynamicTarget::kPlain);
    setStatus(status_, nullptr);
}

DynamicTargetShell::~DynamicTargetShell() = default;

void DynamicTargetShell::setArmatureByTypeAndStatus(int type) {
    DynamicTargetAnimal::setArmatureByTypeAndStatus(type);
    shellSprite_ = Sprite::create(kPicture);
    shellSprite_->setScale(kArmatureScale);
    width_ = shellSprite_->getContentSize().width;
    height_ = shellSprite_->getContentSize().height;
    shellSprite_->setVisible(false);
    // Comes last, when the picture exists and figure no longer returns null.
    place(currX_, currY_);
}

void DynamicTargetShell::enterStatus(int status, Hanger* hook) {
    DynamicTargetAnimal::enterStatus(status, hook);
    // Nothing in this class hides the picture again; the clam does that while it holds the pearl.
    if (status == kHooked) shellSprite_->setVisible(true);
}

Node* DynamicTargetShell::figure() { return shellSprite_.get(); }

void DynamicTargetShell::place(double x, double y) {
    DynamicTargetAnimal::place(x, y);
    setPosition(static_cast<float>(x), static_cast<float>(y));
}

} // namespace qh
