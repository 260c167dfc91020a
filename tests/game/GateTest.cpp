/*
 * Loads small levels written as text and checks what the gate makes of them: the settings handed
 * to the game, the counts, the drawing order and the errors logged for bad objects. Other tests
 * set the status of a target by hand and tick the gate, which then pays, removes, hides or carries
 * it. The last ones run a real throw of the hook and load each level file found. Most tests go
 * through load, which installs the gate in gameOf before it reads the map; counts and logs are
 * read after that.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Classes/game/GameControl.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/MusicControl.h"
#include "support/TempDirectory.h"
#include "engine/base/Log.h"
#include "game/GateFixture.h"

namespace qh {
namespace {

// Gives the place of a node among the children of the layer, where a lower index means added
// earlier among nodes of equal z order. A node that is not on the layer gives -1, which would pass
// as lowest in a comparison.
int layerIndex(Node* layer, Node* child) {
    const auto& children = layer->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == child) return static_cast<int>(i);
    return -1;
}

// The three static targets and two movers make a total of 5. Only two of them count as gold, and
// only 5001 of the two movers counts as a ground mover.
TEST_F(GateTest, LoadsSettingsCountsAndTheMapBehindEverything) {
    Gate& g = load({{0, 0, kSettings},
                    {100, 100, "typeid=4003"},
                    {200, 150, "typeid=4005"},
                    {300, 100, "typeid=4006"},
                    {400, 200, "typeid=5001 starttype=1"},
                    {500, 200, "typeid=5011"}});
    EXPECT_EQ(gameOf.coins, 650);
    EXPECT_EQ(gameOf.time, 45);
    EXPECT_EQ(gameOf.mapId, 11);
    EXPECT_EQ(gameOf.sceneId, 1);
    EXPECT_EQ(gameOf.tip, 3);
    EXPECT_EQ(Global::getInstance()->getSelectGateNextGateId(), 2);
    EXPECT_EQ(g.getStyle(), 0);
    EXPECT_EQ(g.getTargets().size(), 3u);
    EXPECT_EQ(g.getDynamicTargets().size(), 2u);
    EXPECT_EQ(g.getGoldenNum(), 2);
    EXPECT_EQ(g.getTargetTotalNum(), 5);
    EXPECT_EQ(g.getCanGoundDynamicTargetNum(), 1);
    EXPECT_TRUE(g.getFrames().empty());
    EXPECT_EQ(audio_->backgroundMusicFile(), MusicControl::musicFile(0));

    // The map must be the first child and far below in z order, otherwise it would cover the
    // targets.
    Node* map = layer->getChildren().front();
    EXPECT_STREQ(map->className(), "TileMapNode");
    EXPECT_EQ(map->getLocalZOrder(), -999);
    // The gold's lower-left corner is where the level put it.
    Target* gold = g.getTargets()[0].get();
    // A node's position is its centre, so half of its size is taken off to get back to the corner
    // given in the level.
    EXPECT_FLOAT_EQ(gold->getPositionX() - gold->getContentSize().width / 2, 100);
    EXPECT_FLOAT_EQ(gold->getPositionY() - gold->getContentSize().height / 2, 100);
}

// Two orders are at work. The target list keeps the order of the file, so index 1 is the high
// stone, while the layer is filled from the top down: the heights 300, 200, 100, 100. Things lower
// on the screen are thus drawn over those behind them.
TEST_F(GateTest, HigherObjectsAreAddedFirstAndEqualHeightsInFileOrder) {
    Gate& g = load({{0, 0, kSettings},
                    {100, 100, "typeid=4003"},
                    {200, 300, "typeid=4006"},
                    {300, 100, "typeid=4003"},
                    {400, 200, "typeid=5001"}});
    Target* lowFirst = g.getTargets()[0].get();
    Target* high = g.getTargets()[1].get();
    Target* lowSecond = g.getTargets()[2].get();
    // The figure of a mover, not the mover itself, is what gets compared on the layer.
    Node* mover = g.getDynamicTargets()[0]->getArmature();
    EXPECT_LT(layerIndex(layer, high), layerIndex(layer, mover));
    EXPECT_LT(layerIndex(layer, mover), layerIndex(layer, lowFirst));
    EXPECT_LT(layerIndex(layer, lowFirst), layerIndex(layer, lowSecond));
}

TEST_F(GateTest, BadSettingsFallBackToSafeValuesAndNeverAStaleNextGate) {
    // Opens gate 30 so that a level may lead there as its alternative. Gate 31 stays closed, and
    // its row has to fall back to the plain next gate, 3.
    DateManger::getInstance()->saveGateOn(30, true);
    struct Case {
        const char* name;
        std::string settings; // empty: the level has no settings object
        int time, coins, next;
        const char* logged;
    } cases[] = {
        {"good", kSettings, 45, 650, 2, nullptr},
        {"no settings", "", Gate::kDefaultTime, Gate::kDefaultCoins, -1, "no settings object"},
        {"zero clock", "typeid=999 coins=5 time=0 nextscene=3 map=11", Gate::kDefaultTime, 5, 3, "\"time\" 0"},
        {"negative clock", "typeid=999 coins=5 time=-9 nextscene=3 map=11", Gate::kDefaultTime, 5, 3, "\"time\" -9"},
        {"clock at the top of int", "typeid=999 coins=5 time=2147483647 nextscene=3 map=11", Gate::kMaxTime, 5, 3,
         "\"time\" 2147483647"},
        {"next is no gate", "typeid=999 coins=5 time=9 nextscene=500 map=11", 9, 5, -1, "\"nextscene\" 500"},
        {"next none", "typeid=999 coins=5 time=9 nextscene=-1 map=11", 9, 5, -1, nullptr},
        {"open alternative", "typeid=999 time=9 nextscene=3 nextscene2=30 map=11", 9, 0, 30, nullptr},
        {"closed alternative", "typeid=999 time=9 nextscene=3 nextscene2=31 map=11", 9, 0, 3, nullptr},
        {"alternative no gate", "typeid=999 time=9 nextscene=3 nextscene2=4000 map=11", 9, 0, 3, "\"nextscene2\" 4000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover from an earlier gate. Each row must replace it, including those that end with
        // no next gate.
        Global::getInstance()->setSelectGateNextGateId(77);
        gameOf = TestGateGame();
        gameOf.layer = layer;
        // Created anew for each row, so that the errors of one row are not counted in the next.
        LogCapture logs;
        std::vector<LevelObject> objects = {{100, 100, "typeid=4003"}};
        // The settings come after the gold on purpose of the check: the gate has to find them
        // wherever they stand in the file.
        if (!c.settings.empty()) objects.push_back({0, 0, c.settings});
        load(objects);
        EXPECT_EQ(gameOf.time, c.time);
        EXPECT_EQ(gameOf.coins, c.coins);
        EXPECT_EQ(Global::getInstance()->getSelectGateNextGateId(), c.next);
        if (c.logged) EXPECT_EQ(logs.countErrors(c.logged), 1);
        else EXPECT_EQ(logs.countErrors("level tmx/1.tmx"), 0);
    }
}

TEST_F(GateTest, UnknownKindsAreSkippedAndLoggedWithoutCounting) {
    // Has to exist before the level loads, since the errors are logged during loading.
    LogCapture logs;
    // Each bad object covers its own path: static kinds on either side of the known range, movers
    // the test's factory answers with null, an unknown cloud, a typeid outside all ranges, and an
    // object with no typeid.
    Gate& g = load({{0, 0, kSettings},
                    {100, 100, "typeid=4003"},
                    {100, 100, "typeid=4018"},
                    {100, 100, "typeid=4000"},
                    {100, 100, "typeid=5010"},
                    {100, 100, "typeid=5099"},
                    {100, 100, "typeid=9003"},
                    {100, 100, "typeid=7"},
                    {100, 100, "point=2"}});
    EXPECT_EQ(g.getTargets().size(), 1u);
    EXPECT_TRUE(g.getDynamicTargets().empty());
    EXPECT_TRUE(g.getFrames().empty());
    EXPECT_EQ(g.getTargetTotalNum(), 1);
    for (const char* text :
         {"unknown target 4018", "unknown target 4000", "no moving target of kind 5010",
          "no moving target of kind 5099", "unknown cloud type 9003", "unknown typeid 7", "no \"typeid\""})
        EXPECT_EQ(logs.countErrors(text), 1) << text;
    // The number in the message is the object's id in the file: the settings are 1, the gold 2 and
    // the first bad object 3.
    EXPECT_EQ(logs.countErrors("level tmx/1.tmx: object 3: unknown target 4018"), 1);
}

TEST_F(GateTest, PointCountIsHeldToZeroToFourAndLogged) {
    struct Case {
        int count;
        const char* logged;
    } cases[] = {{0, nullptr}, {4, nullptr}, {5, "\"pointcount\" 5 held to 4"}, {-2, "\"pointcount\" -2 held to 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        LogCapture logs;
        Gate& g = load({{0, 0, kSettings}, {100, 100, "typeid=5002 pointcount=" + std::to_string(c.count)}});
        // A count out of range is corrected, not refused: the mover is there in all four rows.
        EXPECT_EQ(g.getDynamicTargets().size(), 1u);
        EXPECT_EQ(logs.countErrors("pointcount"), c.logged ? 1 : 0);
        if (c.logged) { EXPECT_EQ(logs.countErrors(c.logged), 1); }
    }
}

TEST_F(GateTest, TickPaysCollectedTargetsAndDropsCollectedAndDestroyedOnes) {
    Gate& g = load(
        {{0, 0, kSettings}, {100, 100, "typeid=4003"}, {200, 100, "typeid=4006"}, {300, 100, "typeid=4006"}});
    // The gate drops its own references in the tick. These keep both targets alive for the layer
    // checks that follow.
    RefPtr<Target> gold = g.getTargets()[0];
    RefPtr<Target> stone = g.getTargets()[1];
    // The counter is shared and may hold coins from earlier, so it is emptied before the amount is
    // compared.
    Global::getInstance()->initPropAwardGet();
    gold->setStatus(Target::kCollected, nullptr);
    stone->setStatus(Target::kDestroyed, nullptr);
    // One tick handles both: the collected gold pays 50 and goes, the destroyed stone goes without
    // paying. Of three targets one is left, and the gold count falls to 0.
    tickGate();
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 50);
    EXPECT_EQ(g.getTargets().size(), 1u);
    EXPECT_EQ(g.getTargetTotalNum(), 1);
    EXPECT_EQ(g.getGoldenNum(), 0);
    EXPECT_FALSE(onLayer(gold.get()));
    EXPECT_FALSE(onLayer(stone.get()));
    tickGate(); // paid once only
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 50);
    g.getTargets()[0]->setStatus(Target::kDestroyed, nullptr);
    tickGate();
    EXPECT_EQ(g.getTargetTotalNum(), 0);
}

TEST_F(GateTest, TickDropsGoneMoversAndFreezesOnlyMovingOnes) {
    Gate& g = load({{0, 0, kSettings}, {100, 100, "typeid=5001"}, {200, 100, "typeid=5002"}});
    // The cast holds because the factory of the fixture makes a TestMover for these kinds.
    auto* still = static_cast<TestMover*>(g.getDynamicTargets()[0].get());
    auto* moving = static_cast<TestMover*>(g.getDynamicTargets()[1].get());
    moving->setStatus(1, nullptr);
    // Stops movers that are on their way, but not those standing still: only the first one, whose
    // status was left alone, gets its tick.
    g.setIsDynamicTargetMoving(false);
    tickGate();
    EXPECT_EQ(still->ticks, 1);
    EXPECT_EQ(moving->ticks, 0);
    // Keeps the mover alive after the gate has dropped it, so that its place on the layer can
    // still be asked for.
    RefPtr<DynamicTarget> gone = still;
    still->setStatus(DynamicTarget::kGone, nullptr);
    tickGate();
    EXPECT_EQ(g.getDynamicTargets().size(), 1u);
    EXPECT_EQ(g.getTargetTotalNum(), 1);
    // The remaining 5002 is also a ground mover, so the count falls from 2 to 1 and not to 0.
    EXPECT_EQ(g.getCanGoundDynamicTargetNum(), 1);
    EXPECT_FALSE(onLayer(gone.get()));
}

// The walking monsters 5001 to 5006 count as ground movers; the others do not.
TEST_F(GateTest, OnlyTheMonstersCountAsGroundMovers) {
    // 5001 and 5006 are the two ends of the counted range, and 5007 is the first kind beyond it.
    Gate& g = load({{0, 0, kSettings},
                    {100, 100, "typeid=5001"},
                    {150, 100, "typeid=5006"},
                    {200, 100, "typeid=5007"},
                    {250, 100, "typeid=5011"}});
    EXPECT_EQ(g.getCanGoundDynamicTargetNum(), 2);
}

TEST_F(GateTest, HiddenTargetsStayHiddenForOneFrameOnly) {
    Gate& g = load({{0, 0, kSettings}, {100, 100, "typeid=4003"}, {200, 100, "typeid=5001"}});
    Target* gold = g.getTargets()[0].get();
    DynamicTarget* mover = g.getDynamicTargets()[0].get();
    EXPECT_TRUE(g.addHideTarget(gold));
    // A target already waiting to be hidden is refused, so it is listed once.
    EXPECT_FALSE(g.addHideTarget(gold));
    EXPECT_TRUE(g.addHideDynamicTarget(mover));
    // The first tick applies the hiding and uses up the request; the second finds none and shows
    // both again. Whoever wants a target to stay hidden has to ask again in each frame.
    tickGate();
    EXPECT_FALSE(gold->isVisible());
    EXPECT_FALSE(mover->isVisible());
    tickGate();
    EXPECT_TRUE(gold->isVisible());
    EXPECT_TRUE(mover->isVisible());
}

TEST_F(GateTest, TutorialTeachesTheLowestStepFirstAndEqualStepsInFileOrder) {
    // Set before loading, because the steps are gathered while the level is read.
    gameOf.type = GameControl::kTutorialGame;
    Gate& g = load({{0, 0, kSettings},
                    {100, 100, "typeid=4003 guidestep=2"},
                    {200, 100, "typeid=4003 guidestep=1"},
                    {300, 100, "typeid=4003 guidestep=2"},
                    {400, 100, "typeid=4003 guidestep=0"}});
    const auto& t = g.getTargets();
    // The highest step seen. The target with guidestep 0 belongs to no step and is missing from
    // the list below.
    EXPECT_EQ(gameOf.stepNum, 2);
    // The tutorial takes them from the end: step 1, then the first of step 2, then the third.
    EXPECT_EQ(gameOf.stepTargets, (std::vector<Target*>{t[2].get(), t[0].get(), t[1].get()}));
}

TEST_F(GateTest, CloudStyleCarriesRidersAndShowsThoseThatRideNoCloud) {
    Global::getInstance()->setTimeRatio(1);
    LogCapture logs;
    // Two objects name clouds that do not exist, 7 and 9. They are logged and placed at their own
    // coordinates instead of being dropped, so the total is still 4.
    Gate& g = load({{0, 0, "typeid=999 time=30 nextscene=-1 map=15"},
                    {100, 300, "typeid=9001 cloudid=1 direction=2 speed=20 cloudpoint1=1 cloudpoint2=1 cloudpoint3=1"},
                    {0, 0, "typeid=4006 cloudin=1 point=2"},
                    {600, 50, "typeid=4003 cloudin=7 point=1"},
                    {300, 80, "typeid=5015 cloudin=9 point=1"},
                    {500, 200, "typeid=5003"}});
    EXPECT_EQ(g.getStyle(), Gate::kCloudStyle);
    ASSERT_EQ(g.getFrames().size(), 2u); // the white cloud and the mover's dark cloud
    Frame* white = g.getFrames()[0].get();
    Target* rider = g.getTargets()[0].get();
    Target* stray = g.getTargets()[1].get();
    EXPECT_EQ(rider->getStatus(), Target::kOnCloud);
    EXPECT_TRUE(onLayer(rider));
    EXPECT_TRUE(onLayer(stray));
    // The stray stands exactly where the level put it, with its left edge at 600.
    EXPECT_FLOAT_EQ(stray->getPositionX() - stray->getContentSize().width / 2, 600);
    EXPECT_TRUE(onLayer(g.getDynamicTargets()[0].get()));
    EXPECT_EQ(logs.countErrors("rides no cloud"), 2);
    EXPECT_EQ(g.getTargetTotalNum(), 4);

    const float before = rider->getPositionX();
    const float strayBefore = stray->getPositionX();
    tickGate();
    // With a time ratio of 1 a cloud moves a tenth of its speed in each tick: speed 20 gives 2, to
    // the right for direction 2. The stray rides nothing and must stay where it is.
    EXPECT_FLOAT_EQ(rider->getPositionX(), before + 2);
    EXPECT_FLOAT_EQ(stray->getPositionX(), strayBefore);

    // A rider that leaves the game leaves its cloud in the same frame, frozen or not.
    g.setIsFrameMoving(false);
    // Held so that the address cannot be reused by another target before the comparison below.
    RefPtr<Target> kept = rider;
    rider->setStatus(Target::kDestroyed, nullptr);
    tickGate();
    EXPECT_TRUE(white->getCarriedTargets().empty());
    EXPECT_TRUE(g.getTargets().empty() || g.getTargets()[0] != kept);
}

// Writes its own level files into a temporary folder: one cut off in the middle of a tag, one
// whole, and one without its object group. A gate id without a file and ids outside the known
// ranges complete the cases.
TEST_F(GateTest, GetInstanceRefusesUnknownIdsAndUnreadableMaps) {
    TempDirectory dir;
    std::filesystem::create_directories(dir.file("tmx"));
    // Every gate ships a level, so the folder stands alone in the search (87 has no file there).
    std::ofstream(dir.file("tmx/85.tmx")) << "<map><layer";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(dir.file("tmx/86.tmx")) << levelText({{0, 0, kSettings}, {100, 100, "typeid=4003"}});
    std::ofstream(dir.file("tmx/994.tmx")) << levelText({}, false);
    // Replaces the whole search list; adding the folder would still let a shipped level answer for
    // gate 87.
    FileUtils::shared().setSearchPaths({dir.path()});
    struct Case {
        int id;
        bool loads;
        const char* logged;
    } cases[] = {
        {-1, false, "gate -1: no such gate"},
        {91, false, "gate 91: no such gate"},
        {993, false, "no such gate"},
        {1000, false, "no such gate"},
        {85, false, "gate 85: level tmx/85.tmx"},
        {87, false, "gate 87: level tmx/87.tmx cannot be read"},
        {86, true, nullptr},
        {994, true, "no object group \"logic\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LogCapture logs;
        std::unique_ptr<Gate> loaded = Gate::getInstance(c.id, &gameOf);
        EXPECT_EQ(loaded != nullptr, c.loads);
        // At least one, because a level that fails to load may be reported by more than one layer.
        if (c.logged) { EXPECT_GE(logs.countErrors(c.logged), 1); }
        if (loaded) { EXPECT_EQ(loaded->getGateId(), c.id); }
    }
}

} // namespace
} // namespace qh

namespace qh {
namespace {

TEST_F(GateTest, AThrowCatchesGoldOnALoadedGateAndTheGatePaysIt) {
    // The gold lies next to the pivot's own x, in the way of the throw, while the stone at 700 is
    // far to the side and must survive.
    Gate& g = load({{0, 0, kSettings}, {kPivotX - 10, 150, "typeid=4003"}, {700, 150, "typeid=4006"}});
    Global::getInstance()->initPropAwardGet();
    Hanger* hook = addHook();
    throwAt(*hook);
    int frames = 0;
    // Runs until the hook is back to swinging. The limit of 2000 frames, about 33 seconds of game
    // time, turns a hook that gets stuck into a failure instead of an endless loop.
    while (frames++ < 2000 && hook->getStatus() != Hanger::kSwinging) {
        // The hook moves first, so a catch it completes can be paid and removed by the gate in the
        // same frame.
        hook->doAction(1.0f / 60, &gameOf);
        gate->doAction(1.0f / 60, &gameOf);
    }
    EXPECT_EQ(hook->getStatus(), Hanger::kSwinging);
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 50);
    EXPECT_EQ(g.getTargetTotalNum(), 1);
    EXPECT_EQ(g.getGoldenNum(), 0);
    ASSERT_EQ(g.getTargets().size(), 1u);
    EXPECT_EQ(g.getTargets()[0]->getId(), 4006);
}

// Goes through the ids and loads each level that has a file, so a new level is covered without
// touching the test.
TEST_F(GateTest, ShippedLevelsLoadWholeWithTheirSettings) {
    int levels = 0;
    for (int id = 0; id <= 999; ++id) {
        if (!Gate::isGateId(id) || !FileUtils::shared().isFileExist(Gate::fileOf(id))) continue;
        SCOPED_TRACE(Gate::fileOf(id));
        // Counted so that a wrong search path, which would skip every id, fails at the end instead
        // of passing with nothing checked.
        ++levels;
        gameOf = TestGateGame();
        gameOf.layer = layer;
        LogCapture logs;
        std::unique_ptr<Gate> loaded = Gate::getInstance(id, &gameOf);
        ASSERT_NE(loaded, nullptr);
        EXPECT_GT(loaded->getTargetTotalNum(), 0);
        EXPECT_GT(gameOf.time, 0);
        EXPECT_GT(gameOf.coins, 0);
        EXPECT_GE(loaded->getStyle(), 0);
        // Moving targets wait for their own kinds; everything else in a shipped level is whole.
        for (const std::string& line : logs.errors())
            if (line.find("level ") == 0) {
                // Only lines that begin with the level prefix are judged, and among them only a
                // missing mover kind is allowed. It comes up because this load is given no mover
                // factory.
                EXPECT_NE(line.find("no moving target of kind"), std::string::npos) << line;
            }
        if (loaded->getStyle() == Gate::kCloudStyle) {
            // In the cloud style each static target has to ride, so a level with a wrong cloud
            // number is caught here.
            ASSERT_NE(loaded->getFrames().size(), 0u);
            for (const RefPtr<Target>& target : loaded->getTargets()) EXPECT_EQ(target->getStatus(), Target::kOnCloud);
        }
        layer->removeAllChildren();
    }
    EXPECT_GE(levels, 1) << "no shipped level found";
}

TEST_F(GateTest, FireLotusRidesTheWhiteCloudItNames) {
    Global::getInstance()->setTimeRatio(1);
    Gate& g = load({{0, 0, "typeid=999 time=30 nextscene=-1 map=15"},
                    {100, 300, "typeid=9001 cloudid=4 direction=1 speed=10 cloudpoint2=1"},
                    {0, 0, "typeid=5015 cloudin=4 point=2"}});
    ASSERT_EQ(g.getFrames().size(), 1u);
    DynamicTarget* lotus = g.getDynamicTargets()[0].get();
    ASSERT_EQ(g.getFrames()[0]->getCarriedDynamicTargets().size(), 1u);
    EXPECT_TRUE(onLayer(lotus));
    // Point 2 is the middle of the cloud: its left edge at 100 plus half its width.
    EXPECT_FLOAT_EQ(lotus->getPositionX(), 100 + g.getFrames()[0]->getWidth() / 2);
    const float x = lotus->getPositionX();
    tickGate();
    // Speed 10 gives 1 per tick, and direction 1 leads to the left; the lotus must move along with
    // its cloud.
    EXPECT_FLOAT_EQ(lotus->getPositionX(), x - 1);
}

} // namespace
} // namespace qh
