// Every gate's shipped level, read as the game reads it: each gate id has its
// file and loads without an error line; the gates chain through each map and
// on to the next; the coin target rises and the clock falls along a map; each
// kind of target meets the player somewhere, its tip on the gate that brings
// it; the cloud scenery is the last map's; the tutorial gates hold their step
// targets.
#include <map>
#include <set>
#include <vector>

#include "Classes/movers/DynamicTargetControl.h"
#include "Classes/shell/Global.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TileMapNode.h"
#include "game/GateFixture.h"

namespace qh {
namespace {

constexpr int kGatesPerMap = 18;
constexpr int kNoGate = -1;

std::vector<int> shippedGateIds() {
    std::vector<int> ids{0};
    for (int id = 1; id <= 90; ++id) ids.push_back(id);
    for (int id = 994; id <= 999; ++id) ids.push_back(id);
    return ids;
}

int placeOf(int gate) { return (gate - 1) % kGatesPerMap + 1; }
int mapOf(int gate) { return (gate - 1) / kGatesPerMap; }

/// The scenery a gate is drawn in: a map's own on the road; on the tutorial gates the forest, but
/// the clouds the role skill of 998 stops and the desert of the gem stage.
int sceneryOf(int gate) {
    if (gate >= 1 && gate <= 90) return mapOf(gate);
    if (gate == 998) return Gate::kCloudStyle;
    return gate == 999 ? 3 : 0;
}

/// What one level gave the game while it loaded.
struct Loaded {
    int coins = 0, time = 0, next = 0, style = -1, tip = 0, stepNum = 0, steps = 0, targets = 0, clouds = 0;
    int mapId = 0, firstStepKind = 0; // the kind of the step target taught first
    std::set<int> kinds;              // static and moving ids, as the level names them
    bool allOnClouds = true;
    std::vector<std::string> errors;
};

class ShippedLevelsTest : public GateTest {
protected:
    Loaded loadShipped(int id, int type = 1) {
        Loaded out;
        gameOf = TestGateGame();
        gameOf.layer = layer;
        gameOf.type = type;
        Global::getInstance()->setSelectGateNextGateId(-100);
        LogCapture logs;
        TileMapNode* map = TileMapNode::create(Gate::fileOf(id));
        EXPECT_NE(map, nullptr) << Gate::fileOf(id);
        if (!map) return out;
        auto movers = DynamicTargetControl::factory();
        auto loaded = std::make_unique<Gate>(id, [&](int kind, int type, double x, double y) -> DynamicTarget* {
            out.kinds.insert(kind);
            return movers(kind, type, x, y);
        });
        gameOf.gate = loaded.get();
        loaded->initSelf(&gameOf, map);
        out.errors = logs.errors();
        out.coins = gameOf.coins;
        out.time = gameOf.time;
        out.tip = gameOf.tip;
        out.next = Global::getInstance()->getSelectGateNextGateId();
        out.style = loaded->getStyle();
        out.stepNum = gameOf.stepNum;
        out.steps = static_cast<int>(gameOf.stepTargets.size());
        out.mapId = gameOf.mapId;
        if (!gameOf.stepTargets.empty()) out.firstStepKind = gameOf.stepTargets.back()->getId();
        out.targets = loaded->getTargetTotalNum();
        out.clouds = static_cast<int>(loaded->getFrames().size());
        for (const RefPtr<Target>& t : loaded->getTargets()) {
            out.kinds.insert(t->getId());
            out.allOnClouds = out.allOnClouds && t->getStatus() == Target::kOnCloud;
        }
        layer->removeAllChildren();
        gameOf.gate = nullptr;
        return out;
    }
    const Loaded& level(int id) {
        auto found = levels_.find(id);
        if (found == levels_.end()) found = levels_.emplace(id, loadShipped(id)).first;
        return found->second;
    }
    std::map<int, Loaded> levels_;
};

TEST_F(ShippedLevelsTest, EveryGateHasALevelThatLoadsWithoutAnErrorLine) {
    for (int id : shippedGateIds()) {
        SCOPED_TRACE(Gate::fileOf(id));
        const Loaded& l = level(id);
        // Pictures and scenery effects not drawn yet log as missing and show placeholders; the level
        // itself must read whole.
        for (const std::string& line : l.errors) EXPECT_EQ(line.find("level "), std::string::npos) << line;
        EXPECT_GT(l.targets, 0);
        EXPECT_GT(l.coins, 0);
        EXPECT_GT(l.time, 0);
        EXPECT_EQ(l.style, sceneryOf(id)) << "the scenery of the gate's map";
        EXPECT_EQ(l.style == Gate::kCloudStyle, l.clouds > 0) << "clouds where the scenery has them";
        if (l.style == Gate::kCloudStyle) { EXPECT_TRUE(l.allOnClouds) << "every static target rides a cloud"; }
        // A moving kind without a class would log "no moving target of kind" above.
        for (int kind : l.kinds) EXPECT_TRUE(kind >= 4001 && kind <= 5017) << "kind " << kind;
    }
}

TEST_F(ShippedLevelsTest, TheGatesChainThroughEachMapAndOnToTheNext) {
    for (int id = 1; id <= 90; ++id) {
        SCOPED_TRACE(id);
        const int place = placeOf(id);
        const int nextMapFirst = mapOf(id) < 4 ? (mapOf(id) + 1) * kGatesPerMap + 1 : kNoGate;
        EXPECT_EQ(level(id).next, place < 9 ? id + 1 : nextMapFirst);
    }
    std::vector<int> road;
    for (int id = 1; id != kNoGate && road.size() < 100; id = level(id).next) road.push_back(id);
    std::vector<int> normalGates;
    for (int m = 0; m < 5; ++m)
        for (int place = 1; place <= 9; ++place) normalGates.push_back(m * kGatesPerMap + place);
    EXPECT_EQ(road, normalGates) << "from gate 1 the road passes each map's nine gates in turn";
    EXPECT_EQ(level(0).next, 1);
    for (int id = 994; id <= 999; ++id) EXPECT_EQ(level(id).next, kNoGate) << id;
}

TEST_F(ShippedLevelsTest, TheCoinTargetRisesAndTheClockFallsThroughAMap) {
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(m);
        const int first = m * kGatesPerMap + 1;
        for (int id = first + 1; id < first + 9; ++id) {
            EXPECT_GT(level(id).coins, level(id - 1).coins) << id;
            EXPECT_LE(level(id).time, level(id - 1).time) << id;
        }
        for (int hidden = first + 9; hidden < first + 12; ++hidden)
            EXPECT_GE(level(hidden).coins, level(first + 8).coins) << "hidden gate " << hidden;
        if (m > 0) { EXPECT_GT(level(first).coins, level(first - kGatesPerMap).coins) << "each map starts harder"; }
    }
}

TEST_F(ShippedLevelsTest, EachKindMeetsThePlayerWithItsTipOnTheGateThatBringsIt) {
    // Kind -> its tip (shown once at the start of a game).
    const std::map<int, int> tips = {{4001, 31}, {4002, 32}, {4017, 39}, {5002, 40}, {5004, 41}, {5005, 42}, {5006, 43},
                                     {5007, 44}, {5008, 45}, {5009, 46}, {5013, 47}, {5015, 48}, {5017, 49}};
    std::map<int, int> firstGate; // kind -> first normal gate on the road that holds it
    for (int m = 0; m < 5; ++m)
        for (int place = 1; place <= 9; ++place) {
            const int id = m * kGatesPerMap + place;
            for (int kind : level(id).kinds) firstGate.emplace(kind, id);
        }
    for (int kind = 4001; kind <= 4017; ++kind) EXPECT_TRUE(firstGate.count(kind)) << "static kind " << kind;
    for (int kind : {5002, 5004, 5005, 5006, 5007, 5008, 5009, 5011, 5012, 5013, 5014, 5015, 5017})
        EXPECT_TRUE(firstGate.count(kind)) << "moving kind " << kind;
    for (int id = 1; id <= 90; ++id) {
        const int tip = level(id).tip;
        if (!tip) continue;
        auto kind = std::find_if(tips.begin(), tips.end(), [&](const auto& row) { return row.second == tip; });
        ASSERT_NE(kind, tips.end()) << "gate " << id << " shows tip " << tip;
        EXPECT_TRUE(level(id).kinds.count(kind->first)) << "gate " << id << " shows the tip of a kind it lacks";
        if (kind->first >= 5000) { EXPECT_EQ(firstGate[kind->first], id) << "the tip of kind " << kind->first; }
    }
}

TEST_F(ShippedLevelsTest, TheTutorialGatesHoldTheirStepTargets) {
    // Every aim step has its target: stages 4 and 5 share 997; 999 guides the catch that completes the
    // gems, then the magnet's aim.
    struct Case {
        int gate;
        int steps;
    } cases[] = {{994, 1}, {995, 1}, {996, 1}, {997, 5}, {998, 1}, {999, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        const Loaded l = loadShipped(c.gate, 2);
        EXPECT_EQ(l.stepNum, c.steps);
        EXPECT_EQ(l.steps, c.steps);
        EXPECT_GT(l.mapId, 10) << "a trial map, captioned as the trial";
    }
    const Loaded gems = loadShipped(999, 2);
    for (int gem = 4012; gem <= 4016; ++gem) EXPECT_TRUE(gems.kinds.count(gem)) << "the magnet stage needs gem " << gem;
    EXPECT_EQ(gems.firstStepKind, 4015) << "the stage empties the yellow gem; its catch starts the magnet";
}

} // namespace
} // namespace qh
