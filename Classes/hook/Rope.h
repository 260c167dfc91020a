// The line from the role's reel to its hook. Its picture and its mirroring show
// whether the hook swings, flies out, reels a catch or comes back empty; the
// hook chooses the picture. Depends on Global (the pivot) and engine/scene.
#pragma once

#include "engine/scene/Sprite.h"

namespace qh {

class Hanger;

class Rope : public Sprite {
public:
    /// The rope of the hook, along its angle; made by the hook.
    static Rope* create(const Hanger& hook) { return makeAutoreleased<Rope>(hook); }
    const char* className() const override { return "Rope"; }

    /// Shows rope picture 1..4 (any other number only records it) and stretches to the hook.
    void changeImageByStatus(int picture, const Hanger& hook);
    /// The frame step after the hook's own.
    void doAction(float dt, const Hanger& hook);
    /// Stretches and places the rope between pivot and hook.
    void changePosition(const Hanger& hook);
    int getImageStatus() const { return imageStatus_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit Rope(const Hanger& hook);

private:
    void mirror() { setScaleX(-getScaleX()); }

    int imageStatus_ = 1;
    int flipCount_ = 3;
};

} // namespace qh
