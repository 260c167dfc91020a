// The pet park on the headless host: selection by touch, feeding, teaching and
// growth with the hidden-gate scan after it, the cheer question, meat bought
// through the purchase dialog, the back key, and what the park does while it is
// blocked.
#include <gtest/gtest.h>

#include "pets/PetParkFixture.h"
#include "Classes/bot/PlayerBot.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/DateManger.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/scene/LabelAtlas.h"

#include <string>
#include <type_traits>
#include <utility>

namespace qh {
namespace {

// Prop ids in the player's profile. The meat count is what the store keeps under player_propid_8,
// which the feeding test reads back.
constexpr int kRice = 7;
constexpr int kMeat = 8;

using PetParkLayerTest = PetParkTest;

/// The first child of the node of that class (and picture, for sprites); null when none.
template <typename T> T* childOf(Node* parent, const std::string& picture = {}) {
    // A null parent gives null, so a test may pass the result of getChildByTag straight in and let
    // its own assertion report a missing node.
    if (!parent) return nullptr;
    for (Node* child : parent->getChildren()) {
        T* found = dynamic_cast<T*>(child);
        if (!found) continue;
        // The picture is compared for T = Sprite alone; for another class the argument is ignored
        // and the first child of that class wins. The check is made at compile time, so T needs no
        // getPictureName of its own. A Sprite search without a picture matches just a sprite whose
        // picture name is empty.
        if constexpr (std::is_same_v<T, Sprite>) {
            if (found->getPictureName() != picture) continue;
        }
        return found;
    }
    return nullptr;
}

// -- the hidden gates

struct HideGateCase {
    const char* name;
    int gate;
    bool previousOpen;
    int previousStars;
    // Hearts given to pet 4, whose full count is 75, so 74 leaves it one heart short of grown.
    int yuMianHearts;
    bool alreadyOpen;
    // True when this very check opens the gate. It stays false for a gate that was open before,
    // which must remain open without a second prompt.
    bool opens;
};

// The first row meets all the conditions and each later row breaks one of them: no star, previous
// gate closed, pet 4 not grown, gate already open. A failing row therefore names the condition
// that was not honoured.
TEST_F(PetParkLayerTest, AHiddenGateOpensWhenTheGateBeforeHasAStarAndEveryPetItNeedsIsGrown) {
    const HideGateCase cases[] = {
        {"gate 11 after gate 10 with a star, pets 1 and 4 full", 11, true, 1, 75, false, true},
        {"gate 10 open without a star", 11, true, 0, 75, false, false},
        {"gate 10 closed", 11, false, 2, 75, false, false},
        {"pet 4 at 74", 11, true, 3, 74, false, false},
        {"gate 11 open already", 11, true, 1, 75, true, false},
    };
    for (const HideGateCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshProfile();
        Player& player = *Player::getInstance();
        player.setGateOpenStatusByGateId(c.gate - 1, c.previousOpen);
        player.setGateLeverStatusByGateId(c.gate - 1, c.previousStars);
        player.setGateOpenStatusByGateId(c.gate, c.alreadyOpen);
        ownGrownPet(1);
        ownPet(4, c.yuMianHearts);
        // Gates and pets are set up before the park is entered, so the park is built from the
        // finished profile.
        PetParkLayer* park = enterPark();
        ASSERT_NE(park, nullptr);

        // The check is called directly, without a growth or the frame-by-frame scan, so the result
        // belongs to this one gate.
        park->checkHideGateOpen(c.gate);
        EXPECT_EQ(player.getGateOpenStatusByGateId(c.gate), c.opens || c.alreadyOpen);
        // The key is spelled out for gate 11, which fits because every row uses that gate. A row
        // for another gate would need its own key.
        EXPECT_EQ(host().store().getBool("gate_on_11", false), c.opens || c.alreadyOpen);
        PromptLayer* shown = prompt();
        EXPECT_EQ(shown != nullptr, c.opens);
        EXPECT_EQ(park->isBusy(), c.opens);
        if (shown) answer(false);
        EXPECT_FALSE(park->isBlocked());
    }
}

// Gate 10 needs pet 1; gate 82 needs pets 1 and 5. One growth of pet 1 opens both, one prompt each.
TEST_F(PetParkLayerTest, OneGrowthThatOpensTwoGatesShowsTheirPromptsOneAfterTheOther) {
    Player& player = *Player::getInstance();
    // These are the gates just before 10 and 82. Both get two stars, so the pets alone decide
    // whether the hidden gates open.
    for (int before : {9, 81}) {
        player.setGateOpenStatusByGateId(before, true);
        player.setGateLeverStatusByGateId(before, 2);
    }
    // One heart short of the full 20, so a single meat makes pet 1 grow. Pet 5 is grown from the
    // start, which leaves pet 1 as the last thing both gates wait for.
    ownPet(1, 19);
    ownGrownPet(5);
    setProp(kMeat, 5);
    PetParkLayer* park = enterPark();
    care(park, kJingXiGui);
    press(park, PetParkLayer::kMeatItem);

    ASSERT_GT(stepUntil([&] { return find<PromptLayer>() != nullptr; }, 120), 0);
    EXPECT_TRUE(player.getGateOpenStatusByGateId(10));
    EXPECT_FALSE(player.getGateOpenStatusByGateId(82)) << "the scan waits while the first prompt is up";
    // Sixty frames are twice what the second prompt is allowed after the answer below, so a scan
    // that ran on under the first prompt would have reached gate 82 here.
    host().step(60);
    EXPECT_FALSE(player.getGateOpenStatusByGateId(82));
    answer(false);
    ASSERT_GT(stepUntil([&] { return find<PromptLayer>() != nullptr; }, 30), 0);
    EXPECT_TRUE(player.getGateOpenStatusByGateId(82));
    answer(false);
    // After the second answer the scan runs to its end: no third prompt comes up and the checking
    // state is cleared.
    host().step(30);
    EXPECT_EQ(find<PromptLayer>(), nullptr);
    EXPECT_FALSE(park->isCheckingGates());
}

// -- growth by feeding

// Rice gives a young pet one heart, meat three.
TEST_F(PetParkLayerTest, RiceGivesOneHeartAndMeatThree) {
    // Pets go by two numbers. The profile helpers take the element id, here 3, while the park
    // helpers take a position in the park's list, here kLingGanDaWang. The ids 1, 3, 4 and 5 have
    // a gap, so the two must not be mixed up.
    ownPet(3, 10);
    setProp(kRice, 5);
    setProp(kMeat, 5);
    PetParkLayer* park = enterPark();
    care(park, kLingGanDaWang);
    tapNode(item(park, PetParkLayer::kRiceItem));
    host().step(20);
    EXPECT_EQ(hearts(3), 11);
    tapNode(item(park, PetParkLayer::kMeatItem));
    host().step(20);
    // 10 + 1 for the rice is 11, and 11 + 3 for the meat is 14.
    EXPECT_EQ(hearts(3), 14);
}

// What rises over the pet says what it was given: hearts for rice and for meat, notes for a lesson.
TEST_F(PetParkLayerTest, FoodRaisesHeartsOverThePetAndALessonNotes) {
    const struct {
        const char* what;
        int item;
        const char* particles;
    } cases[] = {
        {"rice", PetParkLayer::kRiceItem, "particle/jiaaixin/jiaaixin.plist"},
        {"meat", PetParkLayer::kMeatItem, "particle/jiaaixin/jiaaixin.plist"},
        {"lesson", PetParkLayer::kTeachItem, "particle/yinfu/yinfu.plist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshProfile();
        ownPet(3, 10);
        // True means today's lesson is still to be had; giving the lesson turns it false. Without
        // it the lesson row would have nothing to show.
        Player::getInstance()->setPetTeach(3, true);
        setProp(kRice, 5);
        setProp(kMeat, 5);
        PetParkLayer* park = enterPark();
        ASSERT_NE(park, nullptr);
        care(park, kLingGanDaWang);
        Pet* fed = pet(park, kLingGanDaWang);
        press(park, c.item);
        ASSERT_NE(fed->getHeartEffect(), nullptr);
        EXPECT_EQ(fed->getHeartEffect()->getFile(), c.particles);
        // The effect has to be a child of the pet itself, so that it is placed relative to that
        // pet and not to the park.
        EXPECT_EQ(fed->getHeartEffect()->getParent(), fed);
    }
}

// Each count is right-aligned by ten points a digit in its node, in 18-point ingot digits.
TEST_F(PetParkLayerTest, TheFoodCountersShiftLeftTenPointsForEachDigitAfterTheFirst) {
    // The x is 87 less ten for each digit after the first: 9 stays at 87, 10 and 99 stand at 77,
    // and 100 at 67. The rows sit on both sides of each change in digit count.
    const struct {
        int count;
        float x;
    } cases[] = {{0, 87}, {9, 87}, {10, 77}, {99, 77}, {100, 67}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        freshProfile();
        setProp(kRice, c.count);
        setProp(kMeat, c.count);
        PetParkLayer* park = enterPark();
        const std::string text = std::to_string(c.count);
        // Both counters share the same x and differ in height alone, 12 for rice and 10 for meat.
        for (const auto& [tag, y] :
             {std::pair{PetParkLayer::kRiceNodeTag, 12.0f}, {PetParkLayer::kMeatNodeTag, 10.0f}}) {
            LabelAtlas* label = childOf<LabelAtlas>(park->getChildByTag(tag));
            ASSERT_NE(label, nullptr) << "node " << tag;
            EXPECT_EQ(label->getString(), text);
            EXPECT_EQ(label->getStripFile(), "heros/h_yuanbaoshuzi.png");
            EXPECT_EQ(label->getPosition(), Vec2(c.x, y)) << "node " << tag;
            // Eighteen points a digit, so the three digits of 100 are 54 wide.
            EXPECT_EQ(label->getContentSize().width, 18.0f * text.size()) << "node " << tag;
        }
    }
}

TEST_F(PetParkLayerTest, MeatFillsAPetAt19Of20To20ItGrowsMayCheerAndThenTheGatesAreScanned) {
    ownPet(1, 19);
    setProp(kMeat, 5);
    PetParkLayer* park = enterPark();
    care(park, kJingXiGui);
    // At 19 of 20 the pet is still young, so the food and lesson buttons are there to be pressed.
    EXPECT_TRUE(shows(park, PetParkLayer::kMeatItem));
    EXPECT_TRUE(shows(park, PetParkLayer::kTeachItem));
    RecordingStore& store = recordStore();

    tapNode(item(park, PetParkLayer::kMeatItem));
    // 19 + 3 would be 22. The hearts, the stored values and the cheer button change at once with
    // the tap, while the life status turns to grown later, when the growth has played out.
    EXPECT_EQ(hearts(1), 20) << "three hearts, held at the full 20";
    EXPECT_EQ(store.getInt("num_petheartid_1", 0), 20);
    EXPECT_EQ(store.getInt("player_propid_8", 0), 4);
    EXPECT_EQ(lastSequence(park), "dianji3");
    EXPECT_TRUE(shows(park, PetParkLayer::kCheerItem));
    EXPECT_NE(pet(park, kJingXiGui)->getGrowEffect(), nullptr);
    EXPECT_FALSE(park->isCheckingGates()) << "the scan starts when the growth has ended";

    ASSERT_GT(stepUntil([&] { return park->isCheckingGates(); }, 60), 0);
    EXPECT_EQ(pet(park, kJingXiGui)->getLifeStatus(), Pet::kGrown);
    // The scan must last at least 15 frames and end within 30. A scan that went through the gates
    // in one frame would fail here.
    EXPECT_GT(stepUntil([&] { return !park->isCheckingGates(); }, 30), 14) << "one gate a frame";
}

TEST_F(PetParkLayerTest, ADayGivesEachPetOneLessonAndANewDayGivesItAnother) {
    ownPet(3, 10);
    ownPet(4, 10);
    PetParkLayer* park = enterPark();
    care(park, kLingGanDaWang);
    // Sound 3 is the button click. Counting from here leaves out the clicks that selecting the pet
    // made.
    const int clicksBefore = timesPlayed(3);
    press(park, PetParkLayer::kTeachItem);
    EXPECT_EQ(hearts(3), 13);
    EXPECT_FALSE(Player::getInstance()->getPetTeach(3));
    EXPECT_EQ(dynamic_cast<Sprite*>(item(park, PetParkLayer::kTeachItem)->getNormalImage())->getPictureName(),
              "pets/pet_jiao3.png");
    press(park, PetParkLayer::kTeachItem);
    EXPECT_EQ(hearts(3), 13) << "the second lesson of the day only clicks";
    // Both presses click, the refused one too, so the sound does not tell whether hearts were
    // given.
    EXPECT_EQ(timesPlayed(3), clicksBefore + 2);
    care(park, kYuMianGongZhu);
    care(park, kLingGanDaWang);
    press(park, PetParkLayer::kTeachItem);
    EXPECT_EQ(hearts(3), 13) << "choosing another pet and this one again gives no second lesson";

    clock_->setDate(LocalDate{114, 5, 2});
    // Another pet is chosen first because tapping the pet already selected does nothing. It is the
    // new selection after the date change that stores the new day and gives the lessons back.
    care(park, kYuMianGongZhu);
    EXPECT_EQ(Player::getInstance()->getPetDay(), DateManger::dayStamp(LocalDate{114, 5, 2}));
    care(park, kLingGanDaWang);
    EXPECT_TRUE(Player::getInstance()->getPetTeach(3));
    press(park, PetParkLayer::kTeachItem);
    // 13 from the day before and 3 for the new lesson.
    EXPECT_EQ(hearts(3), 16);
}

// Every text and picture of the info panel lies inside the panel's board, on its row: the name, the
// hearts and the traits title above, the kind's words and its skill below; before any tap (the first
// pet's) and after one, in CH and EN.
TEST_F(PetParkLayerTest, TheInfoPanelPlacesEachTextInsideTheBoardOnItsRow) {
    ownPet(3, 12);
    for (const char* language : {"CH", "EN"}) {
        SCOPED_TRACE(language);
        FileUtils::shared().setSearchPaths({language, "common"});
        // Textures are cached by picture name, and the names are the same in both languages.
        // Without emptying the cache the EN pass could be measured with the CH pictures.
        TextureCache::shared().removeAllTextures();
        PetParkLayer* park = enterPark();
        for (bool tapped : {false, true}) {
            SCOPED_TRACE(tapped ? "after a tap" : "before a tap");
            if (tapped) tapPet(park, kLingGanDaWang);
            Node* info = park->getChildByTag(PetParkLayer::kPanelTag);
            ASSERT_NE(info, nullptr);
            // The panel's first child is its board. It is the frame the others are measured
            // against, so the loop below skips it.
            const Rect board = info->getChildren().front()->getWorldBoundingBox();
            std::vector<float> upper, lower;
            int texts = 0;
            for (Node* child : info->getChildren()) {
                if (child == info->getChildren().front() || !child->isVisible()) continue;
                ++texts;
                const Rect box = child->getWorldBoundingBox();
                EXPECT_TRUE(box.minX() >= board.minX() && box.maxX() <= board.maxX() && box.minY() >= board.minY() &&
                            box.maxY() <= board.maxY())
                    << "a text leaves the board at " << box.origin.x << "," << box.origin.y;
                auto* sprite = dynamic_cast<Sprite*>(child);
                const std::string picture = sprite ? sprite->getPictureName() : "";
                // The lower row is known by its pictures, two for each of the two pets shown here;
                // anything else counts as upper row. Of the eight texts two must land below and
                // six above.
                const bool below = picture == "pets/pet_linggan1.png" || picture == "pets/pet_shangxia.png" ||
                                   picture == "pets/pet_jingxi1.png" || picture == "pets/pet_zhuagou.png";
                (below ? lower : upper).push_back(box.origin.y + box.size.height / 2);
            }
            EXPECT_EQ(texts, 8) << "name, words, skill, heart, count, slash, full count, traits";
            // This has to stop the test on a wrong count, since lower[0] and lower[1] are read
            // next.
            ASSERT_EQ(lower.size(), 2u);
            for (float y : upper) EXPECT_NEAR(y, upper.front(), 1) << "one upper row";
            EXPECT_NEAR(lower[0], lower[1], 1) << "one lower row";
            EXPECT_GT(upper.front(), lower.front() + 30);
        }
    }
}

// The bubble of a selected young pet stands clear of every button of the care row, for each pet.
TEST_F(PetParkLayerTest, AYoungPetsBubbleStandsClearOfTheCareRow) {
    for (int element : {1, 3, 4, 5}) ownPet(element, 10);
    PetParkLayer* park = enterPark();
    for (int index : {kJingXiGui, kLingGanDaWang, kYuMianGongZhu, kNiuMoWang}) {
        SCOPED_TRACE(index);
        tapPet(park, index);
        host().step(15);
        // The care buttons lie behind this one. It is pressed just when it is shown, so a care row
        // that is already open is left as it is.
        if (shows(park, PetParkLayer::kDevelopItem)) press(park, PetParkLayer::kDevelopItem);
        Sprite* bubble = pet(park, index)->getTip();
        ASSERT_NE(bubble, nullptr);
        ASSERT_TRUE(bubble->isVisible());
        const Rect box = bubble->getWorldBoundingBox();
        int buttons = 0;
        for (int tag : {PetParkLayer::kTeachItem, PetParkLayer::kRiceItem, PetParkLayer::kMeatItem}) {
            // A hidden button is skipped, but the count after the loop demands all three, so a
            // care row that failed to open cannot pass unnoticed.
            if (!shows(park, tag)) continue;
            ++buttons;
            const Rect button = item(park, tag)->getWorldBoundingBox();
            EXPECT_FALSE(box.intersectsRect(button))
                << "button " << tag << " at " << button.origin.x << "," << button.origin.y << " " << button.size.width
                << "x" << button.size.height << "; bubble at " << box.origin.x << "," << box.origin.y << " "
                << box.size.width << "x" << box.size.height;
        }
        EXPECT_EQ(buttons, 3);
    }
}

// Feeding and teaching give hearts to a young pet only; the no-food question still comes first.
TEST_F(PetParkLayerTest, AnEggTakesNoFoodAndNoLessonButMayStillBeAskedAboutFood) {
    struct Case {
        const char* name;
        // The handlers are called directly, so the outcome does not depend on which buttons the
        // park shows for an egg.
        void (PetParkLayer::*handler)(Ref*);
        int riceCount;
        // Whether the no-food question comes up. It does in the row with no rice, even though an
        // egg could not have eaten any.
        bool asks;
    };
    const Case cases[] = {
        {"meat", &PetParkLayer::onMenuItemMeatClicked, 5, false},
        {"rice", &PetParkLayer::onMenuItemRiceClicked, 5, false},
        {"lesson", &PetParkLayer::onMenuItemTeachClicked, 5, false},
        {"rice, none left", &PetParkLayer::onMenuItemRiceClicked, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProfile();
        setProp(kMeat, 5);
        setProp(kRice, c.riceCount);
        PetParkLayer* park = enterPark();
        tapPet(park, kNiuMoWang);
        ASSERT_EQ(park->getSelectedIndex(), kNiuMoWang);
        ASSERT_EQ(pet(park, kNiuMoWang)->getLifeStatus(), Pet::kEgg);
        (park->*c.handler)(nullptr);
        EXPECT_EQ(hearts(5), 0);
        EXPECT_EQ(Player::getInstance()->getPropNum(kMeat), 5);
        EXPECT_EQ(Player::getInstance()->getPropNum(kRice), c.riceCount);
        // The lesson must still be unspent: a refused lesson does not use up the day's one.
        EXPECT_TRUE(Player::getInstance()->getPetTeach(5));
        PromptLayer* asked = prompt();
        EXPECT_EQ(asked != nullptr, c.asks);
        if (asked) {
            EXPECT_EQ(asked->getMark(), PromptLayer::kMarkSecond);
            answer(false);
        }
    }
}

// -- touches

TEST_F(PetParkLayerTest, ATouchSelectsThePetItWentDownAndCameUpOnUnlessItSlidSidewaysOver50) {
    struct Case {
        const char* name;
        // A row is placed around the centre so that both ends stay near the egg: from -25 to 25 is
        // a slide of 50, which still selects, and from -25.5 to 25.5 is 51, which does not. The
        // two rows that start or end 150 above have no sideways slide and fail by place alone.
        Vec2 down, up; // from the egg's centre
        bool selects;
    };
    const Case cases[] = {
        {"a tap", {0, 0}, {0, 0}, true},
        {"a move of 50", {-25, 0}, {25, 0}, true},
        {"a move of 50 to the left", {25, 0}, {-25, 0}, true},
        {"a move of 51", {-25.5f, 0}, {25.5f, 0}, false},
        {"a move of 51 to the left", {25.5f, 5}, {-25.5f, -5}, false},
        {"up outside", {0, 0}, {0, 150}, false},
        {"down outside, up on it", {0, 150}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProfile();
        PetParkLayer* park = enterPark();
        const Vec2 at = pet(park, kLingGanDaWang)->getPosition();
        drag(at + c.down, at + c.up);
        // An index of -1 means that no pet is selected.
        EXPECT_EQ(park->getSelectedIndex(), c.selects ? kLingGanDaWang : -1);
        EXPECT_EQ(pet(park, kLingGanDaWang)->isBeSelected(), c.selects);
    }
}

TEST_F(PetParkLayerTest, TappingTheSelectedPetDoesNothingAndAnotherMovesTheSelection) {
    PetParkLayer* park = enterPark();
    tapPet(park, kJingXiGui);
    host().step(20);
    // Taken after the first selection, so the second tap on the same pet must add nothing and the
    // tap on the other pet exactly one.
    const int clicks = timesPlayed(3);
    tapPet(park, kJingXiGui);
    EXPECT_EQ(timesPlayed(3), clicks);
    EXPECT_EQ(lastSequence(park), "dianji");
    tapPet(park, kYuMianGongZhu);
    EXPECT_EQ(timesPlayed(3), clicks + 1);
    EXPECT_EQ(park->getSelectedIndex(), kYuMianGongZhu);
    EXPECT_FALSE(pet(park, kJingXiGui)->isBeSelected());
    // The spotlight hangs from the top edge over the newly selected pet.
    Sprite* glow = childOf<Sprite>(park, "pets/pet_guang.png");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isVisible());
    // The position is the sprite's middle, so half its height below 480 puts its upper edge on the
    // top of the screen.
    EXPECT_EQ(glow->getPosition(),
              Vec2(pet(park, kYuMianGongZhu)->getPosition().x, 480 - glow->getContentSize().height / 2));
}

// A notice and the purchase dialog take no touches of their own; the park must not take them either.
TEST_F(PetParkLayerTest, UnderAnOverlayATapSelectsNoPet) {
    struct Case {
        const char* name;
        int meat;
        // True expects the notice, false the purchase dialog. The same button leads to either:
        // with 99999 meat the store is full and nothing is offered, with 0 the dialog opens.
        bool notice;
    };
    const Case cases[] = {{"the food-full notice", 99999, true}, {"the purchase dialog", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProfile();
        setProp(kMeat, c.meat);
        PetParkLayer* park = enterPark();
        park->onMenuItemPlus2Clicked(nullptr);
        host().step(5);
        ASSERT_EQ(isShown<InterimPromptLayer>(), c.notice);
        ASSERT_EQ(isShown<PayInfoLayer>(), !c.notice);
        tapPet(park, kJingXiGui);
        EXPECT_EQ(park->getSelectedIndex(), -1);
        EXPECT_FALSE(pet(park, kJingXiGui)->isBeSelected());
    }
}

// Behind the loading screen the park is built and ticking but not started: it takes no input yet.
TEST_F(PetParkLayerTest, BeforeItStartsTheParkTakesNoTapAndNoKey) {
    // The park is fetched without a loading screen and shown by hand, so nothing starts it until
    // startSelf is called below.
    PetParkLayer* park = holder().getPetParkLayer(nullptr);
    ASSERT_NE(park, nullptr);
    showOwner(park);
    host().step(30);
    ASSERT_FALSE(park->isStarted());
    tapPet(park, kJingXiGui);
    host().back();
    host().step(30);
    EXPECT_EQ(park->getSelectedIndex(), -1);
    EXPECT_EQ(find<PromptLayer>(), nullptr);

    park->startSelf();
    host().step(30);
    // The same tap as before now selects, which shows that the earlier one was ignored for its
    // time and not for its place.
    tapPet(park, kJingXiGui);
    EXPECT_EQ(park->getSelectedIndex(), kJingXiGui);
}

// -- hatching

TEST_F(PetParkLayerTest, ABornEggCountsItsTimeFromEnteringBehindTheLoadingScreenAndHatchesOnce) {
    Player& player = *Player::getInstance();
    player.setPetBorn(3, true);
    PetParkLayer* park = nullptr;
    ScreenLayer::changeScreenThroughLoading(ScreenType::PetPark, [](LoadingLayer* loading) {
        return QuarryhookScene::getInstance()->getPetParkLayer(loading);
    });
    // The park does not exist until the loading screen has built it, so the search is repeated
    // each frame and its result kept in the outer pointer.
    stepUntil([&] { return (park = find<PetParkLayer>()) != nullptr && park->isStarted(); });
    ASSERT_NE(park, nullptr);
    EXPECT_GT(pet(park, kLingGanDaWang)->getElapsed(), 0.1f) << "the pets tick while the loading screen covers them";

    const float startedAt = pet(park, kLingGanDaWang)->getElapsed();
    ASSERT_GT(stepUntil([&] { return !player.getPetBorn(3); }, 120), 0);
    // The egg hatches on the first frame past 1.5 seconds, at about 1.517 with 60 frames a second.
    EXPECT_NEAR(pet(park, kLingGanDaWang)->getElapsed(), 1.5f + 1 / 60.0f, 0.002f);
    // More than 0.1 seconds had already passed behind the loading screen, so less than the full
    // 1.5 are left once the park has started. A clock reset at the start would fail here.
    EXPECT_LT(pet(park, kLingGanDaWang)->getElapsed() - startedAt, 1.5f);
    EXPECT_TRUE(player.getPetHaving(3));
    ASSERT_GT(stepUntil([&] { return pet(park, kLingGanDaWang)->getLifeStatus() == Pet::kYoung; }, 60), 0);
    // The default is true, so false can only come from a value that was really written.
    EXPECT_EQ(host().store().getBool("born_petelementid_3", true), false);
}

// The buttons are the selected pet's, whichever pet hatched.
TEST_F(PetParkLayerTest, AHatchWhileAGrownPetIsSelectedLeavesItsCheerButtons) {
    struct Case {
        const char* name;
        bool cheering;
        // The one button that must stay through the hatch, and the two that must not appear. The
        // last is the young pet's button, which would come up if the hatched pet's buttons
        // replaced those of the selected one.
        int shown, hidden1, hidden2;
    };
    const Case cases[] = {
        {"not cheering", false, PetParkLayer::kCheerItem, PetParkLayer::kQuitItem, PetParkLayer::kDevelopItem},
        {"cheering", true, PetParkLayer::kQuitItem, PetParkLayer::kCheerItem, PetParkLayer::kDevelopItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProfile();
        ownGrownPet(1);
        // The profile keeps the element id of the cheering pet, and -1 stands for none.
        Player::getInstance()->setSelectPet(c.cheering ? 1 : -1);
        Player::getInstance()->setPetBorn(5, true);
        PetParkLayer* park = enterPark();
        tapPet(park, kJingXiGui);
        ASSERT_TRUE(shows(park, c.shown));
        ASSERT_GT(stepUntil([&] { return pet(park, kNiuMoWang)->getLifeStatus() == Pet::kYoung; }, 120), 0);
        EXPECT_TRUE(shows(park, c.shown));
        EXPECT_FALSE(shows(park, c.hidden1));
        EXPECT_FALSE(shows(park, c.hidden2));
    }
}

// -- cheering

TEST_F(PetParkLayerTest, AGrownPetCheersOnlyWhenConfirmedTheBadgeMovesAndQuitLeavesNone) {
    ownGrownPet(1);
    ownGrownPet(4);
    PetParkLayer* park = enterPark();
    Pet* jingXiGui = pet(park, kJingXiGui);
    Pet* yuMian = pet(park, kYuMianGongZhu);
    tapPet(park, kJingXiGui);
    press(park, PetParkLayer::kCheerItem);
    ASSERT_EQ(prompt()->getMark(), PromptLayer::kMarkFirst);
    // Declining must leave both the profile and the badge untouched; the badge is not put on
    // before the answer.
    answer(false);
    EXPECT_EQ(Player::getInstance()->getSelectPet(), -1);
    EXPECT_FALSE(jingXiGui->getIsCheer());

    press(park, PetParkLayer::kCheerItem);
    answer(true);
    EXPECT_EQ(host().store().getInt("selected_pet", 0), 1);
    EXPECT_TRUE(jingXiGui->getIsCheer());
    EXPECT_TRUE(shows(park, PetParkLayer::kQuitItem));
    EXPECT_FALSE(shows(park, PetParkLayer::kCheerItem));

    tapPet(park, kYuMianGongZhu);
    host().step(15);
    press(park, PetParkLayer::kCheerItem);
    answer(true);
    EXPECT_EQ(host().store().getInt("selected_pet", 0), 4);
    EXPECT_TRUE(yuMian->getIsCheer());
    EXPECT_FALSE(jingXiGui->getIsCheer()) << "the badge moves to the new cheering pet";
    EXPECT_EQ(park->getCheeringPet(), yuMian);

    // Quitting takes effect at once, with no question to answer in between. The store is read with
    // a default of 0, so the -1 must have been written.
    press(park, PetParkLayer::kQuitItem);
    EXPECT_EQ(host().store().getInt("selected_pet", 0), -1);
    EXPECT_FALSE(yuMian->getIsCheer());
    EXPECT_TRUE(shows(park, PetParkLayer::kCheerItem));
    EXPECT_FALSE(shows(park, PetParkLayer::kQuitItem));
}

// -- meat bought

TEST_F(PetParkLayerTest, WithoutRiceTheFoodQuestionLeadsToTheMeatPurchase) {
    struct Case {
        const char* name;
        int meat;
        bool approve;
        // The meat count expected at the end, and the ingots gained over the count at the start. A
        // purchase brings 10 meat and 1000 ingots with it.
        int meatAfter, ingotsGained;
        bool dialog;
    };
    const Case cases[] = {
        {"bought", 0, true, 10, 1000, true},
        {"declined", 0, false, 0, 0, true},
        {"meat full", 99999, false, 99999, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProfile();
        ownPet(3, 10);
        setProp(kRice, 0);
        setProp(kMeat, c.meat);
        PetParkLayer* park = enterPark();
        const int ingots = Player::getInstance()->getPropNum(1);
        if (c.approve) approvePurchases();
        care(park, kLingGanDaWang);
        press(park, PetParkLayer::kRiceItem);
        ASSERT_EQ(prompt()->getMark(), PromptLayer::kMarkSecond);
        // Clears the recorded sounds, so the decline row counts only what is played from the
        // answer on.
        host().audio().clearCalls();
        answer(true);
        ASSERT_EQ(isShown<PayInfoLayer>(), c.dialog);
        if (!c.dialog) {
            ASSERT_NE(find<InterimPromptLayer>(), nullptr);
            EXPECT_EQ(find<InterimPromptLayer>()->getPromptType(), InterimPromptLayer::kFoodFull);
        } else if (c.approve) {
            buy();
        } else {
            decline();
            EXPECT_EQ(timesPlayed(5), 1);
        }
        // The result is not used, because the line after it checks the same state and reports a
        // park that stayed blocked.
        stepUntil([&] { return !park->isBlocked(); }, 300);
        EXPECT_FALSE(park->isBlocked());
        EXPECT_EQ(Player::getInstance()->getPropNum(kMeat), c.meatAfter);
        EXPECT_EQ(Player::getInstance()->getPropNum(1) - ingots, c.ingotsGained);
        // Buying meat does not feed it: the hearts stay at 10 in all three rows.
        EXPECT_EQ(hearts(3), 10);
    }
}

// -- the back key

TEST_F(PetParkLayerTest, TheBackKeyAsksToLeaveButUnderAPromptOnlyClosesIt) {
    PetParkLayer* park = enterPark();
    park->onMenuItemHelpClicked(nullptr);
    ASSERT_NE(prompt(), nullptr);
    host().back();
    host().step(40);
    // The first press is spent on closing the help prompt. Had it reached the park as well, the
    // leave question would be up here.
    EXPECT_EQ(find<PromptLayer>(), nullptr);
    EXPECT_FALSE(park->isBlocked());

    host().back();
    host().step(1);
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(find<PromptLayer>()->getMark(), PromptLayer::kMarkLeave);
}

// The main screen is built before the park goes: what it shows must stay cached, what the park
// alone showed must go.
TEST_F(PetParkLayerTest, LeavingFreesWhatOnlyTheParkHeldAndKeepsTheMainScreensPictures) {
    ownGrownPet(1);
    // Set before entering, so that the false expected below can only come from the park clearing
    // it.
    Global::getInstance()->setCurrGameLayerLoadDynamicTarget(5002, true);
    PetParkLayer* park = enterPark();
    EXPECT_FALSE(Global::getInstance()->getCurrGameLayerLoadDynamicTarget(5002))
        << "the next game registers its movers' skeletons again";
    // The background must be cached while the park is up, or finding it gone afterwards would
    // prove nothing.
    ASSERT_NE(TextureCache::shared().getTextureForKey("pets/pet_beijing.png"), nullptr);
    park->onMenuItemBackClicked(nullptr);
    answer(true);
    ASSERT_GT(stepUntil([&] { return find<MainLayer>() != nullptr && !isShown<LoadingLayer>(); }), 0);
    host().step(2);
    EXPECT_EQ(find<PetParkLayer>(), nullptr);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("pets/pet_beijing.png"), nullptr);
    EXPECT_FALSE(ArmatureDataManager::shared().hasArmatureFile("animation/jingxigui/skeleton.xml"));
    int held = 0;
    // Used as a walk over the whole scene: the callback does its checks and returns false for
    // every node, so none is picked out.
    host().findAll([&](Node* n) {
        auto* sprite = dynamic_cast<Sprite*>(n);
        if (!sprite || sprite->getPictureName().empty()) return false;
        ++held;
        // Compares the texture itself and not just its presence. A picture dropped and loaded
        // again under the same name would be a different texture from the one the sprite draws.
        EXPECT_EQ(TextureCache::shared().getTextureForKey(sprite->getPictureName()), sprite->getTexture())
            << sprite->getPictureName();
        return false;
    });
    // Guards against a walk that met no sprite with a picture and so checked nothing.
    EXPECT_GT(held, 0);
}

TEST_F(PetParkLayerTest, TheBotLeavesTheParkByItsBackButtonAndTheLeaveQuestion) {
    PetParkLayer* park = enterPark();
    ASSERT_NE(park, nullptr);
    PlayerBot bot(3);
    host().setFrameStarter([&](int) { bot.beforeFrame(); });
    // A plain expectation, so that the starter is removed below even when the bot fails to get out
    // in 400 frames. The starter holds a reference to the local bot and must not outlive it.
    EXPECT_GT(stepUntil([&] { return find<MainLayer>() != nullptr && find<PetParkLayer>() == nullptr; }, 400), 0);
    host().setFrameStarter(nullptr);
}

} // namespace
} // namespace qh
