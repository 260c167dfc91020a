// A full-screen node that can take touches (one at a time or all at once) and
// key releases. Listeners are registered while the layer is in the running scene.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace qh {

enum class TouchMode { OneByOne, AllAtOnce };

class Layer : public Node {
public:
    static Layer* create();
    const char* className() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    void setSwallowsTouches(bool swallows);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    /// One-at-a-time handlers: return true from onTouchBegan to claim the touch.
    virtual bool onTouchBegan(Touch& touch) { return false; }
    virtual void onTouchMoved(Touch& touch) {}
    virtual void onTouchEnded(Touch& touch) {}
    virtual void onTouchCancelled(Touch& touch) {}
    /// All-at-once handlers.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) {}
    /// Return true when the key release is handled; it then goes no further.
    virtual bool onKeyReleased(KeyCode key) { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Layer();

private:
    void registerTouch();
    void registerKeys();
    void unregisterTouch();
    void unregisterKeys();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallows_ = true;
    TouchMode mode_ = TouchMode::AllAtOnce;
    EventDispatcher::ListenerId touchListener_ = 0;
    EventDispatcher::ListenerId keyListener_ = 0;
};

} // namespace qh
