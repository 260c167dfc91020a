// The eating monster (DynamicTargetId 5004): it eats every static target it
// walks into but the barrel, which destroys it, and pays pet element 3 with
// 20 coins. Depends on DynamicTargetMonster.
#pragma once

#include "Classes/movers/DynamicTargetMonster.h"

namespace qh {

class DynamicTargetLingGanDaWang : public DynamicTargetMonster {
public:
    static constexpr int kId = 5004;

    static DynamicTargetLingGanDaWang* create(int type, double x, double y) {
        return makeAutoreleased<DynamicTargetLingGanDaWang>(type, x, y);
    }
    const char* className() const override { return "DynamicTargetLingGanDaWang"; }

    void getAwards() override;
    bool isIntersectById(int targetId) const override { return true; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetLingGanDaWang(int type, double x, double y);

    void reactToTouch(int targetId, Target* target, HookGame* game) override;
};

} // namespace qh
