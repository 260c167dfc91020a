/*
 * Two kinds of motion run side by side: doAction moves the spark by hand from the elapsed time,
 * while the plus sign and the number rise through actions of their own, started in the
 * constructor. The end point is read once, so a counter that moved later would not be followed.
 */
#include "Classes/game/ScoreAppendEffect.h"

#include <string>

#include "Classes/game/GameControl.h"
#include "Classes/game/HudActions.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/shell/Global.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
constexpr float kFlight = 0.5f;
constexpr float kLife = 1.5f;
} // namespace

ScoreAppendEffect::ScoreAppendEffect(GameControl* game, int coins) {
    const Global* global = Global::getInstance();
    const float cx = static_cast<float>(global->getcentreX());
    const float cy = static_cast<float>(global->getcentreY());
    start_ = Vec2(cx, cy);
    // Without a game the end equals the start, and the spark stays in place.
    end_ = game ? game->getGetCoinLabelPosition() : start_;
    spark_ = ParticleSystem::create(asset::particle<"particle/daojulizi/daojulizi.plist">());
    spark_->setPosition(start_);
    addChild(spark_.get());
    plus_ = Sprite::create(asset::picture<"gam/g_+.png">());
    plus_->setPosition(cx + 90, cy - 45);
    plus_->runAction(HudActions::flyIn(Vec2(cx + 90, cy - 5)));
    addChild(plus_.get());
    // The number shifts right by 8 for each digit counted after the first, so a count of 2 puts it
    // at cx + 110.
    const float x = cx + 94 + 8.0f * digitsAfterFirst(coins);
    // The atlas starts at '0', and the plus sign sorts before that character, so it needs its own
    // sprite.
    number_ = LabelAtlas::create(std::to_string(coins), asset::picture<"gam/g_daojushuzi.png">(), 25, 36, '0');
    number_->setPosition(x, cy - 60);
    number_->runAction(HudActions::flyIn(Vec2(x, cy - 20)));
    addChild(number_.get());
}

bool ScoreAppendEffect::doAction(float dt) {
    elapsed_ += dt;
    if (elapsed_ < kFlight) {
        // At 0.25 s f is 0.5 and the spark is halfway. The step that reaches 0.5 s hides it
        // instead of placing it on the end point.
        const float f = elapsed_ / kFlight;
        spark_->setPosition(start_.x + f * (end_.x - start_.x), start_.y + f * (end_.y - start_.y));
        return false;
    }
    if (elapsed_ < kLife) {
        spark_->setVisible(false);
        return false;
    }
    // The effect hides itself but stays in its parent; taking it off is left to the caller.
    setVisible(false);
    return true;
}

} // namespace qh
