/*
 * Leads the player through two swipes over a carousel screen, right and then left, and retires
 * itself once both are done. The table kGuided maps a screen type to the calls that turn that
 * screen, lift its dimming and clear its saved flag, so the touch code never names a concrete
 * screen. Touches feed a swipe test, an accepted swipe calls setIsLeft, and reaching step 3 runs
 * finish. The hand animation is replayed by doAnimationCompleted for as long as a step waits.
 */
#include "Classes/frontend/SlipGuide.h"

#include "Classes/frontend/Swipe.h"

#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Player.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {

// Gives the differently named turn methods of unrelated screens one plain function signature, so
// they fit one table column. A screen of another class fails the cast and is left unturned.
template <typename Screen, void (Screen::*Turn)(bool)>
void turnAs(ScreenLayer& screen, bool toLeft) {
    if (auto* guided = dynamic_cast<Screen*>(&screen)) (guided->*Turn)(toLeft);
}

/// What the tutorial calls on each kind of guided screen.
struct Guided {
    int type;
    /// Turns the carousel: true as the screen's own swipe to the left does, false to the right.
    void (*turn)(ScreenLayer&, bool toLeft);
    /// Lifts the dimming the screen set before adding the tutorial.
    bool (*finish)(ScreenLayer&);
    /// Clears the saved flag that brings the tutorial.
    void (Player::*clearFlag)(bool);
};

// A new guided screen needs a row here; a type without one gets neither a turn nor a cleared flag.
const Guided kGuided[] = {
    {ScreenType::BigLevel, turnAs<BigLevelMenu, &BigLevelMenu::setCurrPageIndex>,
     [](ScreenLayer& s) { return s.setBackGround(false); }, &Player::setGuideSlipBigGate},
    {ScreenType::SelectRoleAndPet, turnAs<SelectRoleAndPet, &SelectRoleAndPet::setCurrRole>,
     [](ScreenLayer& s) { return s.reBack(0, false); }, &Player::setGuideSlipRole},
    {ScreenType::SelectChallenge, turnAs<SelectChallenge, &SelectChallenge::setCurrProp>,
     [](ScreenLayer& s) { return s.reBack(0, false); }, &Player::setGuideSlipChallenge},
};

const Guided* guidedOf(int type) {
    for (const Guided& row : kGuided) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

} // namespace

SlipGuide::~SlipGuide() { Log::debug("SlipGuide::~SlipGuide"); }

void SlipGuide::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (manager) manager->runAnimationsForSequenceNamed("xiangyou");
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
}

// Replaying the sequence each time it ends makes the hand loop. From step 3 nothing is started.
void SlipGuide::doAnimationCompleted() {
    if (step_ == 1) animationManager_->runAnimationsForSequenceNamed("xiangyou");
    else if (step_ == 2) animationManager_->runAnimationsForSequenceNamed("xiangzuo");
}

void SlipGuide::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchStart_ = touches.front()->getLocation();
    moved_ = false;
}

void SlipGuide::onTouchesMoved(const std::vector<Touch*>&) { moved_ = true; }

void SlipGuide::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchEnd_ = touches.front()->getLocation();
    // A swipe to the right first, then one to the left.
    const Swipe swipe = swipeOf(touchStart_, touchEnd_, moved_, kSwipeDistance);
    // Only the direction the current step asks for counts: a swipe to the left in step 1 changes
    // nothing.
    if (swipe == Swipe::ToRight && step_ == 1) setIsLeft(2);
    else if (swipe == Swipe::ToLeft && step_ == 2) setIsLeft(3);
    moved_ = false;
}

// The turn must come before step_ is overwritten, because the direction is read from the step
// being left: leaving 1 turns right, leaving 2 turns left. An unknown type is logged but the step
// still advances, so the overlay can still close.
void SlipGuide::setIsLeft(int step) {
    ScreenLayer* owner = forward_.owner.get();
    const Guided* guided = guidedOf(forward_.type);
    if (!guided) Log::error("SlipGuide::setIsLeft  ScreenType %d has no tutorial", forward_.type);
    if (owner && guided && (step_ == 1 || step_ == 2)) guided->turn(*owner, step_ == 2);
    step_ = step;
    if (step_ >= 3) finish(owner);
}

// The flag is cleared even when the guided screen is gone; only the call on the screen itself
// needs the owner.
void SlipGuide::finish(ScreenLayer* owner) {
    if (const Guided* guided = guidedOf(forward_.type)) {
        if (owner) guided->finish(*owner);
        (Player::getInstance()->*guided->clearFlag)(false);
    }
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
