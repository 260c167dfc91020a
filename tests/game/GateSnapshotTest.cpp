// Pictures of loaded gates through the off-screen renderer: the busiest test gate
// and a cloud-style gate. Each is written to $QH_SNAPSHOT_DIR when it is set, so
// that it can be looked at.

#include "engine/render/SdlRenderer.h"
#include "game/GateFixture.h"
#include "support/TestData.h"
#include "support/Snapshots.h"

#include <vector>

namespace qh {
namespace {

// Hides a node, draws again and compares pixels: a pixel that changes shows that the node was
// really visible there. The fixture owns the renderer, and the Director only borrows it for the
// length of a test.
class GateSnapshotTest : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        FileUtils::shared().addSearchPath(QH_TEST_DATA_DIR);
        renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
        // Must stop the test before the Director gets a renderer that cannot draw.
        ASSERT_TRUE(renderer->isValid());
        Director::getInstance().setRenderer(renderer.get());
    }
    void TearDown() override {
        // The Director lets go of the renderer first and the renderer is destroyed last, so
        // nothing drawn or released by the base TearDown can reach a dead renderer.
        Director::getInstance().setRenderer(nullptr);
        GateTest::TearDown();
        renderer.reset();
    }
    void draw(const char* name) {
        Director::getInstance().drawScene();
        keepSnapshot(*renderer, name);
    }
    // Game space counts y upwards and the picture counts rows downwards, so y 100 is row 380. A
    // point needs a y above 0 and up to 480 to fall on the rows 0 to 479.
    Color4B at(Vec2 p) const { return renderer->pixelAt(int(p.x), int(480 - p.y)); }

    std::unique_ptr<SdlRenderer> renderer;
};

bool same(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(GateSnapshotTest, BusyGateDrawsItsTargetsOverItsBackground) {
    TileMapNode* map = TileMapNode::create("tmx/busy_gate.tmx");
    ASSERT_NE(map, nullptr);
    gate = std::make_unique<Gate>(1);
    gameOf.gate = gate.get();
    gate->initSelf(&gameOf, map);
    ASSERT_EQ(gate->getTargetTotalNum(), 60);
    draw("busy_gate.png");
    // The first, the last and one target in between stand for all 60. Each is made visible again
    // before the next one is tried.
    for (int i : {0, 16, 59}) {
        Target* target = gate->getTargets()[i].get();
        const Color4B shown = at(target->getPosition());
        target->setVisible(false);
        Director::getInstance().drawScene();
        EXPECT_FALSE(same(shown, at(target->getPosition()))) << "target " << i;
        target->setVisible(true);
    }
}

TEST_F(GateSnapshotTest, CloudGateDrawsRidersOverTheirClouds) {
    // Cloud movement depends on the time ratio, which is shared by all tests, so it is set here.
    Global::getInstance()->setTimeRatio(1);
    Gate& g = load({{0, 0, "typeid=999 time=30 nextscene=-1 map=15"},
                    {80, 300, "typeid=9001 cloudid=1 direction=2 speed=10 cloudpoint1=1 cloudpoint2=2 cloudpoint3=1"},
                    {0, 0, "typeid=4005 cloudin=1 point=1"},
                    {0, 0, "typeid=4009 cloudin=1 point=2"},
                    {0, 0, "typeid=4006 cloudin=1 point=3"},
                    {420, 120, "typeid=9001 cloudid=2 direction=1 speed=10 cloudpoint1=0 cloudpoint2=1 cloudpoint3=0"},
                    {0, 0, "typeid=4001 cloudin=2 point=2"},
                    {650, 60, "typeid=4003 cloudin=9"}});
    ASSERT_EQ(g.getFrames().size(), 2u);
    // Half a second of game time, so the picture shows clouds and riders after they have moved
    // together.
    tickGate(30);
    draw("cloud_gate.png");
    Frame* cloud = g.getFrames()[0].get();
    const Color4B withCloud = at(cloud->getSpriteDown()->getPosition());
    // A cloud consists of three sprites; hiding one alone could leave another covering the pixel
    // that is compared.
    cloud->getSpriteDown()->setVisible(false);
    cloud->getSpriteMiddle()->setVisible(false);
    cloud->getSpriteUp()->setVisible(false);
    Director::getInstance().drawScene();
    EXPECT_FALSE(same(withCloud, at(cloud->getSpriteDown()->getPosition())));
}

TEST_F(GateSnapshotTest, ShippedGatesDrawTheirBackgroundUnderTheirTargets) {
    for (int id = 0; id <= 999; ++id) {
        if (!Gate::isGateId(id) || !FileUtils::shared().isFileExist(Gate::fileOf(id))) continue;
        SCOPED_TRACE(Gate::fileOf(id));
        // Values from the previous level must not carry over. The new game has no layer, so the
        // layer has to be set again before loading.
        gameOf = TestGateGame();
        gameOf.layer = layer;
        std::unique_ptr<Gate> loaded = Gate::getInstance(id, &gameOf);
        ASSERT_NE(loaded, nullptr);
        Director::getInstance().drawScene();
        const Color4B background = at({5, 5});
        EXPECT_FALSE(same(background, Color4B{0, 0, 0, 255})) << "no \"bg\" drawn";
        draw(("gate_" + std::to_string(id) + ".png").c_str());
        // Moving targets walk over the static ones; each static picture is looked at past them.
        for (const RefPtr<DynamicTarget>& mover : loaded->getDynamicTargets()) {
            // A moving target may have no figure yet, hence the check for null.
            if (Node* figure = mover->getArmature()) figure->setVisible(false);
        }
        // A few pixels around the centre: a picture's flat fill may match the scenery behind it at one.
        const Vec2 around[] = {{0, 0}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}};
        for (const RefPtr<Target>& target : loaded->getTargets()) {
            std::vector<Color4B> shown;
            // The colours are taken before the target is hidden and compared with the same five
            // points afterwards; one difference is enough.
            for (Vec2 d : around) shown.push_back(at(target->getPosition() + d));
            target->setVisible(false);
            Director::getInstance().drawScene();
            bool changed = false;
            for (size_t i = 0; i < shown.size(); ++i)
                changed = changed || !same(shown[i], at(target->getPosition() + around[i]));
            EXPECT_TRUE(changed) << "target " << target->getId();
            target->setVisible(true);
        }
        // Every level is drawn on the same layer, so its nodes must go before the next one loads,
        // or the old pictures would show through.
        layer->removeAllChildren();
    }
}

} // namespace
} // namespace qh
