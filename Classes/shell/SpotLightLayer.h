// A dimmed overlay with a hole: black at alpha 200 everywhere except where the
// stencil node draws, so that one place of the screen below stands out, with an
// optional message and arrow drawn outside the hole. It can animate the hole,
// then the message and the arrow, and it ends on the first touch after that by
// running its owner's callback once. The owner removes it. Depends on
// engine/scene (ClippingNode), engine/actions and engine/input.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"

namespace qh {

class CallFunc;
class ClippingNode;
class FiniteTimeAction;
class Sequence;

class SpotLightLayer : public Layer {
public:
    /// Opacity of the black cover.
    static constexpr int kCoverOpacity = 200;

    /// The overlay with the hole shaped by `stencil`; message and arrow (may be none) start hidden.
    /// Touch input is off. Autoreleased.
    static SpotLightLayer* create(Node* stencil, Node* message, Node* arrow);
    ~SpotLightLayer() override;
    const char* className() const override { return "SpotLightLayer"; }

    /// The hole's animation, run by startAction; none is ignored.
    void setStencilAction(FiniteTimeAction* action);
    /// The message's animation, run once the hole's has ended; none is ignored.
    void setMessageAction(FiniteTimeAction* action);
    /// The arrow's animation, run once the hole's has ended; touch comes on when it ends.
    void setDirectionSpriteAction(FiniteTimeAction* action);
    /// The callback of the first touch end once the animations are over; required.
    void setActionFinishCallBackFunc(CallFunc* callback);
    /// Runs the hole's animation, or without one waits for a touch at once.
    void startAction();

    /// Runs the finish callback once; later touches do nothing.
    void onTouchesEnded(const std::vector<Touch*>& touches) override;

    /// The ends of the three animations.
    void callbackStencil();
    void callbackMessage();
    void callbackDirection();

    /// True until the finish callback has run.
    bool isWaitingForTouch() const { return callback_ != nullptr; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SpotLightLayer(Node* stencil, Node* message, Node* arrow);

private:
    Sequence* makeSequence(FiniteTimeAction* action, void (SpotLightLayer::*end)());

    RefPtr<Node> stencil_;
    RefPtr<Node> message_;
    RefPtr<Node> arrow_;
    RefPtr<Sequence> stencilSequence_;
    RefPtr<Sequence> messageSequence_;
    RefPtr<Sequence> arrowSequence_;
    RefPtr<CallFunc> callback_;
    ClippingNode* clipper_ = nullptr; // a child
    EventDispatcher::ListenerId listener_ = 0;
};

} // namespace qh
