// The strength potion's glow at the hook's pivot: one pass of its first
// flip-book, then its second looping until the potion ends. Not a node: its
// two holders are children of the game layer, taken off by removeSelf.
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/base/Ref.h"

namespace qh {

class GameControl;
class Node;

class PowerBuff : public Ref {
public:
    static PowerBuff* create(GameControl* game) { return makeAutoreleased<PowerBuff>(game); }

    /// Steps by dt seconds; true when a pass of the second flip-book ends.
    bool doAction(float dt);
    /// Takes both holders, with their pictures, off the game layer.
    void removeSelf(GameControl* game);
    /// False during the first flip-book.
    bool inSecondPhase() const { return phase_; }
    const FrameRow& getFirst() const { return first_; }
    const FrameRow& getSecond() const { return second_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit PowerBuff(GameControl* game);

private:
    bool phase_ = false;
    RefPtr<Node> firstHolder_;
    RefPtr<Node> secondHolder_;
    FrameRow first_;
    FrameRow second_;
    float elapsed_ = 0;
};

} // namespace qh
