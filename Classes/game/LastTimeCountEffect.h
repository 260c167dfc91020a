// The pulse beside the clock in the last five seconds: every second its six
// pictures play once in 0.6 s, then it rests until the second is full.
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/scene/Node.h"

namespace qh {

class LastTimeCountEffect : public Node {
public:
    /// The argument is not used.
    static LastTimeCountEffect* create(int unused) { return makeAutoreleased<LastTimeCountEffect>(unused); }
    const char* className() const override { return "LastTimeCountEffect"; }

    /// Steps by dt seconds; true when a pass of the pictures ends.
    bool doAction(float dt);
    bool isPlaying() const { return playing_; }
    const FrameRow& getFrames() const { return frames_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit LastTimeCountEffect(int unused);

private:
    FrameRow frames_;
    float frameTime_ = 0;
    float secondTime_ = 0;
    bool playing_ = true;
};

} // namespace qh
