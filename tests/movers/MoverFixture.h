// Fixture for the moving-target tests: the hook tests' scene, game layer and
// small game, a bare moving target whose inner state a test can set, and the
// monsters placed on the layer and in the game's list as the gate places them.
#pragma once

#include <string>

#include "Classes/movers/DynamicTargetJingXiGui.h"
#include "Classes/movers/DynamicTargetLingGanDaWang.h"
#include "engine/skeleton/Armature.h"
#include "hook/HookFixture.h"

namespace qh {

/// A moving target of no kind with its path, box and weight open to the test.
class Walker : public DynamicTarget {
public:
    static Walker* create(int type = kPlain, double x = 0, double y = 0) {
        return makeAutoreleased<Walker>(type, x, y);
    }
    int getSpeedType() const override { return speedType; }
    void setAngle() override {
        if (glides) setAngle2();
        else setAngle1();
    }

    using DynamicTarget::currX_;
    using DynamicTarget::fromIndex_;
    using DynamicTarget::height_;
    using DynamicTarget::maxX_;
    using DynamicTarget::minX_;
    using DynamicTarget::moveSpeed_;
    using DynamicTarget::moveVectorX_;
    using DynamicTarget::pathX_;
    using DynamicTarget::pathY_;
    using DynamicTarget::segmentTicks_;
    using DynamicTarget::toIndex_;
    using DynamicTarget::width_;
    bool glides = false;
    int speedType = 2;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Walker(int type, double x, double y) : DynamicTarget(5100, type, x, y) {}
};

class MoverTest : public HookTest {
protected:
    /// Puts a mover's figure on the layer and the mover in the game's list; returns it.
    template <typename T> T* place(T* mover) {
        layer->addChild(mover->getArmature());
        game.movers.emplace_back(mover);
        return mover;
    }
    /// A walker of the type whose figure stands at (x, y).
    Walker* addWalker(double x, double y, int type = DynamicTarget::kPlain) {
        Walker* walker = Walker::create(type, x, y);
        walker->setPosition(static_cast<float>(x), static_cast<float>(y));
        return place(walker);
    }
    /// Ticks the mover n times, as the gate does.
    void tickMover(DynamicTarget& mover, int n = 1) {
        for (int i = 0; i < n; ++i) mover.doAction(1.0f / 60, &game);
    }
    /// Name of the movement the figure plays now.
    static std::string playing(DynamicTarget& mover) {
        auto* armature = static_cast<Armature*>(mover.getArmature());
        return armature->getAnimation()->getCurrentMovementID();
    }
    /// Name of the figure's movement number index.
    static std::string movement(DynamicTarget& mover, int index) {
        auto* armature = static_cast<Armature*>(mover.getArmature());
        return armature->getArmatureData()->movements.at(index).name;
    }
};

} // namespace qh
