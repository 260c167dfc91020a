// A falling coin: a flip-book of six frames that drops from the top of the
// screen by a fixed step a tick, lands near the bottom and stays a while. Its
// owner steps it once a frame and removes it when it reports that it is done.
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/scene/Node.h"

namespace qh {

class IngotDrop : public Node {
public:
    /// Falls by "step" points a tick; "spare" is kept unused; stays "linger" seconds once landed.
    static IngotDrop* create(int step, int spare, float linger) {
        return makeAutoreleased<IngotDrop>(step, spare, linger);
    }
    const char* className() const override { return "IngotDrop"; }

    /// Steps by dt seconds; true once the coin has lain its linger time.
    bool doAction(float dt);
    bool hasLanded() const { return landed_; }
    int getSpare() const { return spare_; }
    const FrameRow& getFrames() const { return frames_; }

    static constexpr float kStartY = 470;
    static constexpr float kGroundY = 10;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    IngotDrop(int step, int spare, float linger);

private:
    void fall();
    void cycleFrames(float dt);

    int step_;
    int spare_;
    float linger_;
    bool landed_ = false;
    float lain_ = 0;
    float frameTime_ = 0;
    FrameRow frames_;
};

} // namespace qh
