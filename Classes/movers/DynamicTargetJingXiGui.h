// The plain walking monster (DynamicTargetId 5002): its speed and animations
// follow its DynamicTargetType, a barrel it walks into destroys it, and it pays
// pet element 1 with 10 coins and its type's prize. Depends on DynamicTargetMonster.
#pragma once

#include "Classes/movers/DynamicTargetMonster.h"

namespace qh {

class DynamicTargetJingXiGui : public DynamicTargetMonster {
public:
    static constexpr int kId = 5002;

    static DynamicTargetJingXiGui* create(int type, double x, double y) {
        return makeAutoreleased<DynamicTargetJingXiGui>(type, x, y);
    }
    const char* className() const override { return "DynamicTargetJingXiGui"; }

    void getAwards() override;
    bool isIntersectById(int targetId) const override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetJingXiGui(int type, double x, double y);

    double moveSpeedOf(int type) const override;
};

} // namespace qh
