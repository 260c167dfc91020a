// The base of every moving target of a gate: its identity, status, centre,
// collision box, path and the hook that holds it; the shared movement (the edge
// bouncer and the point-to-point glide) and the shared reactions to the hook, to
// blasts and to the static targets it touches. The target itself is never drawn:
// its skeleton animation, a child of the game layer, is what the player sees and
// where every hit test looks. Each kind derives from it and fills the virtual
// operations in. Depends on Hanger, Target, HookGame, the shell's Global and
// engine/scene and skeleton.
#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class Armature;
class Hanger;
class HookGame;
class Target;

class DynamicTarget : public Node {
public:
    /// DynamicTargetStatus.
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
    /// DynamicTargetType.
    static constexpr int kPlain = 0;
    static constexpr int kBombCarrier = 1;
    static constexpr int kPrize = 2;
    static constexpr int kRiceBag = 3;
    /// Largest number of path points, the target's own corner included.
    static constexpr int kMaxPoints = 4;
    /// Ticks of statuses 3 and 4 before the target is gone, and of status 8 before it walks on.
    static constexpr int kEndTicks = 20;
    static constexpr int kSkillTicks = 180;
    /// Radius in points of a bomb carrier's blast; a target at exactly this distance is spared.
    static constexpr double kBlastRadius = 100;
    /// Scale of every kind's skeleton animation; its pictures face toward smaller x.
    static constexpr float kArmatureScale = 0.8f;

    /// A bare target of no kind (tests of the hook and the gate use it): it stores every status.
    static DynamicTarget* create() { return makeAutoreleased<DynamicTarget>(); }
    ~DynamicTarget() override;
    const char* className() const override { return "DynamicTarget"; }

    // The virtual operations, in slot order; the kinds override them.

    /// One tick; dt in seconds. The base does nothing.
    virtual void doAction(float dt, HookGame* game) {}
    /// Pays the kind's award into the game's counters; the base pays nothing.
    virtual void getAwards() {}
    /// Enters a status, given the hook that acts or none. The base accepts every status:
    /// lastStatus := old status, status := new, canCarried by the status.
    virtual void setStatus(int status, Hanger* hook);
    /// Weight the hook takes over on a catch.
    virtual int getSpeed() const { return 0; }
    /// Divisor of the hook's pull speed with this catch; 0 means the kind cannot be carried.
    virtual int getSpeedType() const { return 2; }
    /// Whether this kind reacts to touching a static target of the TargetId.
    virtual bool isIntersectById(int targetId) const { return false; }
    /// The thrown hook reached the target: it is caught, collected, burnt or explodes.
    virtual void doIntersectWithHanger(HookGame* game, Hanger* hook);
    /// A static target touched the target, or a blast reached it (4001 and no target).
    virtual void intersectWithTarget(int targetId, Target* target, HookGame* game);

    /// Goes back to the status before the last accepted change (the end of a dizzy spell).
    void recoverLastStatus();
    /// Length of the drawing offset stored on entering status 6; 0 before any.
    float getDistance();

    int getStatus() const { return status_; }
    int getLastStatus() const { return lastStatus_; }
    /// True in statuses 3, 4 and 5: collected, destroyed or gone.
    bool hasEnded() const { return status_ >= kCollected && status_ <= kGone; }
    int getType() const { return type_; }
    int getId() const { return id_; }
    bool isCanCarried() const { return canCarried_; }
    /// Tenths of a point per tick.
    double getMoveSpeed() const { return moveSpeed_; }
    double getCurrX() const { return currX_; }
    double getCurrY() const { return currY_; }
    double getWidth() const { return width_; }
    double getHeight() const { return height_; }
    int getPointCount() const { return pointCount_; }
    /// What the player sees, where hit tests look; the target itself for a kind without a skeleton.
    Node* getArmature() const;
    /// True when the skeleton animation has movements to play.
    bool hasAnimation() const;
    /// The hook that grabbed the target, or null once it is freed.
    Hanger* getHanger() const;
    /// A picture of the kind's own that the gate adds to the game layer right after the figure
    /// (the princess's ring, the clam's pearl); none for most kinds.
    virtual Node* getAttachedFigure() const { return nullptr; }

    // Movement.

    /// The level's path: count points (clamped to 0..4) of corners, points 1..3 with y as the
    /// level gives them (stored as 450 - y); then the kind's setAngle.
    void setMove(int count, const double* xs, const double* ys);
    /// One edge-bouncer step, scaled by the game's time ratio; true when it turned at a bound.
    bool actionMove();
    /// One glide step; dt in seconds.
    void actionMove2(float dt);
    /// Sets up the current segment of the edge bouncer or of the glide.
    void setAngle1();
    void setAngle2();

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    /// id: DynamicTargetId; type: DynamicTargetType; x, y: the level object's lower-left corner.
    explicit DynamicTarget(int id = 0, int type = kPlain, double x = 0, double y = 0);

    /// Builds the kind's skeleton animation and its starting status; called by the kind's constructor.
    virtual void setArmatureByTypeAndStatus(int type) {}
    /// Chooses the path mode: setAngle1 or setAngle2.
    virtual void setAngle() {}

    /// Builds the skeleton animation of a file and armature at the centre, scaled and anchored
    /// as every kind's; true when it has movements.
    bool buildArmature(const char* file, const char* name);
    /// Plays animation number index at once, without blending, looping.
    void playAnimation(int index);
    /// Faces the skeleton toward larger x (true) or smaller x.
    void faceRight(bool right);
    /// Stores an accepted status: lastStatus := old, status := new.
    void storeStatus(int status);
    /// Status 6 entry: the offset from the figure to where its centre hangs from the hook.
    void measureDrawOffset(const Hanger& hook, double hangOffset);
    /// Where a carried centre hangs from the hook: (d + hangOffset) behind the tip along its angle.
    static void hangPoint(const Hanger& hook, double hangOffset, double& x, double& y);
    /// Places the skeleton animation (or the target itself without one).
    void placeFigure(double x, double y);

    /// True for the DynamicTargetStatus values 0..10.
    static bool isKnownStatus(int status);

    /// The parts of the base reaction to a hook, for the kinds that replace part of it: the hook
    /// holds the target (status 2, given statusHook; a kind without a speed type bounces the hook
    /// back empty instead), or the fire hook burns it and returns empty.
    void catchBy(HookGame* game, Hanger* hook, Hanger* statusHook);
    void burnBy(HookGame* game, Hanger* hook);
    /// A bomb carrier's explosion at its figure, the target destroyed, then the blast; afterHook:
    /// the hook set it off (a static target on another hook is then blasted too).
    void explode(HookGame* game, bool afterHook);

    WeakRef<Hanger> hanger_;
    RefPtr<Armature> armature_;
    int countdown_ = 0;
    int id_;
    int type_;
    int status_ = kStill;
    int lastStatus_ = kStill;
    bool canCarried_ = true;
    double moveSpeed_ = 0;
    int pointCount_ = 0;
    int fromIndex_ = 0;
    int toIndex_ = 1;
    std::array<double, kMaxPoints> pathX_{};
    std::array<double, kMaxPoints> pathY_{};
    float segmentTicks_ = 0;
    float segmentElapsed_ = 0;
    double moveVectorX_ = 0;
    double moveVectorY_ = 0;
    float hangOffset_ = 0;
    double currX_;
    double currY_;
    double drawOffsetX_ = 0;
    double drawOffsetY_ = 0;
    float distance_ = 0;
    double width_ = 0;
    double height_ = 0;
    float minX_ = 0;
    float maxX_;

private:
    void blast(HookGame* game, bool afterHook);
};

} // namespace qh
