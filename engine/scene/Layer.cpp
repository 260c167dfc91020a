/*
 * Connects the director's event dispatcher to the layer's touch and key handlers while the layer
 * is running. The setters record what is wanted and, on a running layer, update the listeners at
 * once; otherwise onEnter registers them from the stored flags. Listener ids are 0 when nothing is
 * registered.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace qh {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

// The size is taken once, at construction; a later change of design resolution does not resize the
// layer.
Layer::Layer() { setContentSize(Director::getInstance().getWinSize()); }

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerTouch();
    else unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    // The mode decides which listener type is registered, so a live listener has to be replaced.
    if (touchEnabled_ && isRunning()) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows_ == swallows) return;
    swallows_ = swallows;
    // The flag is copied into the one-by-one listener, so that listener must be made again. The
    // all-at-once kind takes no such flag; the stored value then waits for a change of mode.
    if (touchEnabled_ && isRunning() && mode_ == TouchMode::OneByOne) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerKeys();
    else unregisterKeys();
}

void Layer::registerTouch() {
    EventDispatcher& d = Director::getInstance().eventDispatcher();
    if (mode_ == TouchMode::OneByOne) {
        OneByOneTouchListener l;
        // The callbacks hold a bare pointer to the layer, so the listener must be removed before
        // the layer is destroyed; onExit does that.
        l.onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
        l.onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
        l.onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
        l.onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
        l.swallowTouches = swallows_;
        touchListener_ = d.addListener(std::move(l), this);
    } else {
        AllAtOnceTouchListener l;
        l.onTouchesBegan = [this](const std::vector<Touch*>& t) { onTouchesBegan(t); };
        l.onTouchesMoved = [this](const std::vector<Touch*>& t) { onTouchesMoved(t); };
        l.onTouchesEnded = [this](const std::vector<Touch*>& t) { onTouchesEnded(t); };
        l.onTouchesCancelled = [this](const std::vector<Touch*>& t) { onTouchesCancelled(t); };
        touchListener_ = d.addListener(std::move(l), this);
    }
}

void Layer::registerKeys() {
    KeyListener l;
    l.onKeyReleased = [this](KeyCode key) { return onKeyReleased(key); };
    keyListener_ = Director::getInstance().eventDispatcher().addListener(std::move(l), this);
}

void Layer::unregisterTouch() {
    if (touchListener_) Director::getInstance().eventDispatcher().removeListener(touchListener_);
    // Clearing the id makes a repeated call do nothing.
    touchListener_ = 0;
}

void Layer::unregisterKeys() {
    if (keyListener_) Director::getInstance().eventDispatcher().removeListener(keyListener_);
    keyListener_ = 0;
}

void Layer::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) registerKeys();
}

void Layer::onExit() {
    // No flags are checked, since an id of 0 already skips the removal. Listeners go before the
    // base class exits, the reverse of onEnter.
    unregisterTouch();
    unregisterKeys();
    Node::onExit();
}

} // namespace qh
