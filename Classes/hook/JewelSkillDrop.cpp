/*
 * Settles the prize at the start and pays it at the end: doSkill, run by the constructor, draws
 * coins_, and releaseSkill adds them to Global. In between updateSkill counts seconds from dt,
 * makes the particle on its first step and shows the label once.
 */
#include "Classes/hook/JewelSkillDrop.h"

#include <cstdio>

#include "Classes/hook/HookGame.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Random.h"

namespace qh {

namespace {
constexpr int kRainZ = 1000;
constexpr int kAmountZ = 1001;
constexpr float kSoundEvery = 0.3f;
constexpr float kAmountAt = 3;
} // namespace

void JewelSkillDrop::doSkill(HookGame* game) {
    // The remainder is 0 to 500, so both 500 and 1000 can come up: 1234 leaves 232 and pays 732.
    coins_ = Random::shared().next() % 501 + 500;
    time_ = 0;
    soundTime_ = 0;
    duration_ = kDuration;
    status_ = kRunning;
    game->setIsJewel(true);
    hideAimLine(game, true);
}

void JewelSkillDrop::updateSkill(float dt, HookGame* game) {
    if (status_ == kFinished) {
        releaseSkill(game);
        return;
    }
    const float end = duration_ / 60.0f;
    if (time_ >= end) {
        status_ = kFinished;
        return;
    }
    Node* layer = game->getGameLayer();
    if (!particle_) {
        particle_ = ParticleSystem::create(asset::particle<"particle/tongqian/tongqian.plist">());
        particle_->setPosition(400, 0);
        if (layer) layer->addChild(particle_.get(), kRainZ);
    }
    const float before = time_;
    time_ += dt;
    soundTime_ += dt;
    if (soundTime_ > kSoundEvery) {
        soundTime_ = 0;
        SoundEffect::play(SoundEffect::kCoinRain);
    }
    // Only the step that crosses three seconds passes, so one label is made, even when a long step
    // goes from 2.5 to 3.5.
    if (before < kAmountAt && time_ >= kAmountAt) showAmount(game);
    if (time_ >= end) status_ = kFinished;
}

void JewelSkillDrop::showAmount(HookGame* game) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", coins_);
    label_ = LabelAtlas::create(text, asset::picture<"effect/foguang/shuzi.png">(), 24, 37, '0');
    label_->setPosition(350, 280);
    label_->setOpacity(0);
    // Half of what is left: at 3 seconds of 4 the label grows for 0.5 and then stands still.
    const float seconds = (duration_ / 60.0f - time_) / 2;
    label_->runAction(Spawn::create(FadeIn::create(seconds), ScaleTo::create(seconds, 1.8f)));
    if (Node* layer = game->getGameLayer()) layer->addChild(label_.get(), kAmountZ);
}

void JewelSkillDrop::releaseSkill(HookGame* game) {
    if (!markReleased()) return;
    if (particle_) particle_->removeFromParent();
    if (label_) label_->removeFromParent();
    // A rain cut short still pays in full, even if the amount was never shown.
    Global::getInstance()->appendPropAwardGet(0, coins_);
    game->setJewelSkillType(kNone);
    game->setIsJewel(false);
    hideAimLine(game, false);
}

} // namespace qh
