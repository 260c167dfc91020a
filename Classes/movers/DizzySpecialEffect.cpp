/*
 * Builds all the cloud pictures once as children and then flips through them by visibility alone,
 * so that stepping creates nothing. frameIndex_ and frameElapsed_ carry the state from one
 * doAction call to the next.
 */
#include "Classes/movers/DizzySpecialEffect.h"

#include "Classes/shell/AssetNames.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr const char* kCloudFiles[DizzySpecialEffect::kCloudCount] = {asset::picture<"effect/yun/yun1.png">(),
                                                                      asset::picture<"effect/yun/yun2.png">(),
                                                                      asset::picture<"effect/yun/yun3.png">()};

} // namespace

DizzySpecialEffect::DizzySpecialEffect() {
    for (int i = 0; i < kCloudCount; ++i) {
        Sprite* cloud = Sprite::create(kCloudFiles[i]);
        cloud->setVisible(i == 0);
        clouds_[i] = cloud;
        addChild(cloud);
    }
}

DizzySpecialEffect::~DizzySpecialEffect() = default;

bool DizzySpecialEffect::doAction(float dt) {
    frameElapsed_ += dt;
    // Each picture is due for 0.5 / 3, about 0.167 seconds. With steps of 0.1 the second call
    // reaches 0.2 and flips; one call flips at most once, however large dt is.
    if (frameElapsed_ < kCycle / kCloudCount) return false;
    clouds_[frameIndex_]->setVisible(false);
    ++frameIndex_;
    // The elapsed time is kept at the end of a pass, so the next step moves on at once.
    if (frameIndex_ == kCloudCount) {
        frameIndex_ = 0;
        return true;
    }
    clouds_[frameIndex_]->setVisible(true);
    frameElapsed_ = 0;
    return false;
}

} // namespace qh
