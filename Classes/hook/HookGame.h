// What the hook, the static targets and the moving targets need of the running
// game: the gate's target lists, explosions, the button highlights, the
// smallest missing gem, the role's status, the game layer and the map, and the
// switches a role skill turns: the clouds, the moving targets and the clock;
// and the bomb a role throws.
// The game controller provides it; tests provide a small one of their own.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace qh {

class DynamicTarget;
class Hanger;
class Node;
class Role;
class Target;

class HookGame {
public:
    /// ExplodeType: 1 a fire burst, 2 a barrel blast, 3 a catch flash.
    static constexpr int kFireExplode = 1;
    static constexpr int kBarrelExplode = 2;
    static constexpr int kCatchExplode = 3;

    virtual ~HookGame() = default;

    /// The gate's static targets, in its order.
    virtual const std::vector<RefPtr<Target>>& getTargets() const = 0;
    /// The gate's moving targets, in its order.
    virtual const std::vector<RefPtr<DynamicTarget>>& getDynamicTargets() const = 0;
    /// Shows an explosion of the ExplodeType at a point of the game layer.
    virtual void addExplode(int type, double x, double y) = 0;
    /// Lights (or dims) a button: 0 the bomb, 1 the strength potion.
    virtual void setLiuGuangVisiable(int button, bool visible) = 0;
    /// PropId 9..13 of the smallest gem not yet held in this game (9 when all are held).
    virtual int getMinUnhavingJewelId() const = 0;
    /// Sets the RoleStatus of the game's role.
    virtual void setRoleStatus(int status) = 0;
    /// The layer the hook, the targets and the role's parts are drawn on.
    virtual Node* getGameLayer() const = 0;
    /// The running gate's "map" value; its scenery style is the value % 10 - 1 (4 the cloud style).
    virtual int getCurrMapId() const = 0;
    /// Whether the gate has cloud platforms.
    virtual bool hasFrames() const = 0;
    /// Starts or stops the gate's clouds and what rides them.
    virtual void setIsFrameMoving(bool moving) = 0;
    /// Starts or stops the moving targets.
    virtual void setIsDynamicTargetMoving(bool moving) = 0;
    /// Runs or stops the game clock.
    virtual void setIsTiming(bool timing) = 0;
    /// Throws a bomb from the role at what the hook holds; a game without bombs throws none.
    virtual void addExplosive(Hanger* hook) {}
    /// Hides a static target, or a moving target's figure, at the end of the gate's tick in this
    /// frame (YuMianGongZhu's hiding); false when it is already hidden. A game without a gate hides nothing.
    virtual bool addHideTarget(Target* target) { return false; }
    virtual bool addHideDynamicTarget(DynamicTarget* mover) { return false; }

    // -- the gem mode a gem skill turns on and off; a game without one ignores them.
    /// Gem mode on (waiting for the tap that fires the skill) or off.
    virtual void setIsJewel(bool on) {}
    /// The JewelSkillType running: -1 none, 0 coin rain, 1 ball, 2 five hooks, 3 magnet.
    virtual void setJewelSkillType(int type) {}
    /// Shows, or hides and freezes, the gem and coin fly-ins.
    virtual void setLiZiTeXiaoVisible(bool visible) {}
    /// The game's role, whose hook a gem skill takes; none in a game without one.
    virtual Role* getRole() const { return nullptr; }
};

} // namespace qh
