// The fire lotus (5015): stands still, or rides a cloud on the cloud scenery,
// and burns and goes out on its own clock. While it burns it is a bomb carrier
// (type 1), so a hook sets it off. Depends on the animal template.
#pragma once

#include "Classes/movers/DynamicTargetAnimal.h"

namespace qh {

class DynamicTargetHuoHuaLian : public DynamicTargetAnimal {
public:
    static constexpr int kId = 5015;
    /// Ticks of the burning and of the quiet phase; the lotus turns in the last tick of each.
    static constexpr int kBurningTicks = 480;
    static constexpr int kQuietTicks = 540;

    /// type: the level's start type, 1 to start burning; x, y: the level's lower-left corner.
    static DynamicTargetHuoHuaLian* create(int type, double x, double y);

    void doAction(float dt, HookGame* game) override;
    /// 50 coins, or 1 while it burns.
    void getAwards() override;

    /// The place (1..3) on its cloud and the index of the cloud that carries it, from the level.
    void setYunInformation(int pointIndex, int yunIndex);
    int getYunIndex() const { return yunIndex_; }
    int getPointIndex() const { return pointIndex_; }
    bool isFire() const { return isFire_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetHuoHuaLian(int type, double x, double y);

    void setArmatureByTypeAndStatus(int type) override;

private:
    void turnFireClock();
    void burn(bool fire);

    bool isFire_ = false;
    int fireCount_ = 0;
    int pointIndex_ = 0;
    int yunIndex_ = 0;
};

} // namespace qh
