// One cloud of the cloud-style gates: it drifts sideways between the window's
// edges and carries its riders with it. A white cloud (9001) comes from the
// level and carries up to three riders on carry points across its width; a
// dark cloud (9002) is made by the gate for one moving target, whose figure it
// turns to face its way. A rider the hook takes, or that is collected,
// destroyed or gone, leaves the cloud for good, so the cloud never holds a
// target that is off the game. Depends on Target, DynamicTarget, Global and
// engine/scene.
#pragma once

#include <vector>

#include "Classes/shell/LevelObjectKind.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace qh {

class DynamicTarget;
class Target;

class Frame : public Node {
public:
    /// Largest width weight of a carry point.
    static constexpr int kMaxWeight = 9;
    /// The window's width in points, the right bound of the drift.
    static constexpr double kWindowWidth = 800;

    /// A cloud whose left edge and rider line are at (x, y); direction 1 leftward, 2 rightward,
    /// else a random side; speed in tenths of a point per tick. Null (logged) for a type other
    /// than 9001 or 9002.
    static Frame* create(double x, double y, int typeId, int direction, int speed);
    const char* className() const override { return "Frame"; }

    static bool isKnownType(int typeId) {
        return typeId == LevelObjectKind::kWhiteCloud || typeId == LevelObjectKind::kDarkCloud;
    }

    /// Stores the cloud id and the three width weights, each held to 0..9 (logged when outside).
    void setFrameTypeAndIndex(int cloudId, int w1, int w2, int w3);
    /// Takes a static rider; it stands on its own "point".
    void addCarriedTarget(Target* target);
    /// Takes a moving rider, on carry point 1..3 of a white cloud (a dark cloud has none).
    void addCarriedTarget(DynamicTarget* mover, int point = 0);
    /// True when the target's "cloudin" names this white cloud.
    bool isCarried(const Target& target) const;
    /// True when the fire lotus's cloud index names this white cloud.
    bool isCarriedDynamicTarget(int yunIndex) const;
    /// True when (x, y) lies strictly inside the cloud's box.
    bool isCarried(double x, double y) const;
    /// Adds the cloud's pictures and its riders to the layer, riders between the pictures.
    void addSelfToLayer(Node* layer);
    /// The tick: drift (scaled by the game's time ratio), then move the riders along.
    void doAction(float dt);
    /// Puts a white cloud's rider on carry point 1..3; other points leave it where it is.
    void setTargetPositionByPointIndex(int point, Target* target) const;
    void setDynamicTargetPositionByPointIndex(int point, DynamicTarget* mover) const;

    int getPointCode() const { return pointCode_; }
    double getCurrX() const { return x_; }
    double getCurrY() const { return y_; }
    double getSpeed() const { return speed_; }
    double getWidth() const { return width_; }
    Sprite* getSpriteDown() const { return spriteDown_.get(); }
    Sprite* getSpriteMiddle() const { return spriteMiddle_.get(); }
    Sprite* getSpriteUp() const { return spriteUp_.get(); }
    /// Riders still carried, static ones and moving ones.
    const std::vector<RefPtr<Target>>& getCarriedTargets() const { return targets_; }
    struct Mover {
        RefPtr<DynamicTarget> mover;
        int point;
    };
    const std::vector<Mover>& getCarriedDynamicTargets() const { return movers_; }
    /// Drops riders that the hook took or that are off the game; the tick does it too.
    void releaseGoneRiders();

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Frame(double x, double y, int typeId, int direction, int speed);

private:
    void placeSprites();
    /// Puts a rider's figure and its own picture on the layer.
    static void addRider(DynamicTarget* mover, Node* layer);
    void upDateSelfPosition();
    void turnMover();
    void upDateCarriedTarget();
    /// The x of a carry point's middle, or false for a point outside 1..3 or a cloud of no weight.
    bool pointX(int point, double& x) const;
    int weightOf(int point) const;

    RefPtr<Sprite> spriteDown_, spriteMiddle_, spriteUp_;
    std::vector<RefPtr<Target>> targets_;
    std::vector<Mover> movers_;
    int typeId_;
    double x_, y_;
    double dx_ = 0;
    double width_ = 0, height_ = 0;
    double speed_ = 0;
    int cloudId_ = 0;
    int pointCode_ = 0;
};

} // namespace qh
