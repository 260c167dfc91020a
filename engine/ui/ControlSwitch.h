// An on/off switch: the on or the off picture clipped by the mask picture, with
// the thumb at the right end when on and at the left end when off. A tap toggles it
// while enabled and reports the new value; setOn from code changes it silently.
//
// Depends on engine/scene (sprites, clipping, scheduler) and engine/input (touches).
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace qh {

class ClippingNode;
class Sprite;

class ControlSwitch : public Node {
public:
    /// Seconds the thumb takes to slide across when animated.
    static constexpr float kSlideSeconds = 0.15f;

    /// A switch the size of the mask picture, off at first.
    static ControlSwitch* create(const std::string& maskFile, const std::string& onFile, const std::string& offFile,
                                 const std::string& thumbFile);
    ~ControlSwitch() override;
    const char* className() const override { return "ControlSwitch"; }

    /// Changes the value without calling the value-changed callback; animated slides the thumb.
    void setOn(bool on, bool animated = false);
    bool isOn() const { return on_; }
    /// A disabled switch ignores touches (and lets them through).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Called once for each change made by a tap, with the new value.
    void setValueChangedCallback(std::function<void(ControlSwitch*, bool)> callback) { changed_ = std::move(callback); }
    /// The thumb sprite (for tests and layouts).
    Sprite* getThumb() const { return thumb_; }

    void onEnter() override;
    void onExit() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ControlSwitch();

private:
    void showValue();
    float thumbX(bool on) const;
    bool inside(const Touch& touch) const;

    ClippingNode* clipper_ = nullptr;
    Sprite* mask_ = nullptr;
    Sprite* onSprite_ = nullptr;
    Sprite* offSprite_ = nullptr;
    Sprite* thumb_ = nullptr;
    bool on_ = false;
    bool enabled_ = true;
    std::function<void(ControlSwitch*, bool)> changed_;
    EventDispatcher::ListenerId listener_ = 0;
};

} // namespace qh
