// The challenge selection's charge and the settlement's awards on the launched
// game: the fee taken or refused, a press under an overlay ignored, the awards
// by level, type and rice held, paid once per run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/Player.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "support/HostFixture.h"
#include "support/PurchaseAnswer.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

// The cards of the three types.
const std::string kGrey = "challenge/cha_huise.png";
const std::string kBlue = "challenge/cha_lanse.png";
const std::string kGold = "challenge/cha_jinse.png";

// Each test starts a launched host and stops it afterwards. The tests that loop over cases also
// call SetUp and TearDown themselves, so that each case gets a host of its own; both therefore run
// twice in a row, at the first case and after the last, and must bear it.
class ChallengeScreensTest : public HostTest {
protected:
    void SetUp() override { startLaunchedHost(); }
    void TearDown() override { stopHost(); }

    static Player& player() { return *Player::getInstance(); }
    static Global& global() { return *Global::getInstance(); }
    // Sets an exact count through appendPropNum, which takes a difference: with 30 held and 0
    // wanted it appends -30. The save keeps the stored count in step with the one in memory, which
    // matters to the test that reloads the counts from the store.
    static void setProp(int propId, int count) {
        player().appendPropNum(propId, count - player().getPropNum(propId));
        player().savePropNum(propId);
    }

    // Opens the selection on the running scene and runs two frames, which are too few for its
    // entrance to end. Null is handed back for the caller's ASSERT_NE, as an ASSERT cannot be used
    // in a function that returns a value.
    SelectChallenge* selection() {
        SelectChallenge* screen = QuarryhookScene::getInstance()->getSelectChallengeMenu(nullptr);
        if (!screen) return nullptr;
        host().runningScene()->addChild(screen);
        host().step(2);
        return screen;
    }
    /// A touch from the middle of the screen that moves by dx points and ends; then the turn plays out.
    void swipe(float dx) {
        // Down, move and up each get a frame of their own. The move stops halfway, so the full dx
        // is reached only where the touch ends.
        host().touchDown({400, 250});
        host().step(1);
        host().touchMove({400 + dx / 2, 250});
        host().step(1);
        host().touchUp({400 + dx, 250});
        host().step(30);
    }
    /// The pictures of the cards on the screen, from the left, once the slots have come to rest.
    static std::vector<std::string> shownCards(SelectChallenge& screen) {
        std::vector<std::pair<float, std::string>> shown;
        for (int slot = 0; slot < SelectChallenge::kSlots; ++slot) {
            // A slot's node carries the tag slot + 1, so slot 0 is found under tag 1.
            const float x = screen.getChildByTag(slot + 1)->getPosition().x;
            // Slots outside 0 to 800 are off the screen and are left out; the x is kept beside the
            // picture because slot order says nothing about the order on the screen once the ring
            // has turned.
            if (x >= 0 && x <= 800) shown.push_back({x, screen.getSlotPicture(slot)->getPictureName()});
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> pictures;
        for (const auto& [x, picture] : shown) pictures.push_back(picture);
        return pictures;
    }
    /// The tint of each card on the screen, from the left; the centre one is white, those beside it grey.
    static std::vector<bool> whiteCardsFromTheLeft(SelectChallenge& screen) {
        std::vector<std::pair<float, bool>> shown;
        for (int slot = 0; slot < SelectChallenge::kSlots; ++slot) {
            Node* node = screen.getChildByTag(slot + 1);
            const float x = node->getPosition().x;
            if (x < 0 || x > 800) continue;
            // Only pure white counts as the centre card's tint; any other colour is recorded as
            // false, whatever its shade.
            shown.push_back({x, screen.getSlotPicture(slot)->getColor() == Color3B{255, 255, 255}});
        }
        std::sort(shown.begin(), shown.end());
        std::vector<bool> white;
        for (const auto& [x, w] : shown) white.push_back(w);
        return white;
    }
    /// The settlement of a run lost at the level, of the type, as the ranking replies open it.
    ChallengeCount* settlement(int level, int type) {
        // Level and type go into Global before the screen is made, as it gets neither as an
        // argument and its awards depend on both.
        global().setChallengeLevel(level);
        global().setChallengeLevelType(type);
        ChallengeCount* screen = QuarryhookScene::getInstance()->getChallengeCountMenu(nullptr);
        if (screen) QuarryhookScene::getInstance()->addLayerToRunningScene(screen);
        return screen;
    }
    // Reads the number drawn with one digit strip. The awards node holds several numbers, so the
    // strip's file tells them apart: the ingots and the run's count are both looked up under
    // kAwardsTag. An empty string means that no label uses the strip, which fails the caller's
    // comparison.
    static std::string digitsIn(ChallengeCount& screen, int tag, const std::string& strip) {
        Node* node = screen.getChildByTag(ChallengeCount::kHolderTag)->getChildByTag(tag);
        for (Node* child : node->getChildren())
            if (auto* label = dynamic_cast<LabelAtlas*>(child); label && label->getStripFile() == strip)
                return label->getString();
        return "";
    }
};

TEST_F(ChallengeScreensTest, PlayChargesTheSelectedTypesFeeOrRefusesWithOneNotice) {
    // The fees are 1000 ingots for type 3, 100 for type 1 and 500 for type 2. Holding exactly the
    // fee starts the run and leaves 0; one ingot less, 999 or 99, is refused and nothing is taken.
    // No swipe leaves type 3 selected, -60 brings type 1 and 60 brings type 2.
    const struct {
        int ingots, swipe, type;
        bool started;
    } cases[] = {{1000, 0, 3, true}, {999, 0, 3, false}, {100, -60, 1, true}, {99, -60, 1, false}, {500, 60, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ingots) + " ingots, swipe " + std::to_string(c.swipe));
        SetUp();
        setProp(1, c.ingots);
        // Set beforehand so that the check for false further down shows that starting a run clears
        // it; a refused press is not checked for it.
        global().setChallengeSettled(true);
        // With this flag set the tutorial would open after the entrance and keep the screen busy
        // during the swipe and the press.
        player().setGuideSlipChallenge(false);
        SelectChallenge* screen = selection();
        ASSERT_NE(screen, nullptr);
        if (c.swipe) swipe(c.swipe);
        ASSERT_EQ(screen->getSelectedType(), c.type);
        // A started run may free the selection when the loading screen takes over, so the second
        // press goes through a weak reference and is left out if the screen has gone.
        WeakRef<SelectChallenge> alive(screen);
        host().tap({640, 60});
        host().step(1);
        EXPECT_EQ(player().getPropNum(1), c.started ? 0 : c.ingots) << "the button's press";
        // Again at once, under the notice or while the loading screen takes over.
        if (alive) alive.get()->onMenuItemPlayClicked(nullptr);
        host().step(2);
        EXPECT_EQ(player().getPropNum(1), c.started ? 0 : c.ingots);
        // Reloads the counts from the store, so the next check sees what was saved and not just
        // what is in memory.
        player().initPropNumFromDateStore();
        EXPECT_EQ(player().getPropNum(1), c.started ? 0 : c.ingots) << "saved at once";
        EXPECT_EQ(countOf<InterimPromptLayer>(), c.started ? 0u : 1u) << "a second press under the notice adds none";
        if (c.started) {
            EXPECT_EQ(global().getChallengeLevel(), 1);
            EXPECT_EQ(global().getChallengeTimeLevel(), 1);
            EXPECT_EQ(global().getChallengeLevelType(), c.type);
            EXPECT_EQ(global().getChallengeCountSum(), 0);
            EXPECT_FALSE(global().getChallengeSettled()) << "a new run is paid again";
        }
        TearDown();
    }
}

TEST_F(ChallengeScreensTest, SwipesOfMoreThanFiftyPointsTurnTheRingOneCard) {
    // The threshold is strict: 51 points turn the ring, 50 and 49 do not. A swipe to the left goes
    // from index 0 to 1; one to the right wraps from 0 to 5, as the ring has six places for three
    // types.
    const struct {
        float dx;
        int ringIndex, type;
        std::vector<std::string> cards;
    } cases[] = {
        {0, 0, 3, {kBlue, kGold, kGrey}},   {-51, 1, 1, {kGold, kGrey, kBlue}}, {-50, 0, 3, {kBlue, kGold, kGrey}},
        {-49, 0, 3, {kBlue, kGold, kGrey}}, {51, 5, 2, {kGrey, kBlue, kGold}},  {50, 0, 3, {kBlue, kGold, kGrey}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        SetUp();
        player().setGuideSlipChallenge(false);
        SelectChallenge* screen = selection();
        ASSERT_NE(screen, nullptr);
        swipe(c.dx);
        EXPECT_EQ(screen->getRingIndex(), c.ringIndex);
        EXPECT_EQ(screen->getSelectedType(), c.type);
        EXPECT_EQ(shownCards(*screen), c.cards) << "the cards the timelines brought to the three places";
        // Two ring places share each dot: index 5 gives 5 % 3 = 2, the third dot, and index 1 the
        // second.
        EXPECT_EQ(screen->getCurrentPageDot()->getPosition(), screen->getPageDotPosition(c.ringIndex % 3));
        EXPECT_EQ(whiteCardsFromTheLeft(*screen), (std::vector<bool>{false, true, false}));
        TearDown();
    }
}

// Turns the ring by direct calls instead of touches. From index 0 the five turns pass 1, 2, 1, 0
// and 5, so the types read 1, 2, 1, 3, 2; the last turn goes one step past the start to cover the
// wrap below 0.
TEST_F(ChallengeScreensTest, TwoTurnsEachWayComeBackToTheStart) {
    player().setGuideSlipChallenge(false);
    SelectChallenge* screen = selection();
    ASSERT_NE(screen, nullptr);
    const int types[] = {1, 2, 1, 3, 2};
    const bool next[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        screen->setCurrProp(next[i]);
        // Lets the turn play out before the next call, so that each turn starts from cards at
        // rest.
        host().step(30);
        EXPECT_EQ(screen->getSelectedType(), types[i]) << "turn " << i;
        EXPECT_EQ(whiteCardsFromTheLeft(*screen), (std::vector<bool>{false, true, false})) << "turn " << i;
    }
    EXPECT_EQ(screen->getRingIndex(), 5);
    EXPECT_EQ(shownCards(*screen), (std::vector<std::string>{kGrey, kBlue, kGold}));
}

TEST_F(ChallengeScreensTest, TheSwipeTutorialFollowsTheEntranceOnlyWhileItsFlagIsSet) {
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending);
        SetUp();
        player().setGuideSlipChallenge(pending);
        SelectChallenge* screen = selection();
        ASSERT_NE(screen, nullptr);
        // The two frames run by selection() fall inside the entrance; the thirty that follow take
        // the screen past its end.
        EXPECT_EQ(countOf<SlipGuide>(), 0u) << "not before the entrance ends";
        host().step(30);
        EXPECT_EQ(countOf<SlipGuide>(), pending ? 1u : 0u);
        EXPECT_EQ(screen->isBusy(), pending);
        TearDown();
    }
}

TEST_F(ChallengeScreensTest, TheSettlementPaysByLevelTypeAndRiceHeld) {
    // The level shown is one below the level reached, as the run was lost there: level 3 shows 2
    // and level 1 shows 0 and pays nothing. The rice flag depends on the count after the award: 95
    // + 5 = 100 sets it, 90 + 5 = 95 does not. Holding 120 does not set it either when the run
    // earns no rice.
    const struct {
        int level, type, riceBefore;
        const char* levelShown;
        int ingots, rice;
        bool riceFull;
    } cases[] = {
        {1, 1, 0, "0", 0, 0, false},    {3, 2, 0, "2", 100, 6, false},     {6, 1, 95, "5", 100, 5, true},
        {6, 1, 90, "5", 100, 5, false}, {12, 3, 0, "11", 3200, 50, false}, {1, 3, 120, "0", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " type " + std::to_string(c.type));
        SetUp();
        // Both counts are fixed before the settlement opens, as it pays at once: the checks below
        // follow without a frame in between.
        setProp(1, 0);
        setProp(7, c.riceBefore);
        // A sum unlike every award in the table, so that a mixed-up label shows.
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

// The settled flag is cleared once and then left alone, so the first settlement has to set it and
// the second to respect it. Paid twice, the counts would be 200 ingots and 12 rice.
TEST_F(ChallengeScreensTest, ASecondSettlementOfTheSameRunPaysNothing) {
    setProp(1, 0);
    setProp(7, 0);
    global().setChallengeSettled(false);
    ASSERT_NE(settlement(3, 2), nullptr);
    ASSERT_NE(settlement(3, 2), nullptr);
    EXPECT_EQ(player().getPropNum(1), 100);
    EXPECT_EQ(player().getPropNum(7), 6);
}

TEST_F(ChallengeScreensTest, TheSettlementReleasesEverythingLoadedSoFarWhenItGoes) {
    ChallengeCount* screen = settlement(2, 1);
    ASSERT_NE(screen, nullptr);
    host().step(2);
    // Makes sure the cache holds something first; otherwise finding it empty at the end would
    // prove nothing.
    ASSERT_GT(TextureCache::shared().size(), 0u);
    // Removal takes the screen's place in the scene away; the frame after it gives the release
    // time to happen. The whole cache must then be empty, not just this screen's own pictures.
    screen->removeFromParent();
    host().step(1);
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

TEST_F(ChallengeScreensTest, TheSettlementsOffersAreSelectedAndBoughtOrRefused) {
    // Each row picks an offer, what is already held, and the answer given to the purchase. One
    // Buddha light held turns the first offer into a prompt, and 99999 meat turns the second into
    // a notice; in those two rows no purchase opens, so approved has no effect.
    struct Case {
        bool second; // the second offer (PayId 6) selected, else the first (PayId 4)
        int held;    // Buddha lights (first offer) or meat (second) already held
        bool approved;
        const char* shown; // what opens over the screen
    };
    const Case cases[] = {
        {false, 0, true, "purchase 4"}, {false, 0, false, "purchase 4"}, {false, 1, true, "prompt"},
        {true, 0, true, "purchase 6"},  {true, 99999, true, "notice"},   {true, 0, false, "purchase 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.second) + " held " + std::to_string(c.held) + " approved " +
                     std::to_string(c.approved));
        SetUp();
        setProp(6, c.second ? 0 : c.held);
        setProp(8, c.second ? c.held : 0);
        setProp(1, 0);
        ChallengeCount* screen = settlement(1, 1);
        ASSERT_NE(screen, nullptr);
        host().step(2);
        EXPECT_EQ(screen->getGoodsIndex(), 0);
        // The first offer is selected from the start. Select2 stands for it and Select3 for the
        // second.
        screen->onMenuItemSelect2Clicked(nullptr);
        EXPECT_EQ(screen->getGoodsIndex(), 0) << "selecting the selected offer changes nothing";
        if (c.second) screen->onMenuItemSelect3Clicked(nullptr);
        EXPECT_EQ(screen->getSelectedPayId(), c.second ? 6 : 4);
        screen->onMenuItemBuyClicked(nullptr);
        host().step(2);
        EXPECT_TRUE(screen->isBlocked());
        // Names the layer that opened, looking for a purchase first, then a prompt, then a notice,
        // so that one comparison covers each outcome and a failure tells which layer came instead.
        const std::string opened = find<PayInfoLayer>() ? "purchase " + std::to_string(find<PayInfoLayer>()->getPayId())
                                   : find<PromptLayer>()        ? "prompt"
                                   : find<InterimPromptLayer>() ? "notice"
                                                                : "nothing";
        EXPECT_EQ(opened, c.shown);
        // The weak reference turns empty when the purchase layer is freed, which is what stepUntil
        // waits for. A refusal then unblocks the screen at once, while an approval keeps it
        // blocked under the notice.
        if (WeakRef<PayInfoLayer> pay = find<PayInfoLayer>()) {
            answerPurchase(host(), *pay.get(), c.approved);
            ASSERT_GT(stepUntil([&] { return !pay; }), 0);
            host().step(2);
            EXPECT_EQ(screen->isBlocked(), c.approved) << "a bought offer waits for its notice";
            EXPECT_EQ(countOf<InterimPromptLayer>(), c.approved ? 1u : 0u);
        }
        const int payId = c.second ? 6 : 4;
        // Approval alone is not enough: the row with one light held is approved but ends at the
        // prompt, so it must add no ingots.
        const bool bought = c.approved && std::string(c.shown) != "prompt" && std::string(c.shown) != "notice";
        EXPECT_EQ(player().getPropNum(1), bought ? Global::getPayAwardNumByPayId(payId, 1) : 0) << "the goods' ingots";
        TearDown();
    }
}

// Runs the same four fireworks twice from the same seed and compares the places. The first
// firework is left out of the comparison, as it stands at the origin whatever the seed.
TEST_F(ChallengeScreensTest, AFireworkGoesUpEveryFortyFramesAtPlacesOfTheSeededSource) {
    std::vector<Vec2> places[2];
    for (auto& run : places) {
        SetUp();
        // Seeded after the host is up and before the settlement is made, so that draws made during
        // the launch cannot shift the sequence.
        Random::shared().seed(42);
        ChallengeCount* screen = settlement(1, 1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getFirework()->getPosition(), Vec2(0, 0)) << "the first at the origin";
        for (int i = 0; i < 4; ++i) {
            ParticleSystem* before = screen->getFirework();
            // After 39 frames the firework must still be the same one; the 40th replaces it.
            // Splitting the steps pins the interval from both sides.
            host().step(39);
            EXPECT_EQ(screen->getFirework(), before);
            host().step(1);
            EXPECT_NE(screen->getFirework(), before) << "firework " << i;
            EXPECT_EQ(countOf<ParticleSystem>(), 1u) << "the old one goes";
            run.push_back(screen->getFirework()->getPosition());
        }
        TearDown();
    }
    EXPECT_EQ(places[0], places[1]);
}

TEST_F(ChallengeScreensTest, TheSettlementAndTheSelectionDrawInBothLanguages) {
    for (const char* language : {"CH", "EN"}) {
        SCOPED_TRACE(language);
        SetUp();
        // The language's directory is searched before the common one. The paths are set after
        // SetUp and before the screen is made, so that its pictures are looked up in the right
        // language; the second host below needs them set again.
        FileUtils::shared().setSearchPaths({language, "common"});
        global().setChallengeCountSum(56789);
        ASSERT_NE(settlement(12, 3), nullptr);
        host().step(40);
        keepSnapshot(host(), std::string("challenge-count-") + language + ".png");
        TearDown();
        SetUp();
        FileUtils::shared().setSearchPaths({language, "common"});
        player().setGuideSlipChallenge(false);
        setProp(1, 12345);
        ASSERT_NE(selection(), nullptr);
        // Lets the entrance end, so that the picture shows the cards at rest.
        host().step(30);
        keepSnapshot(host(), std::string("challenge-select-") + language + ".png");
        TearDown();
    }
}

} // namespace
} // namespace qh
