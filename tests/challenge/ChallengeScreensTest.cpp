// The challenge selection's charge and the settlement's awards on the launched
// game: the fee taken or refused, a press under an overlay ignored, the awards
// by level, type and rice held, paid once per run.
#include <gtest/gtest.h>

#include <string>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/assets/FileUtils.h"
#include "support/HostFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

class ChallengeScreensTest : public HostTest {
protected:
    void SetUp() override { startLaunchedHost(); }
    void TearDown() override { stopHost(); }

    static Player& player() { return *Player::getInstance(); }
    static Global& global() { return *Global::getInstance(); }
    static void setProp(int propId, int count) { player().appendPropNum(propId, count - player().getPropNum(propId)); }

    SelectChallenge* selection() {
        SelectChallenge* screen = QuarryhookScene::getInstance()->getSelectChallengeMenu(nullptr);
        if (!screen) return nullptr;
        host().runningScene()->addChild(screen);
        host().step(2);
        return screen;
    }
    /// The settlement of a run lost at the level, of the type, as the ranking replies open it.
    ChallengeCount* settlement(int level, int type) {
        global().setChallengeLevel(level);
        global().setChallengeLevelType(type);
        ChallengeCount* screen = QuarryhookScene::getInstance()->getChallengeCountMenu(nullptr);
        if (screen) QuarryhookScene::getInstance()->addLayerToRunningScene(screen);
        return screen;
    }
    static std::string digitsIn(ChallengeCount& screen, int tag, const std::string& strip) {
        Node* node = screen.getChildByTag(ChallengeCount::kHolderTag)->getChildByTag(tag);
        for (Node* child : node->getChildren())
            if (auto* label = dynamic_cast<LabelAtlas*>(child); label && label->getStripFile() == strip)
                return label->getString();
        return "";
    }
};

TEST_F(ChallengeScreensTest, PlayChargesTheSelectedTypesFeeOrRefusesWithOneNotice) {
    const struct {
        int ingots;
        bool started;
    } cases[] = {{1000, true}, {999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ingots);
        SetUp();
        setProp(1, c.ingots);
        global().setChallengeSettled(true);
        SelectChallenge* screen = selection();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getSelectedType(), 3) << "type 3 on entering";
        screen->onMenuItemPlayClicked(nullptr);
        screen->onMenuItemPlayClicked(nullptr);
        host().step(2);
        EXPECT_EQ(player().getPropNum(1), c.started ? 0 : 999);
        EXPECT_EQ(countOf<InterimPromptLayer>(), c.started ? 0u : 1u) << "a second press under the notice adds none";
        if (c.started) {
            EXPECT_EQ(global().getChallengeLevel(), 1);
            EXPECT_EQ(global().getChallengeTimeLevel(), 1);
            EXPECT_EQ(global().getChallengeLevelType(), 3);
            EXPECT_EQ(global().getChallengeCountSum(), 0);
            EXPECT_FALSE(global().getChallengeSettled()) << "a new run is paid again";
        }
        TearDown();
    }
}

TEST_F(ChallengeScreensTest, TheSettlementPaysByLevelTypeAndRiceHeld) {
    const struct {
        int level, type, riceBefore;
        const char* levelShown;
        int ingots, rice;
        bool riceFull;
    } cases[] = {
        {1, 1, 0, "0", 0, 0, false},      {3, 2, 0, "2", 100, 6, false},  {6, 1, 95, "5", 100, 5, true},
        {6, 1, 90, "5", 100, 5, false},   {12, 3, 0, "11", 3200, 50, false}, {1, 3, 120, "0", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " type " + std::to_string(c.type));
        SetUp();
        setProp(1, 0);
        setProp(7, c.riceBefore);
        global().setChallengeCountSum(4321);
        ChallengeCount* screen = settlement(c.level, c.type);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(player().getPropNum(1), c.ingots);
        EXPECT_EQ(player().getPropNum(7), c.riceBefore + c.rice);
        EXPECT_EQ(screen->getIsRiceFull(), c.riceFull);
        EXPECT_EQ(digitsIn(*screen, ChallengeCount::kLevelTag, "text/i_shuzi.png"), c.levelShown);
        EXPECT_EQ(digitsIn(*screen, ChallengeCount::kAwardsTag, "bi/b_yuanbaoshuzi.png"), std::to_string(c.ingots));
        EXPECT_EQ(digitsIn(*screen, ChallengeCount::kAwardsTag, "bi/b_shuzi.png"), "4321");
        TearDown();
    }
}

TEST_F(ChallengeScreensTest, ASecondSettlementOfTheSameRunPaysNothing) {
    setProp(1, 0);
    setProp(7, 0);
    global().setChallengeSettled(false);
    ASSERT_NE(settlement(3, 2), nullptr);
    ASSERT_NE(settlement(3, 2), nullptr);
    EXPECT_EQ(player().getPropNum(1), 100);
    EXPECT_EQ(player().getPropNum(7), 6);
}

TEST_F(ChallengeScreensTest, TheSettlementAndTheSelectionDrawInBothLanguages) {
    for (const char* language : {"CH", "EN"}) {
        SCOPED_TRACE(language);
        SetUp();
        FileUtils::shared().setSearchPaths({language, "common"});
        global().setChallengeCountSum(56789);
        ASSERT_NE(settlement(12, 3), nullptr);
        host().step(40);
        keepSnapshot(host(), std::string("challenge-count-") + language + ".png");
        TearDown();
    }
}

} // namespace
} // namespace qh
