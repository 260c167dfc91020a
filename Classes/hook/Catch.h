// What the hook, the static targets and the gem skills need of a thing they
// catch, blast or pull: its identity and status, its figure and box, the weight
// and speed type the hook takes over, its reactions to a hook and to a blast,
// and its pay. The static and the moving targets implement it, so the hook asks
// what it holds, not which kind it is, and knows no moving target's class.
// Depends on nothing.
#pragma once

namespace qh {

class Hanger;
class HookGame;
class Node;
class Target;

class Catch {
public:
    /// DynamicTargetStatus, the numbering of a moving catch's status; a static target numbers its
    /// own (TargetStatus).
    static constexpr int kStill = 0;
    static constexpr int kMoving = 1;
    static constexpr int kHooked = 2;
    static constexpr int kCollected = 3;
    static constexpr int kDestroyed = 4;
    static constexpr int kGone = 5;
    static constexpr int kDrawn = 6;
    static constexpr int kDizzy = 7;
    static constexpr int kSkill = 8;
    static constexpr int kOnCloud = 9;
    static constexpr int kStunned = 10;

    /// The catch as the node it is: what a hook keeps a weak reference to, or retains while it reacts.
    virtual Node* asNode() const = 0;
    virtual int getId() const = 0;
    virtual int getStatus() const = 0;
    /// Enters a status, given the hook that acts or none.
    virtual void setStatus(int status, Hanger* hook) = 0;
    virtual bool isCanCarried() const = 0;
    /// What the player sees, where hit tests look.
    virtual Node* getArmature() const = 0;
    virtual double getWidth() const = 0;
    virtual double getHeight() const = 0;
    /// Length of the drawing offset stored on entering kDrawn.
    virtual float getDistance() = 0;
    /// Weight the hook takes over on a catch.
    virtual int getSpeed() const = 0;
    /// Divisor of the hook's pull speed with this catch.
    virtual int getSpeedType() const = 0;
    /// The thrown hook reached it.
    virtual void doIntersectWithHanger(HookGame* game, Hanger* hook) = 0;
    /// A static target touched it, or a blast reached it (4001 and no target).
    virtual void intersectWithTarget(int targetId, Target* target, HookGame* game) = 0;
    /// Pays its award into the game's counters.
    virtual void getAwards() = 0;
    /// Back to the status it had before a spell (the dizzy spell) took it.
    virtual void recoverLastStatus() = 0;
    /// A gem skill takes it: a clam pays its pearl with it; others ignore it.
    virtual void setIsGetValueWithShell(bool value) {}

protected:
    // Owned through the node it is: never deleted through the interface.
    ~Catch() = default;
};

} // namespace qh
