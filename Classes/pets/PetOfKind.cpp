/*
 * Draws a pet from its row of the kinds' table. initSelf builds skeleton and egg before the base
 * class applies the stage; after that exchangeAction reads stage and selection to choose the hop
 * or the movement, and refreshes the hit size that the park tests touches against.
 */
#include "Classes/pets/PetOfKind.h"

#include "engine/actions/JumpTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Assert.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"

namespace qh {

namespace {

constexpr int kFigureZ = 2;
constexpr int kTipZ = 5;
// Beside the head, below the care row that opens over the selected pet.
const Vec2 kTipAt{80, 45};

const PetKind& rowOf(int elementId) {
    const PetKind* kind = PetKind::ofElement(elementId);
    QH_ASSERT(kind != nullptr, "no pet kind for element");
    // kind_ is a reference, so some row has to be bound even for an unknown element; row 1 serves
    // when the assertion does not stop the run.
    return kind ? *kind : *PetKind::ofElement(1);
}

} // namespace

PetOfKind::PetOfKind(int elementId) : kind_(rowOf(elementId)) {}

void PetOfKind::initSelf() {
    const std::string file = kind_.skeletonFile();
    ArmatureDataManager::shared().addArmatureFile(file);
    armature_ = Armature::create(file, kind_.skeleton);
    addChild(armature_.get(), kFigureZ);
    egg_ = Sprite::create(kind_.egg);
    addChild(egg_.get(), kFigureZ);
    elementId_ = kind_.elementId;
    // The base step comes last, because setLifeStatus uses armature_ without a null check.
    Pet::initSelf();
}

void PetOfKind::setLifeStatus(PetLifeStatus status) {
    Pet::setLifeStatus(status);
    if (status == kYoung) armature_->setPosition(kind_.youngAt);
    if (status == kGrown) armature_->setPosition(kind_.grownAt);
}

void PetOfKind::setTip() {
    const char* picture = lifeStatus_ == kYoung ? kind_.youngTip : kind_.grownTip;
    if (tip_) {
        tip_->setTexture(picture);
    } else {
        tip_ = Sprite::create(picture);
        tip_->setPosition(kTipAt);
        addChild(tip_.get(), kTipZ);
    }
    Pet::setTip();
}

void PetOfKind::exchangeAction() {
    if (lifeStatus_ == kEgg) {
        const Size size = egg_->getContentSize();
        width_ = size.width;
        height_ = size.height;
        // hopEgg scales the jump by height_, so the size is stored first: an egg 80 high hops 20.
        hopEgg(beSelected_);
        return;
    }
    playStage();
}

void PetOfKind::playStage() {
    armature_->getAnimation()->play(lifeStatus_ == kYoung ? kind_.youngMovement : kind_.grownMovement, 0, 1);
    if (tip_) tip_->setVisible(beSelected_);
    const Size size = skeletonSize();
    width_ = size.width;
    height_ = size.height;
}

void PetOfKind::hopEgg(bool hop) {
    if (hop) {
        egg_->runAction(
            RepeatForever::create(JumpTo::create(kHopSeconds, egg_->getPosition(), height_ * kHopShare, 1)));
        return;
    }
    // The hop may be cut off in mid-air, so the egg is put back on its resting place.
    egg_->stopAllActions();
    egg_->setPosition(0, 0);
}

Size PetOfKind::skeletonSize() const {
    bool any = false;
    Rect box;
    for (Node* bone : armature_->getChildren()) {
        if (!bone->isVisible()) continue;
        const Rect part = bone->getBoundingBox();
        // The first shown part replaces the empty box instead of joining it; a lone part from x 10
        // to 40 would otherwise measure 40 wide, not 30.
        box = any ? box.unionWith(part) : part;
        any = true;
    }
    return box.size;
}

} // namespace qh
