// The bull king (5006): a walking monster that eats the static targets he walks
// into, as LingGanDaWang does. The first hook that reaches him bounces off and
// stuns him for 180 ticks; only a second hit catches him. Depends on
// DynamicTargetMonster, Hanger and HookGame.
#pragma once

#include "Classes/movers/DynamicTargetMonster.h"

namespace qh {

class DynamicTargetNiuMoWang : public DynamicTargetMonster {
public:
    static constexpr int kId = 5006;
    /// Ticks a bounce stuns him.
    static constexpr int kStunTicks = 180;

    static DynamicTargetNiuMoWang* create(int type, double x, double y) {
        return makeAutoreleased<DynamicTargetNiuMoWang>(type, x, y);
    }
    const char* className() const override { return "DynamicTargetNiuMoWang"; }

    void doAction(float dt, HookGame* game) override;
    void setStatus(int status, Hanger* hook) override;
    void getAwards() override;
    bool isIntersectById(int targetId) const override { return true; }
    /// The rake collects him; the first other hook bounces off (the fire hook burns him); the second catches him.
    void doIntersectWithHanger(HookGame* game, Hanger* hook) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetNiuMoWang(int type, double x, double y);

    void reactToTouch(int targetId, Target* target, HookGame* game) override;

private:
    /// The hook turns back empty and he is stunned.
    void bounce(HookGame* game, Hanger* hook);
    void stepStun(float dt, HookGame* game);

    int hitCount_ = 0;
    int stunTicks_ = 0;
    bool wasOnCloud_ = false;
};

} // namespace qh
