// The main screen's panel: which buttons rest while a sequence runs or a
// dialog covers the panel, the back key's three meanings, the first press of
// a button that leaves the screen, and the egg spotlight.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "Classes/frontend/ExitLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/SpotLightLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ClippingNode.h"
#include "FrontendFixture.h"

namespace qh {
namespace {

class MainPanelTest : public FrontendTest {
protected:
    /// The panel with its buttons in and still.
    MainAttachLayer* startedPanel() {
        MainAttachLayer* panel = launchToPanel();
        if (!panel) return nullptr;
        pastTutorial();
        tapAt({400, 240});
        settle([&] { return panel->isBusy(); });
        return panel;
    }
};

// The three messages act while a sequence of the panel runs, but not through a dialog over it.
TEST_F(MainPanelTest, MessagesActDuringSequencesButNotUnderADialog) {
    MainAttachLayer* panel = startedPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(press(ButtonPicture::More));
    settle([&] { return panel->isBusy(); });
    struct Case {
        const char* button;
        const char* message;
    } cases[] = {{ButtonPicture::About, "rate"}, {ButtonPicture::Rank, "share"}, {ButtonPicture::MoreGame, "more"}};
    Vec2 at[3];
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(buttonAt(cases[i].button, at[i]));

    panel->startSelf(); // "anniuchuxian" runs: the panel is busy
    ASSERT_TRUE(panel->isBusy());
    for (int i = 0; i < 3; ++i) {
        tapAt(at[i]);
        EXPECT_EQ(sent(cases[i].message), 1) << cases[i].message << " while busy";
    }
    settle([&] { return panel->isBusy(); });

    ASSERT_TRUE(press(ButtonPicture::Setup));
    ASSERT_NE(find<SettingMenu>(), nullptr);
    ASSERT_TRUE(panel->isDimmed());
    const int before = clicks();
    for (int i = 0; i < 3; ++i) {
        tapAt(at[i]);
        EXPECT_EQ(sent(cases[i].message), 1) << cases[i].message << " under the settings";
    }
    EXPECT_EQ(clicks(), before);
}

TEST_F(MainPanelTest, GuardedButtonsRestWhileTheButtonsComeIn) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    tapAt({400, 240});
    ASSERT_TRUE(panel->isBusy());
    host().step(5); // the buttons are drawn but still coming in
    EXPECT_TRUE(press(ButtonPicture::Play));
    EXPECT_FALSE(panel->isPlayOpen());
    settle([&] { return panel->isBusy(); });
    EXPECT_TRUE(press(ButtonPicture::Play));
    EXPECT_TRUE(panel->isPlayOpen());
}

// Before the buttons, the back key opens the exit dialog; with the play pop-up open it closes the
// pop-up first; a release is handled by one listener only, so no second dialog opens.
TEST_F(MainPanelTest, TheBackKeyClosesThePopUpFirstThenOpensOneExitDialog) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    backKey();
    EXPECT_EQ(countOf<ExitLayer>(), 1u) << "already in the tap-to-continue state";
    host().step(30);
    ASSERT_TRUE(press(ButtonPicture::ExitNo));
    host().step(30);
    ASSERT_EQ(countOf<ExitLayer>(), 0u);
    EXPECT_FALSE(panel->isDimmed());

    tapAt({400, 240});
    settle([&] { return panel->isBusy(); });
    ASSERT_TRUE(press(ButtonPicture::Play));
    host().step(30);
    backKey();
    EXPECT_FALSE(panel->isPlayOpen());
    EXPECT_EQ(countOf<ExitLayer>(), 0u);
    settle([&] { return panel->isBusy(); });
    backKey();
    EXPECT_EQ(countOf<ExitLayer>(), 1u);
    backKey();
    backKey();
    EXPECT_EQ(countOf<ExitLayer>(), 1u);
}

TEST_F(MainPanelTest, ExitStopsTheSoundAndEndsTheProgram) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(find<MainLayer>());
    find<MainLayer>()->exitInit();
    host().step(30);
    ASSERT_TRUE(press(ButtonPicture::ExitYes));
    host().step(30);
    EXPECT_TRUE(Director::getInstance().hasEnded());
    EXPECT_GE(host().audio().count("stopBackgroundMusic"), 1);
    EXPECT_GE(host().audio().count("stopAllEffects"), 1);
}

// Each button that leaves the main screen builds its next screen once, however often it is pressed
// before the switch.
TEST_F(MainPanelTest, ALeavingButtonTakesOnlyItsFirstPress) {
    struct Case {
        const char* name;
        void (MainAttachLayer::*press)(Ref*);
    } cases[] = {
        {"world map", &MainAttachLayer::onMenuItemStoryClicked},
        {"pet park", &MainAttachLayer::onMenuItemMonsterClicked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainAttachLayer* panel = startedPanel();
        ASSERT_NE(panel, nullptr);
        LogCapture log;
        (panel->*c.press)(nullptr);
        (panel->*c.press)(nullptr);
        host().step(2);
        EXPECT_EQ(log.count("LoadingLayer: ~LoadingLayer"), 0) << "a second loading screen was dropped";
        EXPECT_EQ(countOf<LoadingLayer>(), 1u);
        host_.reset();
    }
}

// On a new profile the play menu's story button starts the tutorial at its saved stage, silently.
TEST_F(MainPanelTest, ANewProfilePlaysTheTutorialWithoutAClick) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    tapAt({400, 240});
    settle([&] { return panel->isBusy(); });
    ASSERT_TRUE(press(ButtonPicture::Play));
    host().step(30);
    const int before = clicks();
    ASSERT_TRUE(press(ButtonPicture::Story));
    EXPECT_EQ(clicks(), before);
    GuideLayer* tutorial = arrive<GuideLayer>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getGuideStage(), 5);
    EXPECT_EQ(find<BigLevelMenu>(), nullptr);
}

TEST_F(MainPanelTest, AClosedChallengeModeExplainsItselfOverTheDimmedPanel) {
    MainAttachLayer* panel = startedPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(press(ButtonPicture::Play));
    host().step(30);
    ASSERT_TRUE(press(ButtonPicture::Battle));
    ASSERT_EQ(countOf<PromptLayer>(), 1u);
    EXPECT_TRUE(panel->isDimmed());
    host().step(30);
    backKey();
    host().step(30);
    EXPECT_EQ(countOf<PromptLayer>(), 0u);
    EXPECT_FALSE(panel->isDimmed());
    EXPECT_TRUE(panel->isPlayOpen()) << "the key went to the prompt alone";
}

TEST_F(MainPanelTest, OneSpotlightPointsAtThePetParkWhileAnEggIsBorn) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    Player::getInstance()->setPetBorn(3, true);
    Player::getInstance()->setPetBorn(5, true);
    tapAt({400, 240});
    settle([&] { return panel->isBusy(); });
    EXPECT_EQ(countOf<SpotLightLayer>(), 1u);
    EXPECT_TRUE(panel->isSpotLightShown());
    EXPECT_TRUE(panel->isDimmed());
    press(ButtonPicture::Play);
    EXPECT_FALSE(panel->isPlayOpen()) << "guarded buttons rest under it";
    host().step(120);
    tapAt({100, 100});
    EXPECT_EQ(countOf<SpotLightLayer>(), 0u);
    EXPECT_FALSE(panel->isDimmed());
}

// The words a picture is drawn with, by language, from its row in the art tables (art/families):
// every text of the row that has a CH and an EN form, joined. Empty when no row draws it with words.
std::map<std::string, std::string> wordsOf(const std::string& picture) {
    std::map<std::string, std::string> words;
    const std::filesystem::path families = std::filesystem::path(QH_TEST_ASSET_ROOT) / ".." / "art" / "families";
    for (const auto& file : std::filesystem::directory_iterator(families)) {
        std::ifstream in(file.path());
        Json::Value table;
        std::string error;
        if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &table, &error)) continue;
        for (const Json::Value& row : table["pictures"]) {
            if (!row["forms"].isMember(picture) && row["picture"].asString() != picture) continue;
            for (const std::string& key : row.getMemberNames())
                for (const char* language : {"CH", "EN"})
                    if (row[key].isObject() && row[key][language].isString())
                        words[language] += row[key][language].asString() + " ";
        }
    }
    return words;
}

void spritesUnder(Node* node, std::vector<Sprite*>& out) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) out.push_back(sprite);
    for (Node* child : node->getChildren()) spritesUnder(child, out);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The egg spotlight stands over the pet park's button, and its only worded picture says so, as the
// game's other pictures name the park: a player of either language reads where the light leads.
TEST_F(MainPanelTest, TheEggSpotlightSaysInEachLanguageThatItLeadsToThePetPark) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    pastTutorial();
    Player::getInstance()->setPetBorn(3, true);
    tapAt({400, 240});
    settle([&] { return panel->isBusy(); });
    SpotLightLayer* spot = find<SpotLightLayer>();
    ASSERT_NE(spot, nullptr);
    std::vector<std::map<std::string, std::string>> worded;
    std::vector<Sprite*> sprites;
    spritesUnder(spot, sprites);
    for (Sprite* sprite : sprites)
        if (auto words = wordsOf(sprite->getPictureName()); !words.empty()) worded.push_back(words);
    ASSERT_EQ(worded.size(), 1u) << "one message";
    EXPECT_NE(worded[0]["CH"].find("宠物园"), std::string::npos) << worded[0]["CH"];
    EXPECT_NE(lowered(worded[0]["EN"]).find("pet park"), std::string::npos) << worded[0]["EN"];

    host().step(150); // the light and its message in place
    tapAt(MainAttachLayer::kSpotHole);
    EXPECT_GT(stepUntil([&] { return find<PetParkLayer>() != nullptr; }, 300), 0) << "the hole is the park's button";
}

// Elements 0 and 2 have no pet to hatch: their born marks alone would bring the spotlight back for good.
TEST_F(MainPanelTest, OnlyTheBornEggOfAPetCallsForTheSpotlight) {
    const struct {
        std::vector<int> born;
        bool spotlight;
    } cases[] = {{{0}, false}, {{2}, false}, {{0, 2}, false}, {{0, 2, 4}, true}, {{1}, true}, {{5}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.born));
        MainAttachLayer* panel = launchToPanel();
        ASSERT_NE(panel, nullptr);
        for (int element : c.born) Player::getInstance()->setPetBorn(element, true);
        tapAt({400, 240});
        settle([&] { return panel->isBusy(); });
        EXPECT_EQ(countOf<SpotLightLayer>(), c.spotlight ? 1u : 0u);
        EXPECT_EQ(panel->isDimmed(), c.spotlight);
    }
}

} // namespace
} // namespace qh
