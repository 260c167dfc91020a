/*
 * Both answers of the dialog share one closing path: the choice is recorded, the closing sequence
 * plays, and its completion carries the choice out. Leaving stops all sound and ends the director;
 * staying removes the dialog and then tells its owner. Two flags, busy_ and closed_, decide
 * whether a click or key still counts.
 */
#include "Classes/frontend/ExitLayer.h"

#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"

namespace qh {

namespace {}

ExitLayer::~ExitLayer() { Log::debug("ExitLayer::~ExitLayer"); }

MenuItem::Callback ExitLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnExit") return [this](Ref* sender) { onMenuItemExitClicked(sender); };
    if (name == "OnContinue") return [this](Ref* sender) { onMenuItemContinueClicked(sender); };
    return {};
}

bool ExitLayer::onKeyReleased(KeyCode) {
    onMenuItemContinueClicked(nullptr);
    return true;
}

void ExitLayer::setForwardLayer(ScreenLayer* owner) {
    owner_ = owner;
    setKeypadEnabled(true);
}

void ExitLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!manager) return;
    manager->runAnimationsForSequenceNamed("chuxian");
    busy_ = true;
}

void ExitLayer::onMenuItemExitClicked(Ref*) { close(true); }

void ExitLayer::onMenuItemContinueClicked(Ref*) { close(false); }

void ExitLayer::close(bool exit) {
    // busy_ turns input away while a sequence runs, and closed_ makes the first answer final.
    if (busy_ || closed_) return;
    SoundEffect::play(SoundEffect::kClick);
    exitChosen_ = exit;
    closed_ = true;
    // With no manager there is no sequence to wait for, so the completion step is called at once.
    if (!animationManager_) {
        doAnimationCompleted();
        return;
    }
    animationManager_->runAnimationsForSequenceNamed("xiaoshi");
    busy_ = true;
}

void ExitLayer::doAnimationCompleted() {
    busy_ = false;
    if (!closed_) return;
    // Only the end of the closing sequence carries out the choice; the end of another one merely
    // clears busy_.
    if (animationManager_ && animationManager_->getLastCompletedSequenceName() != "xiaoshi") return;
    if (exitChosen_) {
        AudioEngine& audio = AudioEngine::shared();
        audio.stopBackgroundMusic();
        audio.stopAllEffects();
        Director::getInstance().end();
        return;
    }
    // The owner is read before the dialog leaves the scene, which may free it.
    ScreenLayer* owner = owner_.get();
    ScreenNavigator::removeLayerToRunningScene(this);
    if (owner) owner->exitReBack(false);
}

} // namespace qh
