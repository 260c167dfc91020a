// The claw a role swings at the top of the field: it swings like a pendulum
// round the role's reel, flies out along its angle on a throw, tests what it
// touches, and is reeled back empty at a quick speed or with its catch at the
// speed the catch's weight, the role, the map and the pet set. It owns its rope,
// plays its sounds, counts the combo and mirrors its state into Global.
// Depends on Rope, Target, the moving targets' base, HookGame, Global, Player,
// MusicControl and engine/scene.
#pragma once

#include <string>

#include "Classes/hook/Rope.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/LevelObjectKind.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace qh {

class Catch;
class HookGame;
class Target;

class Hanger : public Sprite {
public:
    /// HangerStatus.
    static constexpr int kSwinging = 0;
    static constexpr int kPulling = 1;
    static constexpr int kReturning = 2;
    static constexpr int kThrown = 3;
    static constexpr int kHeld = 4;
    /// HangerFunctionType.
    static constexpr int kNormal = 1;
    static constexpr int kRake = 2;
    static constexpr int kIceHook = 3;
    static constexpr int kFireHook = 4;
    static constexpr int kGemHook = 5;
    static constexpr int kTangHook = 6;
    /// grabbedKind: the GameControlType of what the hook holds.
    static constexpr int kHoldsNothing = -1;
    static constexpr int kHoldsTarget = LevelObjectKind::kStaticTarget;
    static constexpr int kHoldsDynamicTarget = LevelObjectKind::kMovingTarget;
    /// Speed of a thrown hook, in tenths of a point per frame.
    static constexpr double kThrowSpeed = 45;
    /// The speed of a hook in flight whose speed comes to zero, below or not a number, so that no
    /// weight, role or map can freeze it.
    static constexpr double kMinimumSpeed = 2;

    /// A hook of the picture; the caller puts it and its rope on the game layer.
    static Hanger* create(double distanceToCentre, double distanceToRope, double speedAngle, int speedSelf,
                          int speedScene, int type, const std::string& picture = asset::picture<"gam/g_gouzi.png">()) {
        return makeAutoreleased<Hanger>(distanceToCentre, distanceToRope, speedAngle, speedSelf, speedScene, type,
                                        picture);
    }
    const char* className() const override { return "Hanger"; }

    /// Changes the picture, the arc radius, the rope distance and the HangerFunctionType (role skills).
    void resetHangerBitmap(const char* file, double distanceToCentre, double distanceToRope, int functionType);
    void setFunctionType(int functionType) { functionType_ = functionType; }
    /// 0 counts combos, 1 does not.
    void setType(int type) { type_ = type; }
    int getType() const { return type_; }
    void setSpeedTimes(float times) { speedTimes_ = times; }
    float getSpeedTimes() const { return speedTimes_; }
    /// Adds to the role's own pull speed (the strength potion).
    void appendSpeedSelf(int n) { speedSelf_ += n; }
    double getSpeedAngle() const { return speedAngle_; }
    void setSpeedAngle(double speedAngle) { speedAngle_ = speedAngle; }
    /// Sets the swing angle in degrees; the hook jumps to its arc.
    void setAngle(double angle);
    /// Weight and divisor of the catch.
    void setSpeedTarget(int weight, int speedType);
    void setPetSpeed(int speed) { petSpeed_ = speed; }
    int getSpeedSelf() const { return speedSelf_; }
    int getSpeedScene() const { return speedScene_; }
    void setSpeedSelf(int speed) { speedSelf_ = speed; }
    double getDistanceToCentre() const { return distanceToCentre_; }

    int getStatus() const { return status_; }
    /// Changes the HangerStatus with its sounds, pause, rope picture and combo; returns the new state.
    int setStatus(int status);
    bool getCanThrow() const { return canThrow_; }
    double getAngle() const { return angle_; }
    double getCurrX() const { return currX_; }
    double getCurrY() const { return currY_; }
    double getDistanceToRope() const { return distanceToRope_; }
    int getFunctionType() const { return functionType_; }
    Rope* getRope() const { return rope_.get(); }
    /// The pull speed of the current state, in tenths of a point per frame at time ratio 1.
    double getSpeed() const;
    /// The frame step with the frame's seconds; the game gives the targets (none: nothing is hit).
    void doAction(float dt, HookGame* game);

    /// Holds the catch, a static or a moving target; it is observed, so a catch that is freed
    /// reads as none.
    void grab(Target* target);
    void grab(Catch* mover);
    /// Holds nothing.
    void letGo();
    int getGrabbedKind() const { return grabbedKind_; }
    /// The held static target, or null.
    Target* getGrabbedTarget() const;
    /// What it holds, of either kind, or null.
    Catch* getGrabbedCatch() const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Hanger(double distanceToCentre, double distanceToRope, double speedAngle, int speedSelf, int speedScene, int type,
           const std::string& picture);

private:
    void changeAngle();
    void changeBitmap();
    void setMovePostion(HookGame* game);
    void intersectCheck(HookGame* game);
    /// After a hit: true when the loop over the targets ends; may clear the hit (the rake).
    bool endsLoopAfterHit(bool& hit);
    void takeCatchSpeed(HookGame* game);
    void hold(Catch* caught, int kind);
    void changeRope(int picture);
    /// The pull speed of states 1 and 2 before the multiplier.
    double pullSpeed() const;
    bool holdsSomething() const;

    /// The catch, valid while its node lives.
    WeakRef<Node> grabbedNode_;
    Catch* grabbed_ = nullptr;
    int grabbedKind_ = kHoldsNothing;
    RefPtr<Rope> rope_;
    float pause_ = 0;
    bool canThrow_ = true;
    float speedTimes_ = 1;
    double speedAngle_;
    int speedSelf_;
    int speedScene_;
    int targetSpeed_ = 0;
    int targetSpeedType_ = 0;
    int petSpeed_ = 0;
    int status_ = kSwinging;
    int type_;
    int functionType_ = kNormal;
    double angle_ = 0;
    double swayX_ = 0, swayY_ = 0;
    double currX_ = 0, currY_ = 0;
    double distanceToCentre_;
    double distanceToRope_;
};

} // namespace qh
