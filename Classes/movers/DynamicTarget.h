// A moving target, in the least form the hook, the static targets and the gate
// need: the status, the skeleton node that shows it, its collision size and its
// reactions, each of which does nothing here. The moving-target kinds derive
// from it and fill the reactions in. Depends on engine/scene.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class Hanger;
class HookGame;
class Target;

class DynamicTarget : public Node {
public:
    /// DynamicTargetStatus values the hook and the targets test.
    static constexpr int kStill = 0;
    static constexpr int kHooked = 2;
    static constexpr int kCollected = 3;
    static constexpr int kDestroyed = 4;
    static constexpr int kGone = 5;
    static constexpr int kDrawn = 6;

    static DynamicTarget* create() { return makeAutoreleased<DynamicTarget>(); }
    const char* className() const override { return "DynamicTarget"; }

    /// The mover's frame step; the base does nothing.
    virtual void doAction(float dt, HookGame* game) {}
    /// Pays the mover's award; the base pays nothing.
    virtual void getAwards() {}
    /// Sets the status, given the hook that acts or none; the base only stores it.
    virtual void setStatus(int status, Hanger* hook);
    /// Weight the hook takes over on a catch.
    virtual int getSpeed() const { return 0; }
    /// Divisor of the pull speed the hook takes over on a catch.
    virtual int getSpeedType() const { return 2; }
    /// Whether this kind reacts to touching a static target of the TargetId.
    virtual bool isIntersectById(int targetId) const { return false; }
    /// The hook touched the mover; the base leaves the hook as it is.
    virtual void doIntersectWithHanger(HookGame* game, Hanger* hook) {}
    /// A blast (id 4001, no target) or a static target touches the mover; the base is destroyed by a blast.
    virtual void intersectWithTarget(int id, Target* target, HookGame* game);

    int getStatus() const { return status_; }
    int getId() const { return id_; }
    /// False while hooked, collected, destroyed, gone or drawn by a gem skill.
    bool isCanCarried() const { return status_ < kHooked || status_ > kDrawn; }
    /// The node that shows the mover; the mover itself until a kind gives it a skeleton.
    virtual Node* getArmature() { return this; }
    /// Collision size in points.
    double getWidth() const { return width_; }
    double getHeight() const { return height_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTarget() = default;

    int id_ = 0;
    int status_ = kStill;
    double width_ = 0;
    double height_ = 0;
};

} // namespace qh
