/*
 * Runs the countdown over a game and shows the coin target between two words. First
 * setForwardLayer puts the words and the number on the layout's panel, then doCountDownEffect
 * starts the sequence and schedules doAction, which keeps them in line with the panel every frame.
 * The end of the sequence, or its absence, leads to finish, which unblocks the game and removes
 * the overlay.
 */
#include "Classes/game/CountDownEffect.h"

#include <cstdio>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
const char* const kSequence = "daojishi";
const char* const kUpdateKey = "CountDownEffect::doAction";
} // namespace

CountDownEffect::CountDownEffect() = default;

CountDownEffect::~CountDownEffect() { Log::debug("CountDownEffect::~CountDownEffect"); }

MenuItem::Callback CountDownEffect::resolveMenuSelector(const std::string& name) {
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    return {};
}

// Links the callback names used by the layout to methods; an unknown name yields an empty
// function.
std::function<void()> CountDownEffect::resolveCallback(const std::string& name) {
    if (name == "calThree") return [this] { calThree(); };
    if (name == "calTwo") return [this] { calTwo(); };
    if (name == "calOne") return [this] { calOne(); };
    if (name == "calStart") return [this] { calStart(); };
    return {};
}

// Needs the layout's children in place, because the panel is found by its tag. Without the panel
// the words are never made, and doAction then returns early. With no game the number reads 0.
void CountDownEffect::setForwardLayer(GameControl* game) {
    game_ = game;
    Node* panel = getChildByTag(kPanelTag);
    if (!panel) {
        Log::error("CountDownEffect::setForwardLayer  countDown.lyti has no target panel (tag %d)", kPanelTag);
        return;
    }
    const int target = game ? game->getLeastCoin() : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d", target);
    extraDigits_ = digitsAfterFirst(target);
    huode_ = Sprite::create(asset::picture<"text/i_huode.png">());
    targetLabel_ = LabelAtlas::create(text, kDigitStrip, kDigitWidth, kDigitHeight, '0');
    jifen_ = Sprite::create(asset::picture<"text/i_jifen.png">());
    // The words' ink lies at their inner side: "Reach" ends, "points" begins, next to the digits.
    huode_->setAnchorPoint({1, 0.5f});
    // The number is anchored at its centre and the words at the edge facing it, so doAction needs
    // only half the number's width to place all three.
    targetLabel_->setAnchorPoint({0.5f, 0.5f});
    jifen_->setAnchorPoint({0, 0.5f});
    panel->addChild(huode_.get());
    panel->addChild(targetLabel_.get());
    panel->addChild(jifen_.get());
}

void CountDownEffect::setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }

// A missing sequence would never report its end, so the game is handed back at once and doesn't
// stay blocked.
void CountDownEffect::doCountDownEffect(int) {
    if (!animationManager_ || !animationManager_->hasSequence(kSequence)) {
        Log::error("CountDownEffect::doCountDownEffect  countDown.lyti has no sequence \"%s\"", kSequence);
        finish();
        return;
    }
    animationManager_->runAnimationsForSequenceNamed(kSequence);
    schedule([this](float dt) { doAction(dt); }, kUpdateKey);
    // Places the words right away, without waiting for the first scheduled call.
    doAction(0);
}

// With four digits extraDigits_ is 3, so halfDigits is two digit widths. The words then sit that
// far plus kWordGap to the left and right of kCentreX. Positions are multiplied by the panel's
// scale, so at 0.5 the offsets halve.
void CountDownEffect::doAction(float) {
    Node* panel = getChildByTag(kPanelTag);
    if (!panel || !huode_) return;
    const float s = panel->getScale();
    const uint8_t opacity = panel->getOpacity();
    // The target in the middle, the words on either side of however many digits it has.
    const float halfDigits = (extraDigits_ + 1) * kDigitWidth / 2.0f;
    huode_->setPosition((kCentreX - halfDigits - kWordGap) * s, kRowY * s);
    targetLabel_->setPosition(kCentreX * s, kRowY * s);
    jifen_->setPosition((kCentreX + halfDigits + kWordGap) * s, kRowY * s);
    // The panel's opacity is copied to each node on every call, so the words fade along with it.
    for (Node* node :
         {static_cast<Node*>(huode_.get()), static_cast<Node*>(targetLabel_.get()), static_cast<Node*>(jifen_.get())})
        node->setOpacity(opacity);
}

// Ends of other sequences are ignored.
void CountDownEffect::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() == kSequence) finish();
}

// The flag makes the hand-back happen once, whichever path arrives first. Hiding comes before the
// game is unblocked, and the removal is last because nothing here may be used after it.
void CountDownEffect::finish() {
    if (finished_) return;
    finished_ = true;
    setVisible(false);
    if (GameControl* game = game_.get()) game->setBackGroundWithOutGreyLayer(false);
    ScreenNavigator::removeLayerToRunningScene(this);
}

} // namespace qh
