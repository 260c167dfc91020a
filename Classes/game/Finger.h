// The tutorial's pointing hand: a flip-book of six pictures that the tutorial
// game steps once a frame while it shows the hand. Depends on engine/scene.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class Sprite;

class Finger : public Node {
public:
    /// Frames of one pass.
    static constexpr int kFrameCount = 6;
    /// Seconds of one pass; each frame stays up a sixth of it.
    static constexpr float kPassSeconds = 0.5f;

    static Finger* create() { return makeAutoreleased<Finger>(); }
    const char* className() const override { return "Finger"; }

    /// Advances the flip-book by dt seconds; true when a pass over the frames has just ended.
    bool doAction(float dt);
    /// The frame shown; 0 also just after a pass, when no frame shows.
    int getFrameIndex() const { return index_; }
    Sprite* getFrame(int i) const { return frames_[i].get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Finger();

private:
    std::vector<RefPtr<Sprite>> frames_;
    int index_ = 0;
    float timer_ = 0;
};

} // namespace qh
