// The flash shown once when a caught target changes kind; its owner removes it
// when its row has run.
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/scene/Node.h"

namespace qh {

class TargetExchangeEffect : public Node {
public:
    static TargetExchangeEffect* create() { return makeAutoreleased<TargetExchangeEffect>(); }
    const char* className() const override { return "TargetExchangeEffect"; }

    /// Steps by dt seconds; true when the row has run once. Nothing happens for 0 seconds.
    bool doAction(float dt);
    const FrameRow& getFrames() const { return frames_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    TargetExchangeEffect();

private:
    FrameRow frames_;
    float elapsed_ = 0;
};

} // namespace qh
