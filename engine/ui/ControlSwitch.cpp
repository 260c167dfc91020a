/*
 * Stacks the on and off pictures under one clipping mask and shows whichever matches on_, with the
 * thumb drawn above them. Taps and code both go through setOn, which stores the value at once, so
 * a slide is only the thumb catching up with a value already in force. The touch listener lives
 * from onEnter to onExit, and the callback is called from the touch path alone.
 */
#include "engine/ui/ControlSwitch.h"

#include <algorithm>
#include <memory>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
const char* const kSlideKey = "ControlSwitch.slide";
} // namespace

ControlSwitch* ControlSwitch::create(const std::string& maskFile, const std::string& onFile, const std::string& offFile,
                                     const std::string& thumbFile) {
    ControlSwitch* s = makeAutoreleased<ControlSwitch>();
    s->mask_->setTexture(maskFile);
    s->onSprite_->setTexture(onFile);
    s->offSprite_->setTexture(offFile);
    s->thumb_->setTexture(thumbFile);
    Size size = s->mask_->getContentSize();
    s->setContentSize(size);
    Vec2 centre(size.width / 2, size.height / 2);
    s->mask_->setPosition(centre);
    s->onSprite_->setPosition(centre);
    s->offSprite_->setPosition(centre);
    s->showValue();
    return s;
}

ControlSwitch::ControlSwitch() {
    setAnchorPoint({0.5f, 0.5f});
    mask_ = Sprite::create();
    clipper_ = ClippingNode::create(mask_);
    addChild(clipper_);
    onSprite_ = Sprite::create();
    offSprite_ = Sprite::create();
    clipper_->addChild(onSprite_);
    clipper_->addChild(offSprite_);
    thumb_ = Sprite::create();
    addChild(thumb_, 1);
}

ControlSwitch::~ControlSwitch() = default;

// Keeps the thumb half its own width from the edge: a switch 100 wide with a thumb 40 wide gives
// 80 when on and 20 when off.
float ControlSwitch::thumbX(bool on) const {
    float half = thumb_->getContentSize().width / 2;
    return on ? getContentSize().width - half : half;
}

void ControlSwitch::showValue() {
    onSprite_->setVisible(on_);
    offSprite_->setVisible(!on_);
    thumb_->setPosition(thumbX(on_), getContentSize().height / 2);
}

void ControlSwitch::setOn(bool on, bool animated) {
    if (on == on_) return;
    on_ = on;
    // Stops a slide still under way; the new one starts from wherever the thumb has got to.
    unschedule(kSlideKey);
    float from = thumb_->getPositionX();
    // Puts the thumb at its final place, which is then read back as the slide's target before the
    // thumb returns to its start. Without animation, or outside a running scene, this is already
    // the end state.
    showValue();
    if (!animated || !isRunning()) return;
    float to = thumb_->getPositionX();
    thumb_->setPositionX(from);
    // The lambda is not mutable, so the time it adds up sits behind a shared pointer.
    auto elapsed = std::make_shared<float>(0.0f);
    schedule(
        [this, from, to, elapsed](float dt) {
            *elapsed += dt;
            // Capped at 1 so that a long frame cannot overshoot: from 20 to 80, 0.1 s gives t =
            // 0.67 and x = 60, and another 0.1 s gives exactly 80.
            float t = std::min(1.0f, *elapsed / kSlideSeconds);
            thumb_->setPositionX(from + (to - from) * t);
            if (t >= 1.0f) unschedule(kSlideKey);
        },
        kSlideKey);
}

bool ControlSwitch::inside(const Touch& touch) const {
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch.getLocation()));
}

void ControlSwitch::onEnter() {
    Node::onEnter();
    OneByOneTouchListener l;
    l.onTouchBegan = [this](Touch& t) { return enabled_ && isVisibleInTree() && inside(t); };
    l.onTouchEnded = [this](Touch& t) {
        // Lifting the finger outside, or disabling the switch during the touch, leaves the value
        // alone.
        if (!enabled_ || !inside(t)) return;
        setOn(!on_, true);
        if (changed_) {
            // Holds the switch through the callback, which may drop the last other reference to
            // it.
            RefPtr<ControlSwitch> keep(this);
            auto callback = changed_; // the callback may replace itself
            callback(this, on_);
        }
    };
    l.swallowTouches = true;
    listener_ = Director::getInstance().eventDispatcher().addListener(std::move(l), this);
}

void ControlSwitch::onExit() {
    if (listener_) Director::getInstance().eventDispatcher().removeListener(listener_);
    listener_ = 0;
    // A slide cut short by leaving ends where it was going.
    unschedule(kSlideKey);
    showValue();
    Node::onExit();
}

} // namespace qh
