// The ring of spinning clouds over a dizzy or stunned monster's head: a flip-book
// of three cloud pictures that the monster places and steps every tick. The game
// layer it is added to owns it. Depends on engine/scene.
#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class Sprite;

class DizzySpecialEffect : public Node {
public:
    static constexpr int kCloudCount = 3;
    /// Seconds of one full pass over the clouds.
    static constexpr float kCycle = 0.5f;

    static DizzySpecialEffect* create() { return makeAutoreleased<DizzySpecialEffect>(); }
    ~DizzySpecialEffect() override;
    const char* className() const override { return "DizzySpecialEffect"; }

    /// Steps the flip-book by dt seconds; true when a pass has just ended (no cloud shows then).
    bool doAction(float dt);
    /// Index of the cloud now due; a hidden one right after a pass.
    int getFrameIndex() const { return frameIndex_; }
    Sprite* getCloud(int index) const { return clouds_[index].get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DizzySpecialEffect();

private:
    int frameIndex_ = 0;
    std::array<RefPtr<Sprite>, kCloudCount> clouds_;
    float frameElapsed_ = 0;
};

} // namespace qh
