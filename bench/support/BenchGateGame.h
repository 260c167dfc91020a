// The game a gate benchmark loads its gate into: everything the gate and its
// targets ask of the game, with nothing behind it but the gate and a layer.
#pragma once

#include <memory>
#include <vector>

#include "Classes/game/Gate.h"
#include "Classes/game/GateGame.h"
#include "engine/scene/Layer.h"

namespace qh {

class BenchGateGame : public GateGame {
public:
    const std::vector<RefPtr<Target>>& getTargets() const override { return gate->getTargets(); }
    const std::vector<RefPtr<DynamicTarget>>& getDynamicTargets() const override { return gate->getDynamicTargets(); }
    size_t getCatchCount() const override { return getDynamicTargets().size(); }
    Catch* getCatchAt(size_t i) const override { return getDynamicTargets()[i].get(); }
    void addExplode(int, double, double) override {}
    void setLiuGuangVisiable(int, bool) override {}
    int getMinUnhavingJewelId() const override { return 9; }
    void setRoleStatus(int) override {}
    Node* getGameLayer() const override { return layer.get(); }
    int getCurrMapId() const override { return mapId; }
    bool hasFrames() const override { return !gate->getFrames().empty(); }
    void setIsFrameMoving(bool moving) override { gate->setIsFrameMoving(moving); }
    void setIsDynamicTargetMoving(bool moving) override { gate->setIsDynamicTargetMoving(moving); }
    void setIsTiming(bool) override {}
    int getType() const override { return 1; }
    void setLeastCoin(int) override {}
    void setLeaveTime(int) override {}
    void setCurrMapId(int m) override { mapId = m; }
    void setCurrSceneId(int) override {}
    void setTipId(int) override {}

    std::unique_ptr<Gate> gate;
    RefPtr<Layer> layer = Layer::create();
    int mapId = 0;
};

} // namespace qh
