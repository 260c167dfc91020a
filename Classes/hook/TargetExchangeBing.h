// The sparkle that gold nuggets and the diamond show between their shine frames.
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/scene/Node.h"

namespace qh {

class TargetExchangeBing : public Node {
public:
    static TargetExchangeBing* create() { return makeAutoreleased<TargetExchangeBing>(); }
    const char* className() const override { return "TargetExchangeBing"; }

    /// Starts or stops the sparkle; the node is shown or hidden to match.
    void setDoAction(bool running);
    bool isDoAction() const { return running_; }
    /// Steps by dt seconds; true when a cycle ends. Nothing happens while stopped or for 0 seconds.
    bool doAction(float dt);
    const FrameRow& getFrames() const { return frames_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    TargetExchangeBing();

private:
    FrameRow frames_;
    bool running_ = false;
    float elapsed_ = 0;
};

} // namespace qh
