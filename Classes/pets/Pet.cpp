/*
 * Shows one pet and takes it from egg to young to grown. Player holds the lasting state, from
 * which initSelf restores the stage; doAction then watches for a birth and steps the running
 * effect. Hatching and growing share a pattern: doBorn or doGrow starts an effect, and when it
 * ends finishBorn or finishGrow changes the stage and doAction reports it once. addHeart is what
 * triggers the growth.
 */
#include "Classes/pets/Pet.h"

#include "Classes/pets/BornEffect.h"
#include "Classes/pets/GrowEffect.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"

namespace qh {

namespace {

constexpr int kNestZ = 0;
constexpr int kEffectZ = 3;
constexpr int kBadgeZ = 4;
constexpr int kHeartsZ = 1000;
constexpr float kYoungScale = 0.7f;
constexpr float kGrownScale = 0.9f;
const Vec2 kNestAt{0, 10};
const Vec2 kBadgeAt{-20, 75};
const Vec2 kBornAt{0, 70};
const Vec2 kHeartsAt{0, 60};

void playLifeSound() { SoundEffect::play(SoundEffect::kPetGrows); }

// Accepts an empty reference, so callers need not check whether an effect is running.
template <typename T> void removeEffect(RefPtr<T>& effect) {
    if (effect) effect->removeFromParentAndCleanup(true);
    effect = nullptr;
}

} // namespace

Pet::Pet() {
    nest_ = Sprite::create(asset::picture<"pets/pet_wo.png">());
    nest_->setPosition(kNestAt);
    addChild(nest_.get(), kNestZ);
    cheerMark_ = Sprite::create(asset::picture<"pets/pet_yishangzhen1.png">());
    cheerMark_->setPosition(kBadgeAt);
    cheerMark_->setVisible(false);
    addChild(cheerMark_.get(), kBadgeZ);
}

Pet::~Pet() = default;

void Pet::initSelf() {
    Player* player = Player::getInstance();
    if (player->getPetHaving(elementId_)) {
        // The grown stage is not stored by itself: it is derived from a heart count equal to the
        // full value.
        const bool full = player->getPetHeart(elementId_) == Global::getPetHeartFull(elementId_);
        setLifeStatus(full ? kGrown : kYoung);
        setTip();
    } else {
        setLifeStatus(kEgg);
    }
    setBeSelected(false);
    // Needs the stage set above, because only a grown pet gets its cheer mark back.
    if (lifeStatus_ == kGrown && player->getSelectPet() == elementId_) setIsCheer(true);
}

int Pet::doAction(float dt) {
    elapsed_ += dt;
    // While the growth effect runs, no birth is looked for.
    if (growEffect_) {
        if (growEffect_->doAction(dt)) {
            finishGrow();
            return kGrewUp;
        }
    } else if (elapsed_ > kHatchDelay && Player::getInstance()->getPetBorn(elementId_)) {
        doBorn();
    }
    // Also steps an effect that doBorn created just above, which thus gets its first dt in the
    // same tick.
    if (bornEffect_ && bornEffect_->doAction(dt)) {
        finishBorn();
        return kHatched;
    }
    return kNothing;
}

void Pet::doBorn() {
    bornEffect_ = BornEffect::create();
    bornEffect_->setPosition(kBornAt);
    addChild(bornEffect_.get(), kEffectZ);
    playLifeSound();
    Player* player = Player::getInstance();
    // Cleared at the start, not the end: doAction tests this flag each tick and would otherwise
    // begin a new effect every time. Ownership is recorded here too, so a pet set up again during
    // the effect comes back as young.
    player->setPetBorn(elementId_, false);
    player->setPetHaving(elementId_, true);
}

void Pet::finishBorn() {
    removeEffect(bornEffect_);
    Player::getInstance()->setPetBorn(elementId_, false);
    setLifeStatus(kYoung);
    setTip();
    exchangeAction();
}

bool Pet::addHeart(int count, int kind) {
    // Drops the previous burst first, so that quick repeated gifts do not pile up particle nodes.
    removeEffect(heartEffect_);
    heartEffect_ = ParticleSystem::create(kind == 0 ? asset::particle<"particle/yinfu/yinfu.plist">()
                                                    : asset::particle<"particle/jiaaixin/jiaaixin.plist">());
    heartEffect_->setPosition(kHeartsAt);
    addChild(heartEffect_.get(), kHeartsZ);
    Player* player = Player::getInstance();
    player->appendPetHeart(elementId_, count);
    // True means that the growth has started, not finished; the stage changes later, when doAction
    // returns kGrewUp.
    if (player->getPetHeart(elementId_) != Global::getPetHeartFull(elementId_)) return false;
    doGrow();
    return true;
}

void Pet::doGrow() {
    growEffect_ = GrowEffect::create();
    addChild(growEffect_.get(), kEffectZ);
    playLifeSound();
    // Hidden only for the length of the effect; finishGrow shows it again through setTip.
    if (tip_) tip_->setVisible(false);
}

void Pet::finishGrow() {
    removeEffect(growEffect_);
    setLifeStatus(kGrown);
    setTip();
    exchangeAction();
}

void Pet::setLifeStatus(PetLifeStatus status) {
    lifeStatus_ = status;
    const bool egg = status == kEgg;
    if (egg_) egg_->setVisible(egg);
    // The stage is recorded even when there is no armature to show it on.
    if (!armature_) return;
    armature_->setVisible(!egg);
    if (!egg) armature_->setScale(status == kYoung ? kYoungScale : kGrownScale);
}

void Pet::setTip() {
    if (tip_) tip_->setVisible(true);
}

void Pet::setBeSelected(bool selected) {
    // An unchanged selection returns here, so exchangeAction does not run again.
    if (selected == beSelected_) return;
    beSelected_ = selected;
    exchangeAction();
}

void Pet::setIsCheer(bool cheer) {
    // Compared before the mark changes, as getIsCheer reads that mark. Switching off a pet that is
    // not cheering therefore leaves the player's choice of another pet alone instead of
    // overwriting it with -1.
    if (cheer != getIsCheer()) Player::getInstance()->setSelectPet(cheer ? elementId_ : -1);
    cheerMark_->setVisible(cheer);
}

// The mark's visibility is the pet's only record of cheering, so hiding it for any other reason
// would change the answer.
bool Pet::getIsCheer() const { return cheerMark_->isVisible(); }

} // namespace qh
