// The clam (5009): stands still, opening and closing on its own clock while it
// holds its pearl. Closed, the hook takes the clam; open, only the pearl, when
// the hook meets the pearl itself. The gem skills take an open clam with its
// pearl. The clam owns and ticks the pearl, and takes the pearl's picture off
// the game layer once the pearl is gone; a clam that ends while its pearl
// hangs on a hook makes the hook let go first. Depends on the animal template,
// DynamicTargetShell, Hanger, HitBox, HookGame and engine/skeleton.
#pragma once

#include "Classes/movers/DynamicTargetAnimal.h"
#include "Classes/movers/DynamicTargetShell.h"

namespace qh {

class DynamicTargetPearlShell : public DynamicTargetAnimal {
public:
    static constexpr int kId = 5009;
    /// Ticks of the closed phase and of the open phase; the clam turns in the tick after.
    static constexpr int kClosedTicks = 180;
    static constexpr int kOpenTicks = 480;
    /// Tick of the open phase in which the opened clam starts its open loop.
    static constexpr int kOpenLoopTick = 20;

    /// x, y: the level object's lower-left corner; the level's start type is not used: a clam is plain.
    static DynamicTargetPearlShell* create(int type, double x, double y);
    ~DynamicTargetPearlShell() override;

    void doAction(float dt, HookGame* game) override;
    /// 50 coins, and the pearl's 600 when a gem skill took the clam open.
    void getAwards() override;
    /// Closed: the base reaction. Open: the pearl's, when the hook meets the pearl.
    void doIntersectWithHanger(HookGame* game, Hanger* hook) override;
    Node* getAttachedFigure() const override { return getShell(); }

    /// The pearl's picture, or none once the pearl is gone.
    Node* getShell() const;
    /// The pearl, or none once it is gone.
    DynamicTargetShell* getPearl() const { return shell_.get(); }
    /// A gem skill takes the clam: its pearl is paid with it, when the clam is open.
    void setIsGetValueWithShell(bool value) override { isGetValueWithShell_ = value && isOpen_; }
    bool isOpen() const { return isOpen_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetPearlShell(double x, double y);

    void enterStatus(int status, Hanger* hook) override;

private:
    /// Status 0: the clock, the pearl's tick and the (motionless) path step.
    void stillStep(float dt, HookGame* game);
    void turnClock();
    /// Ticks the pearl once it has left the clam; takes it away once it is gone.
    void tickPearl(float dt, HookGame* game);
    /// The pearl's end: a hook that still holds it lets go, and its picture leaves the layer.
    void dropPearl();
    /// Plays an animation with the blend and loop its skeleton file gives it.
    void playAsDesigned(int index);
    void hidePearl();

    RefPtr<DynamicTargetShell> shell_;
    bool isHaveShell_ = true;
    bool isOpen_ = false;
    int openCloseCount_ = 0;
    bool isGetValueWithShell_ = false;
};

} // namespace qh
