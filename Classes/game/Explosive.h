// The thrown bomb: it flies from the hook's pivot to what the hook holds in a
// third of a second, following a catch that moves, and reports its arrival one
// tick after it stands on the catch; the game then blasts the catch. A catch
// that is no longer held (let go, taken, or freed) ends the flight where the
// bomb stands. Depends on Hanger, Target, DynamicTarget, the pearl's
// DynamicTargetShell and the shell's Global.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"

namespace qh {

class DynamicTarget;
class Hanger;
class Node;

class Explosive : public Sprite {
public:
    /// DynamicTargetId of the clam's pearl, which shows itself by a picture of its own.
    static constexpr int kPearlId = 5010;
    /// Seconds of the flight.
    static constexpr float kFlightTime = 1.0f / 3.0f;

    /// A bomb thrown for the hook, at the pivot.
    static Explosive* create(Hanger* hook) { return makeAutoreleased<Explosive>(hook); }
    const char* className() const override { return "Explosive"; }

    /// Moves the bomb by dt seconds; true when it has arrived, or at once when the hook holds nothing.
    bool doAction(float dt);
    Hanger* getHanger() const { return hanger_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit Explosive(Hanger* hook);

private:
    /// The held catch's position; false when the hook holds nothing that can be read.
    bool catchPosition(Vec2& at) const;
    static Vec2 moverPosition(DynamicTarget& mover);

    RefPtr<Hanger> hanger_;
    float time_ = 0;
};

} // namespace qh
