/*
 * Runs a spotlight as a chain of callbacks. startAction plays the hole's sequence, whose last
 * step, callbackStencil, reveals the message and arrow and starts theirs; touch input follows, and
 * onTouchesEnded hands control to the owner's callback. Each sequence is held from its setter
 * until its own end callback clears it, so a pointer that is still set means the sequence has not
 * finished. The setters therefore belong before startAction.
 */
#include "Classes/shell/SpotLightLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace qh {

SpotLightLayer* SpotLightLayer::create(Node* stencil, Node* message, Node* arrow) {
    return makeAutoreleased<SpotLightLayer>(stencil, message, arrow);
}

SpotLightLayer::SpotLightLayer(Node* stencil, Node* message, Node* arrow)
    : stencil_(stencil), message_(message), arrow_(arrow) {
    Size visible = Director::getInstance().getVisibleSize();
    clipper_ = ClippingNode::create(stencil);
    clipper_->setContentSize(visible);
    clipper_->setAlphaThreshold(0);
    clipper_->setInverted(true);
    addChild(clipper_);
    clipper_->addChild(LayerColor::create(Color4B{0, 0, 0, kCoverOpacity}, visible.width, visible.height));
    if (message) {
        message->setVisible(false);
        // Order 1 draws the message above the cover, which has the default order. As a child of
        // the clipper it is cut by the hole as well, so it shows only outside it.
        clipper_->addChild(message, 1);
    }
    if (arrow) {
        arrow->setVisible(false);
        clipper_->addChild(arrow, 1);
    }
    setTouchMode(TouchMode::AllAtOnce);
}

SpotLightLayer::~SpotLightLayer() {
    // A sequence still held calls back into this layer: it must not outlive it.
    if (stencilSequence_ && stencil_) stencil_->stopAction(stencilSequence_.get());
    if (messageSequence_ && message_) message_->stopAction(messageSequence_.get());
    if (arrowSequence_ && arrow_) arrow_->stopAction(arrowSequence_.get());
    // The listener's handler captures this too, so it must not stay registered after the layer is
    // gone.
    if (listener_) Director::getInstance().eventDispatcher().removeListener(listener_);
    Log::debug("SpotLightLayer::~SpotLightLayer");
}

// Appends a call to the given member function to the action, so the layer learns of the end
// without polling. The call holds a bare this, which is why the destructor stops sequences that
// are still held.
Sequence* SpotLightLayer::makeSequence(FiniteTimeAction* action, void (SpotLightLayer::*end)()) {
    return Sequence::create(action, CallFunc::create([this, end] { (this->*end)(); }));
}

void SpotLightLayer::setStencilAction(FiniteTimeAction* action) {
    if (action) stencilSequence_ = makeSequence(action, &SpotLightLayer::callbackStencil);
}

void SpotLightLayer::setMessageAction(FiniteTimeAction* action) {
    if (action) messageSequence_ = makeSequence(action, &SpotLightLayer::callbackMessage);
}

void SpotLightLayer::setDirectionSpriteAction(FiniteTimeAction* action) {
    if (action) arrowSequence_ = makeSequence(action, &SpotLightLayer::callbackDirection);
}

void SpotLightLayer::setActionFinishCallBackFunc(CallFunc* callback) {
    QH_ASSERT(callback, "SpotLightLayer::setActionFinishCallBackFunc needs a callback");
    callback_ = callback;
}

void SpotLightLayer::startAction() {
    if (stencilSequence_ && stencil_) {
        // Touch is left alone here: callbackStencil starts the rest. Without a hole sequence that
        // callback never runs, so the message and arrow stay hidden and their sequences unplayed.
        stencil_->runAction(stencilSequence_.get());
        return;
    }
    // A listener id of 0 means none is registered; this check keeps a second call from adding
    // another.
    if (listener_) return;
    AllAtOnceTouchListener listener;
    listener.onTouchesEnded = [this](const std::vector<Touch*>& touches) { onTouchesEnded(touches); };
    listener_ = Director::getInstance().eventDispatcher().addListener(std::move(listener), this);
}

void SpotLightLayer::callbackStencil() {
    stencilSequence_.reset();
    if (message_) message_->setVisible(true);
    if (arrow_) arrow_->setVisible(true);
    if (messageSequence_ && message_) message_->runAction(messageSequence_.get());
    else setTouchEnabled(true);
    // callbackMessage does not turn touch on, so without an arrow sequence it has to come on here;
    // with one, callbackDirection does it.
    if (arrowSequence_ && arrow_) arrow_->runAction(arrowSequence_.get());
    else setTouchEnabled(true);
}

void SpotLightLayer::callbackMessage() { messageSequence_.reset(); }

void SpotLightLayer::callbackDirection() {
    arrowSequence_.reset();
    setTouchEnabled(true);
}

void SpotLightLayer::onTouchesEnded(const std::vector<Touch*>&) {
    if (!callback_) return;
    // Taken first: the callback may remove this layer or touch it again.
    RefPtr<CallFunc> callback = std::move(callback_);
    callback_.reset();
    if (listener_) {
        Director::getInstance().eventDispatcher().removeListener(listener_);
        // Back to 0, so the destructor does not remove the same listener again.
        listener_ = 0;
    }
    // Runs last, from the local reference: if the callback destroys this layer, no member is used
    // afterwards.
    callback->execute();
}

} // namespace qh
