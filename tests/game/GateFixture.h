// Fixture for the gate and cloud tests: the hook tests' scene and layer, a
// game that records the settings the gate hands it, level maps written inline
// (objects as "name=value" lists) and a moving target the tests can make.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/game/Frame.h"
#include "Classes/game/Gate.h"
#include "Classes/game/GateGame.h"
#include "engine/tilemap/TileMapNode.h"
#include "engine/tilemap/TmxReader.h"
#include "hook/HookFixture.h"

namespace qh {

class TestGateGame : public GateGame {
public:
    const std::vector<RefPtr<Target>>& getTargets() const override { return gate ? gate->getTargets() : none; }
    const std::vector<RefPtr<DynamicTarget>>& getDynamicTargets() const override {
        return gate ? gate->getDynamicTargets() : noMovers;
    }
    size_t getCatchCount() const override { return getDynamicTargets().size(); }
    Catch* getCatchAt(size_t i) const override { return getDynamicTargets()[i].get(); }
    void addExplode(int type, double x, double y) override {}
    void setLiuGuangVisiable(int, bool) override {}
    int getMinUnhavingJewelId() const override { return 9; }
    void setRoleStatus(int) override {}
    Node* getGameLayer() const override { return layer; }
    int getCurrMapId() const override { return mapId; }
    bool hasFrames() const override { return gate && !gate->getFrames().empty(); }
    void setIsFrameMoving(bool moving) override {
        if (gate) gate->setIsFrameMoving(moving);
    }
    void setIsDynamicTargetMoving(bool moving) override {
        if (gate) gate->setIsDynamicTargetMoving(moving);
    }
    void setIsTiming(bool) override {}
    bool addHideTarget(Target* t) override { return gate && gate->addHideTarget(t); }
    bool addHideDynamicTarget(DynamicTarget* m) override { return gate && gate->addHideDynamicTarget(m); }
    int getType() const override { return type; }
    void setLeastCoin(int c) override { coins = c; }
    void setLeaveTime(int s) override { time = s; }
    void setCurrMapId(int m) override { mapId = m; }
    void setCurrSceneId(int s) override { sceneId = s; }
    void setTipId(int t) override { tip = t; }
    void setStepNum(int s) override { stepNum = std::max(stepNum, s); }
    void addStepTarget(Target* t) override { stepTargets.push_back(t); }

    Gate* gate = nullptr;
    Node* layer = nullptr;
    int type = 1;
    int coins = -100, time = -100, mapId = -100, sceneId = -100, tip = -100, stepNum = 0;
    std::vector<Target*> stepTargets;
    std::vector<RefPtr<Target>> none;
    std::vector<RefPtr<DynamicTarget>> noMovers;
};

/// A moving target of a given kind and size, standing still unless a test moves its status.
class TestMover : public DynamicTarget {
public:
    static TestMover* create(int id, double x, double y) {
        TestMover* mover = makeAutoreleased<TestMover>();
        mover->id_ = id;
        mover->width_ = 40;
        mover->height_ = 30;
        mover->setPosition(static_cast<float>(x + 20), static_cast<float>(y + 15));
        return mover;
    }
    void doAction(float, HookGame*) override { ++ticks; }
    int ticks = 0;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    TestMover() = default;
};

/// One level object: its lower-left corner in game space and its properties ("typeid=4001 point=1").
struct LevelObject {
    double x, y;
    std::string properties;
};

/// A 800×480 level with an empty "bg" layer and the objects in a "logic" group.
inline std::string levelText(const std::vector<LevelObject>& objects, bool withLogic = true) {
    std::ostringstream out;
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="50" height="30" tilewidth="16" tileheight="16" infinite="0">
 <layer id="1" name="bg" width="50" height="30"><data encoding="csv">)";
    for (int i = 0; i < 50 * 30; ++i) out << (i ? ",0" : "0");
    out << "</data></layer>\n";
    if (withLogic) {
        out << " <objectgroup id=\"2\" name=\"logic\">\n";
        int id = 1;
        for (const LevelObject& object : objects) {
            out << "  <object id=\"" << id++ << "\" x=\"" << object.x << "\" y=\"" << 480 - object.y
                << "\"><properties>";
            std::istringstream props(object.properties);
            std::string pair;
            while (props >> pair) {
                const size_t eq = pair.find('=');
                const std::string value = pair.substr(eq + 1);
                const char* type = value.find('.') == std::string::npos ? "int" : "float";
                out << "<property name=\"" << pair.substr(0, eq) << "\" type=\"" << type << "\" value=\"" << value
                    << "\"/>";
            }
            out << "</properties></object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

class GateTest : public HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        gameOf.layer = layer;
    }

    /// Loads the level text as gate 1 into the game.
    Gate& load(const std::vector<LevelObject>& objects) {
        TileMapNode* map = TileMapNode::create(TmxReader::parse(levelText(objects), "tmx/1.tmx"));
        EXPECT_NE(map, nullptr);
        gate = std::make_unique<Gate>(1, [this](int id, int, double x, double y) -> DynamicTarget* {
            if (id < 5001 || id > 5017 || id == 5010 || id == 5016) return nullptr;
            return TestMover::create(id, x, y);
        });
        gameOf.gate = gate.get();
        gate->initSelf(&gameOf, map);
        return *gate;
    }

    void tickGate(int frames = 1) {
        for (int i = 0; i < frames; ++i) gate->doAction(1.0f / 60, &gameOf);
    }

    bool onLayer(Node* node) const { return node->getParent() == layer; }

    /// Settings of a plain style-0 gate with a clock, a target and a next gate.
    static constexpr const char* kSettings =
        "typeid=999 coins=650 time=45 nextscene=2 nextscene2=-1 map=11 scene=1 tips=3";

    TestGateGame gameOf;
    std::unique_ptr<Gate> gate;
};

} // namespace qh
