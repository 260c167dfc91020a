// A flip-book of numbered pictures shown one after another over half a second,
// never more than one picture further per tick, so that every picture is seen
// however long the ticks are. BornEffect and GrowEffect are its two books.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class Sprite;

class FlipBookEffect : public Node {
public:
    /// Seconds the whole book takes at the least.
    static constexpr double kLength = 0.5;

    ~FlipBookEffect() override;
    const char* className() const override { return "FlipBookEffect"; }

    /// Steps by dt seconds; true once the last picture has been hidden (the book has ended).
    bool doAction(float dt);

    int getFrameIndex() const { return frameIndex_; }
    const std::vector<RefPtr<Sprite>>& getFrames() const { return frames_; }

protected:
    /// The pictures printf(pattern, i) for i = 1..count; only the first shows.
    FlipBookEffect(const char* pattern, int count);

private:
    int frameIndex_ = 0;
    std::vector<RefPtr<Sprite>> frames_;
    float elapsed_ = 0;
};

} // namespace qh
