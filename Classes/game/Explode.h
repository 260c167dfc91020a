// A flip-book explosion of an ExplodeType: a fire burst, a barrel blast or the
// flash of a catch taken in. Its owner places it, steps it once a frame and
// removes it when it reports that it is done.
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/scene/Node.h"

namespace qh {

class Explode : public Node {
public:
    /// An explosion of the ExplodeType 1..3; any other kind is logged and shows the fire burst.
    static Explode* create(int kind) { return makeAutoreleased<Explode>(kind); }
    const char* className() const override { return "Explode"; }

    /// Steps by dt seconds, at most one frame a call; true once, when the last frame has had its time.
    bool doAction(float dt);
    int getKind() const { return type_; }
    const FrameRow& getFrames() const { return frames_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit Explode(int kind);

private:
    int type_;
    FrameRow frames_;
    float time_ = 0;
    float frameTime_ = 0;
};

} // namespace qh
