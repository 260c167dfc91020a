// The princess (5005): a walking monster that hides every static target and
// every other moving target within 120 points of her while she walks, stands
// dizzy or rides a cloud, and carries a ring showing that circle until she is
// caught. Depends on DynamicTargetMonster, HookGame's hide lists, the shell's
// Global and engine/scene.
#pragma once

#include "Classes/movers/DynamicTargetMonster.h"
#include "engine/scene/Sprite.h"

namespace qh {

class DynamicTargetYuMianGongZhu : public DynamicTargetMonster {
public:
    static constexpr int kId = 5005;
    /// Radius of the hiding circle in points; a target at exactly this distance stays shown.
    static constexpr double kHideRadius = 120;

    static DynamicTargetYuMianGongZhu* create(int type, double x, double y) {
        return makeAutoreleased<DynamicTargetYuMianGongZhu>(type, x, y);
    }
    ~DynamicTargetYuMianGongZhu() override;
    const char* className() const override { return "DynamicTargetYuMianGongZhu"; }

    void doAction(float dt, HookGame* game) override;
    /// The template's statuses; status 8 is refused with a line; the ring shows while she can hide.
    void setStatus(int status, Hanger* hook) override;
    void getAwards() override;
    bool isIntersectById(int targetId) const override { return targetId == 4001 || targetId > 5000; }
    Node* getAttachedFigure() const override { return getPen(); }

    /// The ring, or none once it has been taken off.
    Sprite* getPen() const;
    /// Flags what lies within the hiding circle to be hidden at the end of the gate's tick.
    void hideTarget(HookGame* game);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetYuMianGongZhu(int type, double x, double y);

    void setArmatureByTypeAndStatus(int type) override;

private:
    /// Takes the ring off once she has been caught, or keeps it on her.
    void stepPen();

    RefPtr<Sprite> pen_;
    bool removePen_ = false;
};

} // namespace qh
