// The screen factory: every getter of the layout table reads its layout afresh
// and returns a new screen of its own class, also where two rows share a
// registered class name; a layout that is missing or malformed gives no screen,
// with an error line, and the callers go on without it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/CustomAboutLayer.h"
#include "Classes/frontend/DrawLayer.h"
#include "Classes/frontend/ExitLayer.h"
#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/BuddhaReward.h"
#include "Classes/game/CountDownEffect.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/game/RoleSkillEffect.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/pets/SelectPet.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "Classes/shop/Shop.h"
#include "ScreensFixture.h"
#include "engine/base/Log.h"

namespace qh {
namespace {

using ScreenFactoryTest = ScreensTest;

// One getter of the scene holder with the layout it reads. The function is called twice per row,
// so it must build anew on each call and keep nothing.
struct Row {
    const char* getter;
    // Only used to search the log for errors about this layout. Two rows may name the same file,
    // as getGuideLayer and getGameLayer do.
    const char* file;
    std::function<Layer*()> make;
    /// The class the new screen must be (dynamic type, checked through the RTTI of `is`).
    std::function<bool(Layer*)> is;
};

template <typename T> std::function<bool(Layer*)> isA() {
    // The cast accepts classes derived from T as well, so typeid then demands exactly T. The order
    // matters: a null layer fails the cast, and typeid is not evaluated on a null pointer, where
    // it would throw.
    return [](Layer* l) { return dynamic_cast<T*>(l) != nullptr && typeid(*l) == typeid(T); };
}

// Builds each screen twice, with nothing added to the scene by the test, and compares the two
// results with each other and with the class the row expects.
TEST_F(ScreenFactoryTest, EveryGetterReturnsANewScreenOfItsClass) {
    startBare();
    QuarryhookScene& h = holder();
    // These three serve as the owners that other getters ask for: the pause and results screens
    // take the game, the settings take the main screen and the role information takes the chooser.
    // The lambdas capture them by reference, so they must be built before the table is used.
    GameControl* game = h.getGameLayer(1, 1, nullptr);
    MainLayer* main = h.getMainLayer(nullptr);
    SelectRoleAndPet* chooser = h.getSelectRoleAndPetMenu(nullptr);
    // Stops here if an owner is missing, since the rows below would otherwise hand null to getters
    // that expect a screen.
    ASSERT_TRUE(game && main && chooser);
    // Rows that share a registered class name stand next to each other.
    const Row rows[] = {
        {"getGuideLayer", "guide1.lyti", [&] { return h.getGuideLayer(5, nullptr); }, isA<GuideLayer>()},
        {"getGameLayer", "guide1.lyti", [&] { return h.getGameLayer(3, 2, nullptr); }, isA<GameControl>()},
        {"getChallengeLayer", "challenge1.lyti", [&] { return h.getChallengeLayer(2, 1, nullptr); },
         isA<ChallengeLayer>()},
        {"getGameAttachLayer", "gameAppend.lyti", [&] { return h.getGameAttachLayer(game); }, isA<GameAttach>()},
        {"getSelectRoleAndPropMenu", "SelectRoleAndProp.lyti", [&] { return h.getSelectRoleAndPropMenu(nullptr); },
         isA<SelectRoleAndPropMenu>()},
        {"getSelectRoleAndPetMenu", "selectRolePet.lyti", [&] { return h.getSelectRoleAndPetMenu(nullptr); },
         isA<SelectRoleAndPet>()},
        {"getSettingMenu", "setting.lyti", [&] { return h.getSettingMenu(main, ScreenType::Main); },
         isA<SettingMenu>()},
        {"getPauseLayer", "pause.lyti", [&] { return h.getPauseLayer(game); }, isA<PauseLayer>()},
        {"getSimleLevelMenu", "simlegate.lyti", [&] { return h.getSimleLevelMenu(nullptr); }, isA<SimleLevelMenu>()},
        {"getGameOverLayer", "gameover.lyti", [&] { return h.getGameOverLayer(game, true); }, isA<GameOverLayer>()},
        {"getChallengeCountMenu", "challengeCount.lyti", [&] { return h.getChallengeCountMenu(game); },
         isA<ChallengeCount>()},
        {"getChallengeModeOverMenu", "challengeOver.lyti", [&] { return h.getChallengeModeOverMenu(13, main); },
         isA<ChallengeModeOver>()},
        {"getSelectChallengeMenu", "selectChallenge.lyti", [&] { return h.getSelectChallengeMenu(nullptr); },
         isA<SelectChallenge>()},
        {"getBigLevelMenu", "bigLevel.lyti", [&] { return h.getBigLevelMenu(nullptr); }, isA<BigLevelMenu>()},
        {"getRoleSkillEffect", "roleSkill.lyti", [&] { return h.getRoleSkillEffect(game); }, isA<RoleSkillEffect>()},
        {"getCountDownEffect", "countDown.lyti", [&] { return h.getCountDownEffect(game); }, isA<CountDownEffect>()},
        {"getRoleInformation", "roleInformation.lyti", [&] { return h.getRoleInformation(chooser); },
         isA<RoleInformation>()},
        {"getLoadingLayer", "loading.lyti", [&] { return h.getLoadingLayer(); }, isA<LoadingLayer>()},
        {"getMainLayer", "main.lyti", [&] { return h.getMainLayer(nullptr); }, isA<MainLayer>()},
        {"getMainAttachLayer", "mainAppend.lyti", [&] { return h.getMainAttachLayer(main); }, isA<MainAttachLayer>()},
        {"getAboutLayer", "about.lyti", [&] { return h.getAboutLayer(main, ScreenType::Main); },
         isA<CustomAboutLayer>()},
        {"getHalpLayer", "halp.lyti", [&] { return h.getHalpLayer(main, ScreenType::Main); }, isA<HalpLayer>()},
        {"getPetParkLayer", "petpark.lyti", [&] { return h.getPetParkLayer(nullptr); }, isA<PetParkLayer>()},
        {"getStory", "cartoon.lyti", [&] { return h.getStory(1, nullptr); }, isA<Story>()},
        {"getPromptLayer", "prompt.lyti", [&] { return h.getPromptLayer(main, ScreenType::MainAttach); },
         isA<PromptLayer>()},
        {"getShopLayer", "shop.lyti", [&] { return h.getShopLayer(nullptr, main, ScreenType::Main); }, isA<Shop>()},
        {"getSelectPetMenu", "selectPet.lyti", [&] { return h.getSelectPetMenu(chooser); }, isA<SelectPet>()},
        {"getRegisterLayer", "register.lyti", [&] { return h.getRegisterLayer(main); }, isA<RegisterLayer>()},
        {"getExitLayer", "exit.lyti", [&] { return h.getExitLayer(main); }, isA<ExitLayer>()},
        {"getDrawLayer", "draw.lyti", [&] { return h.getDrawLayer(game); }, isA<DrawLayer>()},
        {"getTempPromptLayer", "timePrompt.lyti", [&] { return h.getTempPromptLayer(main, ScreenType::Shop); },
         isA<InterimPromptLayer>()},
        {"getPayInfoLayer", "costLayer.lyti", [&] { return h.getPayInfoLayer(game, ScreenType::Game); },
         isA<PayInfoLayer>()},
        {"getBuddhaLayer", "budd.lyti", [&] { return h.getBuddhaLayer(game); }, isA<BuddhaReward>()},
        {"getSlipGuideLayer", "slipGuide.lyti", [&] { return h.getSlipGuideLayer(main, ScreenType::BigLevel); },
         isA<SlipGuide>()},
    };
    // Catches a row that was dropped by accident. A new getter needs its own row and a higher
    // number here.
    ASSERT_EQ(std::size(rows), 34u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.getter);
        // A new capture for each row, opened before the first build, so that the error count below
        // belongs to this row alone.
        LogCapture log;
        Layer* first = row.make();
        Layer* second = row.make();
        // Both pointers are asserted before the checks below call methods through them. With a
        // plain EXPECT, a getter that gives null would crash the run instead of failing its row.
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second) << "nothing is cached";
        EXPECT_TRUE(row.is(first)) << first->className();
        EXPECT_TRUE(row.is(second)) << second->className();
        EXPECT_EQ(first->getParent(), nullptr) << "the caller adds the screen";
        // Searches for the file name as the log quotes it, so an error about a member or child
        // that did not bind counts against the row even though a screen was returned.
        EXPECT_EQ(log.countErrors(std::string("layout \"") + row.file + "\""), 0) << "the layout binds fully";
    }
    // The class alone does not settle how a game is played. The tutorial and the normal game come
    // from the same guide1.lyti, yet must report different types, so the getter's own setting of
    // the type is checked here.
    EXPECT_EQ(h.getGuideLayer(7, nullptr)->getType(), GameControl::kTutorialGame);
    EXPECT_EQ(h.getGameLayer(1, 1, nullptr)->getType(), GameControl::kNormalGame);
    EXPECT_EQ(h.getChallengeLayer(1, 1, nullptr)->getType(), GameControl::kChallengeGame);
}

// For each start type a loading screen and the next screen are put into a fresh scene, and the
// hand-over is called directly instead of waiting for the loading screen to do it.
TEST_F(ScreenFactoryTest, TheHandOverStartsTheScreenOfEachStartType) {
    const struct {
        // The type is passed to the hand-over separately from the screen, so one type can stand
        // for two classes: Game appears with getGameLayer and again with getGuideLayer.
        int type;
        std::function<ScreenLayer*(LoadingLayer*)> make;
    } cases[] = {
        {ScreenType::Main, [](LoadingLayer* l) { return holder().getMainLayer(l); }},
        {ScreenType::BigLevel, [](LoadingLayer* l) { return holder().getBigLevelMenu(l); }},
        {ScreenType::SimleLevel, [](LoadingLayer* l) { return holder().getSimleLevelMenu(l); }},
        {ScreenType::Game, [](LoadingLayer* l) { return holder().getGameLayer(1, 1, l); }},
        // A tutorial game is started as a game.
        {ScreenType::Game, [](LoadingLayer* l) { return holder().getGuideLayer(2, l); }},
        {ScreenType::Story, [](LoadingLayer* l) { return holder().getStory(1, l); }},
        {ScreenType::PetPark, [](LoadingLayer* l) { return holder().getPetParkLayer(l); }},
        {ScreenType::SelectRoleAndProp, [](LoadingLayer* l) { return holder().getSelectRoleAndPropMenu(l); }},
        {ScreenType::Shop, [](LoadingLayer* l) { return holder().getShopLayer(l, nullptr, ScreenType::None); }},
        {ScreenType::SelectChallenge, [](LoadingLayer* l) { return holder().getSelectChallengeMenu(l); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ScreenType " + std::to_string(c.type));
        // A new scene for each case keeps the screens of the previous one out of the search for a
        // LoadingLayer at the end.
        Scene* scene = startBare();
        LoadingLayer* loading = holder().getLoadingLayer();
        // The getter runs only when there is a loading screen to give it. The assertion on the
        // next line then stops on either null before anything is added.
        ScreenLayer* next = loading ? c.make(loading) : nullptr;
        ASSERT_TRUE(loading && next);
        scene->addChild(loading);
        scene->addChild(next);
        host().step(1);
        // One frame in the scene must not start the screen. Only with this settled does the check
        // after the hand-over prove that the hand-over did the starting.
        ASSERT_FALSE(next->isStarted());
        LogCapture log;
        holder().removeLayerToRunningSceneAndSetNextLayer(loading, c.type, next);
        // Checked without a step in between: the start has to happen inside the call itself, not
        // on a later frame.
        EXPECT_TRUE(next->isStarted()) << next->className();
        // The hand-over logs under its own name, so a count of zero means that it accepted this
        // pair of type and screen.
        EXPECT_EQ(log.countErrors("removeLayerToRunningSceneAndSetNextLayer"), 0);
        host().step(1);
        // The loading screen is looked for one frame after the hand-over and must have left the
        // scene by then.
        EXPECT_EQ(find<LoadingLayer>(), nullptr);
    }
}

// A search path of its own in front of the game's, holding broken copies of layouts.
class BrokenLayoutTest : public ScreensTest {
protected:
    // The base fixture comes first, then the directory. Each test gets a directory name of its
    // own, so runs side by side do not overwrite each other's layouts.
    void SetUp() override {
        ScreensTest::SetUp();
        // Must be a writable array and not a pointer to a literal, because mkdtemp replaces the
        // six X characters in place. The resulting name is what dir_ keeps.
        char pattern[] = "/tmp/qh-broken-layouts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The base fixture is torn down while the directory still exists, and the files go last.
        ScreensTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    void writeLayout(const std::string& file, const std::string& text) {
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before a getter can read it. Writing the same name again replaces the old
        // text.
        std::ofstream(dir_ + "/" + file) << text;
        // The own directory stands first, so a broken copy hides the game's layout of that name,
        // while layouts without a copy are still found in EN or common. Files from earlier calls
        // stay in place, so several layouts can be broken in one test.
        FileUtils::shared().setSearchPaths({dir_, "EN", "common"});
    }
    std::string dir_;
};

// Breaks only main.lyti, in three ways, and once takes all layouts away. Each time the getter must
// give null and log two things: the cause, and the getter that went without a screen.
TEST_F(BrokenLayoutTest, AMissingOrMalformedLayoutGivesNoScreenAndALogLine) {
    struct Case {
        const char* what;
        const char* text; // null: the file is missing from every search path
        // The part of the log line that names the cause. It must occur exactly once, so a cause
        // that is swallowed or reported twice fails.
        const char* fault;
    } cases[] = {
        {"missing", nullptr, "file not found in the search paths"},
        {"malformed", "{\"class\": \"lytLayerHomepage\", \"children\": [", "malformed JSON"},
        {"another class", "{\"class\": \"lytLayerShop\"}", "class \"lytLayerShop\" is not registered"},
        {"no object", "[1, 2]", "the document must be one node object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startBare();
        // A null text leaves the empty directory as the only search path, so no layout at all is
        // found. That case has to stay first in the table: the later ones leave a main.lyti in the
        // directory, and the file would then no longer be missing.
        if (c.text) writeLayout("main.lyti", c.text);
        else FileUtils::shared().setSearchPaths({dir_});
        LogCapture log;
        EXPECT_EQ(holder().getMainLayer(nullptr), nullptr);
        EXPECT_EQ(log.countErrors(c.fault), 1);
        EXPECT_EQ(log.countErrors("QuarryhookScene::getMainLayer  layout \"main.lyti\" could not be read; no screen"),
                  1);
        // The gate list stands in for the main screen; with no layout at all there is no first scene.
        EXPECT_EQ(holder().getSence() != nullptr, c.text != nullptr);
        // This line comes from the getSence call just above, inside the same capture. With a
        // broken main.lyti the gate list can still be built from the game's own files and the
        // fallback is logged. In the missing case the gate list has no layout either, so no such
        // line may appear.
        EXPECT_EQ(log.countErrors("the game starts at the gate list, without the main screen"), c.text ? 1 : 0);
    }
}

// Each case breaks one layout more than the one before, which pushes the launch down its
// fallbacks: loading screen, main screen, gate list, and finally no scene at all.
TEST_F(BrokenLayoutTest, TheLaunchStartsAtTheFirstScreenThatCanBeBuiltOrReportsThatItCannotStart) {
    struct Case {
        std::vector<const char*> broken;
        // Called only after the launch and the steps, since the screen it looks for does not exist
        // when the table is built. An empty function marks the case in which launch must return
        // false.
        std::function<ScreenLayer*()> first; // none: no first scene
        const char* said;
    } cases[] = {
        {{"loading.lyti"},
         [this]() -> ScreenLayer* { return find<MainLayer>(); },
         "the game starts at the main screen without the loading screen"},
        {{"loading.lyti", "main.lyti"},
         [this]() -> ScreenLayer* { return find<SimleLevelMenu>(); },
         "the game starts at the gate list, without the main screen"},
        {{"loading.lyti", "main.lyti", "simlegate.lyti"},
         nullptr,
         "QuarryhookApplication::applicationDidFinishLaunching  no first scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken.back());
        // Each case launches on a host of its own, because a launch leaves a running scene behind
        // that would hide the result of the next one.
        startHost(1);
        // The directory is emptied and made again, so that a case finds just the broken files it
        // lists and none from the case before.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        // A lone opening brace is a file that is found but cannot be parsed. Leaving the file out
        // would not do, because the game's own layout would then be found behind this directory.
        for (const char* file : c.broken) std::ofstream(dir_ + "/" + file) << "{";
        // The application appends the language and "common" behind the broken copies.
        FileUtils::shared().setSearchPaths({dir_});
        LogCapture log;
        // An empty function compares equal to nullptr, so the expected result is true for the
        // first two cases and false for the last.
        EXPECT_EQ(launch(), c.first != nullptr);
        EXPECT_EQ(log.countErrors(c.said), 1);
        host().step(120);
        if (!c.first) {
            // Even after 120 steps nothing may be running: a launch that reported failure must not
            // bring up a scene later on.
            EXPECT_EQ(host().runningScene(), nullptr);
            continue;
        }
        ScreenLayer* first = c.first();
        ASSERT_NE(first, nullptr);
        // Being built is not enough: without a loading screen to hand over to it, the screen must
        // still end up shown and open to input.
        EXPECT_TRUE(first->isVisible() && !first->isBlocked());
    }
}

// Breaks two layouts under a running game and presses the buttons that would need them, to see
// that the caller's own state is left as it was.
TEST_F(BrokenLayoutTest, CallersGoOnWithoutTheScreen) {
    Scene* scene = startBare();
    GameControl* game = holder().getGameLayer(1, 1, nullptr);
    ASSERT_NE(game, nullptr);
    scene->addChild(game);
    stepPastCountDown(game);
    // Broken only now, with the game already built and past its countdown, so that the failure
    // meets the button handlers and not the set-up. The second file is empty, which is no valid
    // JSON either.
    writeLayout("pause.lyti", "{\"class\": ");
    writeLayout("simlegate.lyti", "");

    game->onMenuItemPauseClicked(nullptr);
    EXPECT_FALSE(game->isBackGround()) << "no pause menu: the game plays on";
    // The pause is recorded in two places, in the game and in the player. If either stayed set
    // without a pause menu, there would be no button to clear it.
    EXPECT_FALSE(Player::getInstance()->getGameLayerIsPause());
    EXPECT_EQ(find<PauseLayer>(), nullptr);

    // gameover.lyti has no broken copy, so the results screen itself can be built. Only the gate
    // list behind its menu button is out of reach.
    GameOverLayer* results = holder().getGameOverLayer(game, false);
    ASSERT_NE(results, nullptr);
    holder().addLayerToRunningScene(results);
    results->onMenuItemMenuClicked(nullptr);
    // Looks at the queued scene before any step: the click must not even ask for a change. The two
    // steps that follow show that none arrives late, as the same scene is still running.
    EXPECT_EQ(Director::getInstance().getNextScene(), nullptr) << "no gate list: the results screen stays";
    host().step(2);
    EXPECT_EQ(host().runningScene(), scene);
}

} // namespace
} // namespace qh
