/*
 * Moves a particle spark in a straight line from Global's centre point to a gem's fixed slot, with
 * the caller stepping it through doAction() until that returns true.
 */
#include "Classes/game/JewelAttachEffect.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "engine/particles/ParticleSystem.h"

namespace qh {

namespace {
constexpr float kFlight = 0.5f;
// Gems 9..13: blue, red, green, yellow, purple.
constexpr Vec2 kSlots[] = {{766.4f, 240.8f}, {754.1f, 207.3f}, {717.8f, 207.9f}, {707.3f, 240.1f}, {736.1f, 264.4f}};
constexpr int kFirstGem = 9;
constexpr int kLastGem = 13;
} // namespace

bool JewelAttachEffect::slotOf(int gemId, Vec2& slot) {
    if (gemId < kFirstGem || gemId > kLastGem) return false;
    slot = kSlots[gemId - kFirstGem];
    return true;
}

JewelAttachEffect::JewelAttachEffect(GameControl*, int gemId) : jewelType_(gemId) {
    const Global* global = Global::getInstance();
    start_ = Vec2(static_cast<float>(global->getcentreX()), static_cast<float>(global->getcentreY()));
    spark_ = ParticleSystem::create(asset::particle<"particle/daojulizi/daojulizi.plist">());
    spark_->setPosition(start_);
    addChild(spark_.get());
}

bool JewelAttachEffect::doAction(float dt) {
    elapsed_ += dt;
    // Tested before the move, so the last tick ends the flight without placing the spark on the
    // slot itself.
    if (elapsed_ >= kFlight) return true;
    Vec2 slot;
    // An id without a slot leaves the spark at its start, yet the effect still ends on time.
    if (!slotOf(jewelType_, slot)) return false;
    // After 0.25 s f is 0.5, halfway.
    const float f = elapsed_ / kFlight;
    spark_->setPosition(start_.x + f * (slot.x - start_.x), start_.y + f * (slot.y - start_.y));
    return false;
}

} // namespace qh
