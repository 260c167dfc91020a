#include "Classes/game/BuddhaReward.h"

#include <new>

#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

BuddhaReward* BuddhaReward::create() {
    auto* layer = new (std::nothrow) BuddhaReward();
    if (layer) layer->autorelease();
    return layer;
}

BuddhaReward::~BuddhaReward() { Log::debug("BuddhaReward::~BuddhaReward"); }

std::function<void()> BuddhaReward::resolveCallback(const std::string& name) {
    if (name == "OnStart1") return [this] { OnStart1(); };
    if (name == "OnStart2") return [this] { OnStart2(); };
    if (name == "OnStart3") return [this] { OnStart3(); };
    return {};
}

bool BuddhaReward::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void BuddhaReward::setForwardLayer(GameControl* game) { game_ = game; }

void BuddhaReward::setAnimationManager(AnimationManager* manager) {
    animationManager_ = manager;
    if (manager) manager->runAnimationsForSequenceNamed("cx");
}

void BuddhaReward::OnStart2() {
    if (GameControl* game = game_.get()) game->setLeastCoin(game->getLeastCoin() / 2);
}

void BuddhaReward::OnStart3() {
    if (GameControl* game = game_.get()) game->setBackGround(false);
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
