// The hourglass's flip-book beside the clock, with a "+15" rising at the
// hook's pivot; it reports its end after its six pictures, about half a
// second after it was made.
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace qh {

class GameControl;
class Sprite;

class TimeAttachEffect : public Layer {
public:
    static TimeAttachEffect* create(GameControl* game) { return makeAutoreleased<TimeAttachEffect>(game); }
    const char* className() const override { return "TimeAttachEffect"; }

    /// Steps by dt seconds; true when the sixth picture has had its time.
    bool doAction(float dt);
    const FrameRow& getFrames() const { return frames_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit TimeAttachEffect(GameControl* game);

private:
    float elapsed_ = 0;
    FrameRow frames_;
    RefPtr<Sprite> plus15_;
};

} // namespace qh
