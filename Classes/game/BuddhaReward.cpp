#include "Classes/game/BuddhaReward.h"

#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

BuddhaReward::~BuddhaReward() { Log::debug("BuddhaReward::~BuddhaReward"); }

std::function<void()> BuddhaReward::resolveCallback(const std::string& name) {
    if (name == "OnStart1") return [this] { OnStart1(); };
    if (name == "OnStart2") return [this] { OnStart2(); };
    if (name == "OnStart3") return [this] { OnStart3(); };
    return {};
}

void BuddhaReward::setForwardLayer(GameControl* game) { game_ = game; }

void BuddhaReward::setAnimationManager(AnimationManager* manager) {
    keepAnimationManager(manager);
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
