// The test gates of every moving kind, loaded through the gate with the real
// factory: on the forest and on the cloud scenery, drawn through the off-screen
// renderer (written to $QH_SNAPSHOT_DIR when it is set, to be looked at), and a
// fire lotus whose cloud is missing, shown where the level put it and caught.

#include "Classes/movers/DynamicTargetControl.h"
#include "Classes/movers/DynamicTargetHuoHuaLian.h"
#include "engine/render/SdlRenderer.h"
#include "game/GateFixture.h"
#include "support/TestData.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

class MoverGateSnapshotTest : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        FileUtils::shared().addSearchPath(QH_TEST_DATA_DIR);
        renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
        ASSERT_TRUE(renderer->isValid());
        Director::getInstance().setRenderer(renderer.get());
        Global::getInstance()->initCurrGameLayerLoadDynamicTarget();
    }
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        GateTest::TearDown();
        renderer.reset();
    }
    Gate& loadFile(const char* file) { return loadMap(TileMapNode::create(file)); }
    Gate& loadText(const std::vector<LevelObject>& objects) {
        return loadMap(TileMapNode::create(TmxReader::parse(levelText(objects), "tmx/1.tmx")));
    }
    Gate& loadMap(TileMapNode* map) {
        EXPECT_NE(map, nullptr);
        gate = std::make_unique<Gate>(1, DynamicTargetControl::factory());
        gameOf.gate = gate.get();
        gate->initSelf(&gameOf, map);
        return *gate;
    }
    void draw(const char* name) {
        Director::getInstance().drawScene();
        keepSnapshot(*renderer, name);
    }
    Color4B at(Vec2 p) const { return renderer->pixelAt(int(p.x), int(480 - p.y)); }
    /// A grid of pixels around a point, where a figure stands.
    std::vector<Color4B> around(Vec2 p) const {
        std::vector<Color4B> pixels;
        for (int dx = -12; dx <= 12; dx += 4) {
            for (int dy = -12; dy <= 12; dy += 4) pixels.push_back(at({p.x + dx, p.y + dy}));
        }
        return pixels;
    }
    static bool same(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
        return std::equal(a.begin(), a.end(), b.begin(),
                          [](Color4B x, Color4B y) { return x.r == y.r && x.g == y.g && x.b == y.b; });
    }
    /// Every mover that no princess hides changes the picture where it stands.
    void expectEveryMoverDrawn() {
        for (const RefPtr<DynamicTarget>& mover : gate->getDynamicTargets()) {
            Node* figure = mover->getArmature();
            if (!figure->isVisible()) continue;
            const std::vector<Color4B> shown = around(figure->getPosition());
            figure->setVisible(false);
            Director::getInstance().drawScene();
            EXPECT_FALSE(same(shown, around(figure->getPosition()))) << "kind " << mover->getId();
            figure->setVisible(true);
            Director::getInstance().drawScene();
        }
    }
    /// Figures of the gate's movers that are hidden this frame.
    int hiddenMovers() const {
        int n = 0;
        for (const RefPtr<DynamicTarget>& mover : gate->getDynamicTargets()) n += !mover->getArmature()->isVisible();
        return n;
    }
    static std::vector<int> kindsOf(const Gate& g) {
        std::vector<int> ids;
        for (const RefPtr<DynamicTarget>& mover : g.getDynamicTargets()) ids.push_back(mover->getId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::unique_ptr<SdlRenderer> renderer;
};

// Kept in ascending order to match the sorted result of kindsOf; 5002 and 5015 each stand twice in
// a level.
const std::vector<int> kEveryKind = {5002, 5002, 5004, 5005, 5006, 5007, 5008, 5009, 5013, 5014, 5015, 5015, 5017};

TEST_F(MoverGateSnapshotTest, ForestGateShowsEveryKind) {
    Gate& g = loadFile("tmx/movers_ground.tmx");
    EXPECT_EQ(kindsOf(g), kEveryKind);
    tickGate(45);
    draw("movers_ground.png");
    EXPECT_GT(hiddenMovers(), 0); // near the princess
    expectEveryMoverDrawn();
}

TEST_F(MoverGateSnapshotTest, CloudGateCarriesTheMonstersAndALotus) {
    Gate& g = loadFile("tmx/movers_cloud.tmx");
    EXPECT_EQ(kindsOf(g), kEveryKind);
    int ridingLotuses = 0;
    for (const RefPtr<DynamicTarget>& mover : g.getDynamicTargets()) {
        const int id = mover->getId();
        const bool rides = mover->getStatus() == DynamicTarget::kOnCloud;
        if (id == DynamicTargetHuoHuaLian::kId) {
            ridingLotuses += rides;
            // The lotus whose cloud is missing stands on its own place.
            if (!rides) { EXPECT_EQ(mover->getArmature()->getPosition(), Vec2(725, 45)); }
        } else {
            EXPECT_EQ(rides, id <= 5006) << "kind " << id;
        }
        EXPECT_EQ(mover->getArmature()->getParent(), layer) << "kind " << id;
        if (Node* own = mover->getAttachedFigure()) { EXPECT_EQ(own->getParent(), layer) << "kind " << id; }
    }
    EXPECT_EQ(ridingLotuses, 1);
    // Each lotus knows the cloud and the place the level gave it.
    std::vector<std::pair<int, int>> lotusClouds;
    for (const RefPtr<DynamicTarget>& mover : g.getDynamicTargets()) {
        if (auto* lotus = dynamic_cast<DynamicTargetHuoHuaLian*>(mover.get()))
            lotusClouds.push_back({lotus->getYunIndex(), lotus->getPointIndex()});
    }
    const std::vector<std::pair<int, int>> fromTheLevel = {{1, 2}, {7, 1}};
    EXPECT_EQ(lotusClouds, fromTheLevel);
    tickGate(45);
    draw("movers_cloud.png");
    expectEveryMoverDrawn();
}

TEST_F(MoverGateSnapshotTest, LotusWhoseCloudIsMissingStandsWhereTheLevelPutItAndIsCaught) {
    Gate& g = loadText(
        {{0, 0, "typeid=999 time=30 nextscene=-1 map=15"},
         {80, 300, "typeid=9001 cloudid=1 direction=2 speed=10 cloudpoint1=1 cloudpoint2=1 cloudpoint3=1"},
         {kPivotX - 25, 100, "typeid=5015 starttype=0 cloudin=7 point=1"}});
    ASSERT_EQ(g.getDynamicTargets().size(), 1u);
    DynamicTarget* lotus = g.getDynamicTargets()[0].get();
    EXPECT_EQ(lotus->getStatus(), DynamicTarget::kStill);
    EXPECT_EQ(lotus->getArmature()->getParent(), layer);
    EXPECT_EQ(lotus->getArmature()->getPosition(), Vec2(kPivotX, 125));
    Hanger* hook = Hanger::create(32, 10, 2, 9, 10, 0);
    layer->addChild(hook);
    layer->addChild(hook->getRope());
    hook->setAngle(270);
    hook->setStatus(Hanger::kThrown);
    for (int i = 0; i < 400 && hook->getStatus() == Hanger::kThrown; ++i) {
        hook->doAction(1.0f / 60, &gameOf);
        tickGate();
    }
    EXPECT_EQ(hook->getGrabbedCatch(), lotus);
    for (int i = 0; i < 600 && !g.getDynamicTargets().empty(); ++i) {
        hook->doAction(1.0f / 60, &gameOf);
        tickGate();
    }
    EXPECT_TRUE(g.getDynamicTargets().empty());
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 50);
}

// The clam's pearl and the princess's ring lie under their figures, except where a mover goes
// into the cloud list by itself: there the figure comes first.
TEST_F(MoverGateSnapshotTest, AMoversOwnPictureGoesUnderItsFigureOffTheCloudList) {
    const auto index = [this](Node* child) {
        const auto& children = layer->getChildren();
        return std::find(children.begin(), children.end(), child) - children.begin();
    };
    const struct {
        const char* settings;
        int id;
        bool under;
    } cases[] = {
        {"typeid=999 time=30 nextscene=-1 map=11", 5009, true},
        {"typeid=999 time=30 nextscene=-1 map=11", 5005, true},
        {"typeid=999 time=30 nextscene=-1 map=15", 5005, true},  // on its own dark cloud
        {"typeid=999 time=30 nextscene=-1 map=15", 5009, false}, // in the cloud list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " kind " + std::to_string(c.id));
        layer->removeAllChildren();
        Gate& g = loadText({{0, 0, c.settings}, {300, 200, "typeid=" + std::to_string(c.id)}});
        ASSERT_EQ(g.getDynamicTargets().size(), 1u);
        DynamicTarget* mover = g.getDynamicTargets()[0].get();
        Node* own = mover->getAttachedFigure();
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->getParent(), layer);
        EXPECT_EQ(index(own) < index(mover->getArmature()), c.under);
    }
}

} // namespace
} // namespace qh
