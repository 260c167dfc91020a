// The one interface through which the game layer holds and drives a running gem
// skill (and HuLuWa its gourd): start, one frame, release. Every kind is a node,
// so its owner keeps it alive with a reference to getNode() and drops that only
// after the release has returned: a skill is never freed under its own call.
// Depends on HookGame and engine/scene.
#pragma once

#include "engine/base/Rect.h"

namespace qh {

class DynamicTarget;
class Hanger;
class HookGame;
class Node;
class Role;
class Target;

class JewelSkillSprite {
public:
    /// JewelSkillStatus.
    static constexpr int kWaiting = 0;
    static constexpr int kRunning = 1;
    static constexpr int kFinished = 2;
    /// JewelSkillType.
    static constexpr int kNone = -1;
    static constexpr int kDrop = 0;
    static constexpr int kBall = 1;
    static constexpr int kFiveHanger = 2;
    static constexpr int kMagnet = 3;
    /// Z order of the skill's own picture on the game layer, and of its particle.
    static constexpr int kSkillZ = 998;
    static constexpr int kParticleZ = 999;

    /// A started skill of the JewelSkillType with the role's hook; the ball and the magnet are on the
    /// game layer at kSkillZ. Null for any other type or a game without a role.
    static JewelSkillSprite* createByType(int type, HookGame* game);

    /// Starts the skill (the ball and the cone pulls on their tap or throw).
    virtual void doSkill(HookGame* game) {}
    /// One frame; dt in seconds.
    virtual void updateSkill(float dt, HookGame* game) {}
    /// Removes the skill's effects and gives the hook back; a second call does nothing.
    virtual void releaseSkill(HookGame* game) {}
    /// The node whose reference count keeps the skill alive.
    virtual Node* getNode() = 0;
    int getStatus() const { return status_; }
    /// Whether releaseSkill has run.
    bool isReleased() const { return released_; }

protected:
    /// Whether a gem skill may still take the target: never one that is hooked, drawn, collected or
    /// destroyed, so nothing is paid twice or brought back.
    static bool canTake(const Target& target);
    static bool canTake(const DynamicTarget& mover);
    /// A static target's picture rectangle around its position, and a mover's box around its figure,
    /// each less 8 points in width and in height.
    static Rect boxOf(const Target& target);
    static Rect boxOf(const DynamicTarget& mover);
    /// A clam pays its pearl too when a gem skill takes it; true for the clam (5009).
    static bool takeClamWithPearl(DynamicTarget& mover);
    /// Puts the node at the hook's tip, turned along the hook.
    static void placeAtTip(Node& node, const Hanger& hook);
    /// Hides or shows the role's aim line for a gem skill.
    static void hideAimLine(HookGame* game, bool hidden);

    // Owned through getNode(): never deleted through the interface.
    ~JewelSkillSprite() = default;
    /// Marks the skill released; false when it was released before.
    bool markReleased() {
        const bool first = !released_;
        released_ = true;
        return first;
    }
    int status_ = kWaiting;

private:
    bool released_ = false;
};

} // namespace qh
