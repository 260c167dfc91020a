// The world map: which map the carousel shows in each slot, its locks and
// tints, its swipes and taps, and the two things its entrance must not lose
// (the maps after a closed map 0, the prop counts held only in memory).
#include "Classes/shell/Global.h"
#include "Classes/shell/PromptLayer.h"
#include "FrontendFixture.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDirectory.h"

namespace qh {
namespace {

class WorldMapTest : public FrontendTest {
protected:
    /// The map opened straight from a running main screen, started and still.
    BigLevelMenu* openMap() {
        if (!host_) launchToPanel();
        Player::getInstance()->setGuideSlipBigGate(false);
        holder().replaceScene(holder().getBigLevelMenu(nullptr));
        BigLevelMenu* map = arrive<BigLevelMenu>();
        if (map) settle([&] { return map->isBusy(); });
        return map;
    }
    static std::string pictureOf(Sprite* s) { return s ? s->getPictureName() : "none"; }
};

// "lastmapid" as the store holds it at launch. The carousel takes it modulo 5; Player refuses a
// stored value past 5 when it loads the profile (logged), so 7 never reaches the map and shows map 0.
TEST_F(WorldMapTest, LastMapIdPicksTheCentreAndTheSlotsShowItsNeighbours) {
    struct Case {
        int lastMapId;
        int centre;
    } cases[] = {{0, 0}, {2, 2}, {4, 4}, {5, 0}, {7, 0}};
    TempDirectory dir("qh-worldmap");
    for (const Case& c : cases) {
        SCOPED_TRACE("lastmapid " + std::to_string(c.lastMapId));
        launchToPanel(false, dir.file("profile.sqlite"));
        host().store().setInt("lastmapid", c.lastMapId);
        host().store().flush();
        launchToPanel(false, dir.file("profile.sqlite"));
        BigLevelMenu* map = openMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getCurrentMap(), c.centre);
        for (int slot = 0; slot < BigLevelMenu::kSlotCount; ++slot) {
            const int shown = (c.centre + slot + 4) % 5;
            EXPECT_EQ(map->getSlotMap(slot), shown) << "slot " << slot;
            EXPECT_EQ(pictureOf(map->getSlotPicture(slot)), BigLevelMenu::kMaps[shown].picture);
        }
        EXPECT_EQ(pictureOf(map->getNameSprite()), BigLevelMenu::kMaps[c.centre].name);
        EXPECT_EQ(host().store().getInt("lastmapid", -1), c.lastMapId) << "the map writes nothing back";
        host_.reset();
    }
}

TEST_F(WorldMapTest, TurnsWrapAroundAndAClosedMapIsLockedAndGreyWhereverItStands) {
    launchToPanel();
    Player::getInstance()->setMapOpenStatusByMapId(4, true);
    BigLevelMenu* map = openMap();
    ASSERT_NE(map, nullptr);
    // Map 1 is closed and sits at the right of the centre (slot 2), map 4 open at its left.
    EXPECT_TRUE(map->getSlotLock(2)->isVisible());
    EXPECT_FALSE(map->getSlotLock(0)->isVisible());
    EXPECT_EQ(map->getSlotPicture(2)->getColor(), BigLevelMenu::kGrey);
    EXPECT_EQ(map->getSlotPicture(1)->getColor(), BigLevelMenu::kWhite);
    // In its slot the map's picture sits at (-3, -3) and a lock at (0, 12).
    EXPECT_EQ(map->getSlotPicture(1)->getPosition(), Vec2(-3, -3));
    EXPECT_EQ(map->getSlotLock(2)->getPosition(), Vec2(0, 12));

    swipe({300, 250}, {600, 250});
    EXPECT_EQ(map->getCurrentMap(), 4) << "right from map 0 is map 4";
    // After a turn to the right slot 0 slides into the centre with map 4; map 0 leaves from slot 1.
    EXPECT_EQ(map->getSlotMap(0), 4);
    EXPECT_EQ(pictureOf(map->getSlotPicture(0)), BigLevelMenu::kMaps[4].picture);
    EXPECT_EQ(map->getSlotPicture(0)->getColor(), BigLevelMenu::kWhite);
    EXPECT_EQ(map->getSlotMap(1), 0);
    EXPECT_EQ(pictureOf(map->getNameSprite()), BigLevelMenu::kMaps[4].name);
    settle([&] { return map->isBusy(); });
    swipe({600, 250}, {300, 250});
    settle([&] { return map->isBusy(); });
    swipe({600, 250}, {300, 250});
    EXPECT_EQ(map->getCurrentMap(), 1);
    // After a turn to the left slot 2 ends in the centre: closed map 1 is shown there grey, with its lock.
    EXPECT_EQ(map->getSlotMap(2), 1);
    EXPECT_TRUE(map->getSlotLock(2)->isVisible());
    EXPECT_EQ(map->getSlotPicture(2)->getColor(), BigLevelMenu::kGrey);
    EXPECT_EQ(pictureOf(map->getNameSprite()), BigLevelMenu::kMaps[1].name);
    settle([&] { return map->isBusy(); });

    const int before = clicks();
    tapAt(kMapCentre);
    ASSERT_EQ(countOf<PromptLayer>(), 1u) << "a closed map explains itself";
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(map->isBlocked());
    EXPECT_EQ(host().store().getInt("lastmapid", -1), 0);
}

TEST_F(WorldMapTest, FiftyPointsIsATapAndATapEndingOutsideTheCentreIsNothing) {
    struct Case {
        Vec2 from, to;
        int map;
        bool opens;
    } cases[] = {
        {{375, 250}, {425, 250}, 0, true},  // exactly 50: no swipe, and both ends inside the centre
        {{380, 250}, {431, 250}, 4, false}, // 51 to the right: the previous map
        {{400, 250}, {400, 420}, 0, false}, // began inside, ended outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + " to " + std::to_string(c.to.x));
        launchToPanel();
        BigLevelMenu* map = openMap();
        ASSERT_NE(map, nullptr);
        swipe(c.from, c.to);
        EXPECT_EQ(map->getCurrentMap(), c.map);
        host().step(1);
        EXPECT_EQ(find<SimleLevelMenu>() != nullptr, c.opens);
        host_.reset();
    }
}

// Two taps on an open centre within one frame, before the switch takes effect: one gate list.
TEST_F(WorldMapTest, AnOpenMapIsEnteredOnceHoweverOftenItIsTapped) {
    launchToPanel();
    ASSERT_NE(openMap(), nullptr);
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        host().touchDown(kMapCentre);
        host().touchUp(kMapCentre);
    }
    host().step(3);
    EXPECT_EQ(log.count("SimleLevelMenu::~SimleLevelMenu"), 0);
    EXPECT_EQ(countOf<SimleLevelMenu>(), 1u);
    EXPECT_EQ(sent("level"), 1);
}

// With map 0 closed in the store the other four keep their own pictures, names and flags.
TEST_F(WorldMapTest, AClosedMapZeroShiftsNoOtherMap) {
    launchToPanel();
    Player* player = Player::getInstance();
    player->setMapOpenStatusByMapId(0, false);
    player->setMapOpenStatusByMapId(1, true);
    player->setLastMapId(1);
    LogCapture log;
    BigLevelMenu* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.countErrors("BigLevelMenu::onEnter    error baoxiangguo is not open!"), 1);
    EXPECT_EQ(map->getCurrentMap(), 1);
    EXPECT_EQ(pictureOf(map->getSlotPicture(1)), BigLevelMenu::kMaps[1].picture);
    EXPECT_EQ(pictureOf(map->getNameSprite()), BigLevelMenu::kMaps[1].name);
    EXPECT_FALSE(map->getSlotLock(1)->isVisible());
    EXPECT_TRUE(map->getSlotLock(0)->isVisible()) << "map 0 is shown closed";
    tapAt(kMapCentre);
    EXPECT_EQ(Global::getInstance()->getSelectGateType(), 1);
    SimleLevelMenu* gates = arrive<SimleLevelMenu>();
    ASSERT_NE(gates, nullptr);
    EXPECT_EQ(gates->getGateIds().front(), 19);
}

TEST_F(WorldMapTest, EnteringKeepsThePropCountsHeldOnlyInMemory) {
    launchToPanel();
    Player* player = Player::getInstance();
    player->appendPropNum(2, 3);
    player->appendPropNum(1, 250);
    player->appendPropNum(13, 4); // the last of the 14 counts
    const int bombs = player->getPropNum(2), ingots = player->getPropNum(1), last = player->getPropNum(13);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(player->getPropNum(2), bombs);
    EXPECT_EQ(player->getPropNum(1), ingots);
    EXPECT_EQ(player->getPropNum(13), last);
    EXPECT_EQ(host().store().getInt("player_propid_2", -1), bombs);
}

} // namespace
} // namespace qh
