#include "Classes/game/GameAttach.h"

#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

GameAttach::~GameAttach() { Log::debug("GameAttach::~GameAttach"); }

MenuItem::Callback GameAttach::resolveMenuSelector(const std::string& name) {
    if (name == "OnOff") return [this](Ref* s) { onMenuItemOffClicked(s); };
    return {};
}

std::function<void()> GameAttach::resolveCallback(const std::string& name) {
    if (name == "calFangShe1") return [this] { calFangShe1(); };
    if (name == "calFangShe2") return [this] { calFangShe2(); };
    return {};
}

void GameAttach::setForwardLayer(GameControl* game) { game_ = game; }

void GameAttach::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
}

void GameAttach::doJewelSkillEffect(int) {
    announcing_ = true;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zhuan");
}

void GameAttach::onMenuItemOffClicked(Ref*) {
    if (GameControl* game = game_.get()) game->setBackGround(false);
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

void GameAttach::doAnimationCompleted() {
    if (!announcing_ || animationManager_->getLastCompletedSequenceName() != "zhuan") return;
    announcing_ = false;
    setVisible(false);
    if (GameControl* game = game_.get()) {
        game->finishJewelSkillEffect();
        game->setBackGround(false);
    }
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
