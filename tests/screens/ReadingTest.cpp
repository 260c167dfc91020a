// Every screen read as a player reads it, in CH and in EN: each row of the
// screen table, each prompt and notice kind, each dialog, a game on a busy gate
// of every scenery with its overlays, and a tutorial stage at play, opened over
// a profile that fills them and checked once their entrance has played. A
// finding fails the case unless its layout allows it or it is still listed as
// open in tests/data/reading/open.txt (a listed finding that is gone fails too,
// so the list only shrinks). With $QH_SNAPSHOT_DIR set, each case leaves its
// picture and its findings there for tools/screen_tour.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Classes/bot/GateStart.h"
#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/CustomAboutLayer.h"
#include "Classes/frontend/ExitLayer.h"
#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/BuddhaReward.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/pets/Pet.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/pets/SelectPet.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Clock.h"
#include "hosts/common/ReadingCheck.h"
#include "shell/ScreensFixture.h"
#include "support/TestData.h"

namespace qh {
namespace {

class ReadingTest;

/// One state of a screen: its name, the layouts whose allowances apply, and how it is opened.
struct ScreenState {
    std::string name;
    std::vector<const char*> layouts;
    std::function<bool(ReadingTest&)> open;
};

struct Case {
    const ScreenState* state;
    Language language;
};

class ReadingTest : public ScreensTest, public ::testing::WithParamInterface<Case> {
public:
    static constexpr int kEntranceFrames = 150;
    using ScreensTest::host;

    /// The launched game at its main screen over a full profile; with `giftDue` the last daily gift
    /// was yesterday's, the third of a streak.
    bool toMain(bool giftDue = false) {
        HeadlessOptions options;
        options.config.seed = 1;
        options.config.language = GetParam().language;
        options.draw = false; // the check draws the frames it reads
        startHost(options);
        if (!launch()) return false;
        Player::getInstance()->setRegisterDay(RegisterLayer::dayStamp(Clock::shared().today()) - (giftDue ? 1 : 0));
        Player::getInstance()->setRegisterCount(3);
        fillProfile();
        return stepUntil([&] { return find<LoadingLayer>() == nullptr && find<MainAttachLayer>() != nullptr; }) > 0;
    }
    /// The screen replaces the running scene and plays its entrance.
    bool show(Layer* screen) {
        if (!screen) return false;
        holder().replaceScene(screen);
        host().step(kEntranceFrames);
        return true;
    }
    /// The dialog over the running screen, as its owner opens it.
    bool over(Layer* dialog, int frames = kEntranceFrames) {
        if (!dialog) return false;
        holder().addLayerToRunningScene(dialog);
        host().step(frames);
        return true;
    }
    /// The screen of the ScreenType entered through a loading screen, as the game enters it.
    bool throughLoading(int type) {
        if (!toMain() || !ScreenLayer::changeScreenThroughLoading(type)) return false;
        if (stepUntil([&] { return find<LoadingLayer>() == nullptr; }) < 0) return false;
        host().step(kEntranceFrames);
        return true;
    }
    template <typename T> T* running() const { return find<T>(); }
    GameControl* game() const { return find<GameControl>(); }

    /// A game of the gate past its count-down, or at it when `atCountDown`.
    bool playGate(int gateId, bool atCountDown = false) {
        if (!toMain() || !GateStart::start(gateId)) return false;
        host().step(2);
        GameControl* g = game();
        if (!g) return false;
        if (atCountDown) return host().step(50), true;
        return stepPastCountDown(g) > 0;
    }
    /// A tutorial stage at play, as a newcomer plays it: each dialog read and tapped away, and the
    /// finger's throw made.
    bool playTutorial(int stage) {
        if (!toMain() || !show(QuarryhookScene::getInstance()->getGuideLayer(stage, nullptr))) return false;
        GameControl* g = game();
        for (int i = 0; i < 20 && g && g->isBackGround(); ++i) {
            host().tap({400, 240});
            host().step(40);
        }
        return g && !g->isBackGround();
    }
    /// A game with a dialog over it, blocked as the game blocks itself for it.
    bool overGame(int gateId, const std::function<Layer*(GameControl*)>& make) {
        if (!playGate(gateId)) return false;
        game()->setBackGround(true);
        return over(make(game()));
    }
    /// A prompt over the main screen's panel, made to say one thing.
    bool prompt(const std::function<void(PromptLayer*)>& say) {
        if (!toMain()) return false;
        PromptLayer* p = holder().getPromptLayer(running<MainAttachLayer>(), ScreenType::MainAttach);
        if (!p) return false;
        holder().addLayerToRunningScene(p);
        say(p);
        host().step(kEntranceFrames);
        return true;
    }

private:
    static constexpr int kIngots = 1;
    static constexpr int kGrownPet = 1;
    static constexpr int kRice = 7, kMeat = 8, kFullFood = 99;

    /// Many stars, every role, pets in each stage (an egg, young ones, and a grown one that cheers),
    /// 5-digit ingots.
    static void fillProfile() {
        Player* p = Player::getInstance();
        p->setGuideIsFrist(false);
        for (int map = 0; map < Player::kMapCount; ++map) p->setMapOpenStatusByMapId(map, true);
        for (int gate = 1; gate <= 90; ++gate) {
            p->setGateOpenStatusByGateId(gate, true);
            p->setGateLeverStatusByGateId(gate, 1 + gate % 3);
        }
        for (int role = 0; role < Player::kRoleCount; ++role) {
            p->setRoleOpenStatusByRoleId(role, true);
            p->setRoleHavingStatusByRoleId(role, role % 2 == 0);
        }
        for (int pet = 0; pet < Player::kPetElementCount; ++pet) {
            p->setPetTeach(pet, true);
            p->setPetHaving(pet, pet % 3 != 0);
            p->setPetBorn(pet, pet % 3 == 2);
            p->appendPetHeart(pet, pet * 7);
            p->appendPetElement(pet, 12345);
        }
        p->appendPetHeart(kGrownPet, Global::getPetHeartFull(kGrownPet) - p->getPetHeart(kGrownPet));
        p->setSelectPet(kGrownPet);
        // The role the shop hands on: the one the role selection opens at, under which the pet drawer shows.
        Global::getInstance()->setSelectRoleId(p->getLastRoleSelect());
        p->setGuideSlipRole(false);
        for (int food : {kRice, kMeat}) {
            p->appendPropNum(food, kFullFood - p->getPropNum(food));
            p->savePropNum(food);
        }
        p->appendPropNum(kIngots, 98765 - p->getPropNum(kIngots));
        p->savePropNum(kIngots);
    }
};

QuarryhookScene& scenes() { return *QuarryhookScene::getInstance(); }
ScreenLayer* panel(ReadingTest& t) { return t.running<MainAttachLayer>(); }

// A full ranking list with the longest names and scores, the player's row among them.
void fillRanking() {
    Global* global = Global::getInstance();
    for (int i = 0; i < Global::kRankingSize; ++i) {
        ChallengeRecord_ record;
        record.order = i + 1;
        record.playerName = i % 2 ? "88888888" : "10000000";
        record.challengeLevel = 99 - i;
        record.highestScore = 987654321 - i;
        global->setRankingRecord(i, record);
    }
    global->setRankingCount(Global::kRankingSize);
    global->setOwnRankingIndex(2);
}

// A screen opened at the main screen and shown alone.
ScreenState screen(std::string name, const char* layout, std::function<Layer*(ReadingTest&)> make) {
    return {name, {layout}, [make](ReadingTest& t) { return t.toMain() && t.show(make(t)); }};
}
// A dialog over the main screen's panel.
ScreenState dialog(std::string name, const char* layout, std::function<Layer*(ReadingTest&)> make) {
    return {name, {layout}, [make](ReadingTest& t) { return t.toMain() && t.over(make(t)); }};
}
// A screen whose swipe tutorial is still to be seen, so that it opens over the screen.
ScreenState swipeTutorial(std::string name, const char* layout, void (Player::*pending)(bool),
                          std::function<Layer*()> make) {
    return {name, {layout, "slipGuide.lyti"}, [pending, make](ReadingTest& t) {
                if (!t.toMain()) return false;
                (Player::getInstance()->*pending)(true);
                return t.show(make());
            }};
}
// The role dialog over the role selection, about a role not recruited yet.
ScreenState roleDialog(std::string name, void (RoleInformation::*say)(int)) {
    return {name, {"selectRolePet.lyti", "roleInformation.lyti"}, [say](ReadingTest& t) {
                if (!t.toMain() || !t.show(scenes().getSelectRoleAndPetMenu(nullptr))) return false;
                RoleInformation* dialog = scenes().getRoleInformation(t.running<SelectRoleAndPet>());
                if (!dialog) return false;
                scenes().addLayerToRunningScene(dialog);
                (dialog->*say)(3);
                t.host().step(ReadingTest::kEntranceFrames);
                return true;
            }};
}
ScreenState promptOf(std::string name, std::function<void(PromptLayer*)> say) {
    return {name, {"prompt.lyti"}, [say](ReadingTest& t) { return t.prompt(say); }};
}
ScreenState notice(std::string name, InterimPromptType kind) {
    return {name, {"timePrompt.lyti"}, [kind](ReadingTest& t) {
                if (!t.toMain()) return false;
                InterimPromptLayer* n = scenes().getTempPromptLayer(panel(t), ScreenType::MainAttach);
                if (!n) return false;
                scenes().addLayerToRunningScene(n);
                n->doPromptByType(kind);
                t.host().step(ReadingTest::kEntranceFrames);
                return true;
            }};
}
// A tutorial dialog of the stage and part over a game, as the tutorial opens it.
ScreenState tutorialDialog(std::string name, int stage, int part) {
    return {name, {"guide1.lyti", "gameAppend.lyti"}, [stage, part](ReadingTest& t) {
                return t.overGame(1, [stage, part](GameControl* g) {
                    GameAttach* dialog = scenes().getGameAttachLayer(g);
                    if (dialog) dialog->doGuideInformation(stage, part);
                    return dialog;
                });
            }};
}
// The daily gift of the fourth day of a streak, popped up by the first tap on the main screen, or
// with its reward taken.
ScreenState dailyGift(std::string name, bool received) {
    return {name, {"register.lyti"}, [received](ReadingTest& t) {
                if (!t.toMain(true)) return false;
                RegisterLayer* gift = t.running<RegisterLayer>();
                if (!gift) return false;
                t.host().tap({400, 240});
                t.host().step(ReadingTest::kEntranceFrames);
                if (received) gift->onMenuItemReceiveClicked(nullptr);
                return t.host().step(ReadingTest::kEntranceFrames), true;
            }};
}
// A young pet's place in the park's list (elements 1, 3, 4, 5): element 4.
constexpr int kYoungPetIndex = 2;
// The second hidden gate of map 2, whose number its prompts show.
constexpr int kHiddenGate = 47;
// A gate of map 1, where the role's talk is answered, and the frames after the count-down when the
// answer is fully shown.
constexpr int kReplyGate = 30;
constexpr int kReplyFrames = 60;
// A busy gate of each scenery: the last of each big map.
constexpr int kSceneryGates[] = {15, 30, 45, 60, 75, 90};

std::vector<ScreenState> allStates() {
    std::vector<ScreenState> states = {
        screen("loading", "loading.lyti", [](ReadingTest&) { return scenes().getLoadingLayer(); }),
        {"main",
         {"main.lyti", "mainAppend.lyti"},
         [](ReadingTest& t) { return t.toMain() && (t.host().step(60), true); }},
        {"main: egg spotlight",
         {"main.lyti", "mainAppend.lyti"},
         [](ReadingTest& t) {
             if (!t.toMain()) return false;
             Player::getInstance()->setPetBorn(3, true);
             t.host().tap({400, 240}); // the panel's buttons come in, and with them the spotlight
             return t.host().step(ReadingTest::kEntranceFrames + 60), true;
         }},
        screen("world map", "bigLevel.lyti", [](ReadingTest&) { return scenes().getBigLevelMenu(nullptr); }),
        swipeTutorial("swipe tutorial", "bigLevel.lyti", &Player::setGuideSlipBigGate,
                      [] { return scenes().getBigLevelMenu(nullptr); }),
        screen("gate list", "simlegate.lyti", [](ReadingTest&) { return scenes().getSimleLevelMenu(nullptr); }),
        screen("role and props", "SelectRoleAndProp.lyti",
               [](ReadingTest&) { return scenes().getSelectRoleAndPropMenu(nullptr); }),
        screen("role and pet", "selectRolePet.lyti",
               [](ReadingTest&) { return scenes().getSelectRoleAndPetMenu(nullptr); }),
        swipeTutorial("role swipe tutorial", "selectRolePet.lyti", &Player::setGuideSlipRole,
                      [] { return scenes().getSelectRoleAndPetMenu(nullptr); }),
        {"pet park", {"petpark.lyti"}, [](ReadingTest& t) { return t.throughLoading(ScreenType::PetPark); }},
        {"pet park: young pet",
         {"petpark.lyti"},
         [](ReadingTest& t) {
             if (!t.throughLoading(ScreenType::PetPark)) return false;
             t.host().tap(t.running<PetParkLayer>()->getPets().at(kYoungPetIndex)->getPosition());
             return t.host().step(ReadingTest::kEntranceFrames), true;
         }},
        screen("shop", "shop.lyti",
               [](ReadingTest&) { return scenes().getShopLayer(nullptr, nullptr, ScreenType::Main); }),
        screen("challenge select", "selectChallenge.lyti",
               [](ReadingTest&) { return scenes().getSelectChallengeMenu(nullptr); }),
        dialog("ranking list", "challengeOver.lyti",
               [](ReadingTest& t) {
                   fillRanking();
                   return scenes().getChallengeModeOverMenu(ScreenType::MainAttach, panel(t));
               }),
        dialog("name entry", "challengeOver.lyti",
               [](ReadingTest& t) {
                   Player::getInstance()->setChallengeAppendName(true);
                   return scenes().getChallengeModeOverMenu(ScreenType::Game, panel(t));
               }),
        dialog("challenge result", "challengeCount.lyti",
               [](ReadingTest& t) {
                   Global::getInstance()->setChallengeLevel(12);
                   Global::getInstance()->setChallengeLevelType(3);
                   Global::getInstance()->setChallengeCountSum(987654321);
                   return scenes().getChallengeCountMenu(panel(t));
               }),
        screen("story page", "cartoon.lyti", [](ReadingTest&) { return scenes().getStory(1, nullptr); }),
        {"story ending",
         {"cartoon.lyti"},
         [](ReadingTest& t) {
             if (!t.toMain() || !t.show(scenes().getStory(999, nullptr))) return false;
             t.host().tap({400, 240}); // the closing mark comes with the first tap
             return t.host().step(ReadingTest::kEntranceFrames), true;
         }},
        dialog("settings", "setting.lyti",
               [](ReadingTest& t) { return scenes().getSettingMenu(panel(t), ScreenType::Main); }),
        dialog("help", "halp.lyti", [](ReadingTest& t) { return scenes().getHalpLayer(panel(t), ScreenType::Main); }),
        dialog("about", "about.lyti",
               [](ReadingTest& t) { return scenes().getAboutLayer(panel(t), ScreenType::Main); }),
        dialog("exit", "exit.lyti", [](ReadingTest& t) { return scenes().getExitLayer(t.running<MainLayer>()); }),
        dailyGift("daily gift", false),
        dailyGift("daily gift: reward", true),
        roleDialog("role information", &RoleInformation::getRoleAboutInfromationByRoleId),
        roleDialog("role recruiting", &RoleInformation::getRoleGetInfromationByRoleId),
        {"pet choice",
         {"selectRolePet.lyti", "selectPet.lyti"},
         [](ReadingTest& t) {
             if (!t.toMain() || !t.show(scenes().getSelectRoleAndPetMenu(nullptr))) return false;
             SelectPet* drawer = t.running<SelectRoleAndPet>()->getPetPanel();
             return drawer && drawer->outOrBack(true) && (t.host().step(ReadingTest::kEntranceFrames), true);
         }},
        dialog("purchase", "costLayer.lyti",
               [](ReadingTest& t) { return scenes().getPayInfoLayer(panel(t), ScreenType::MainAttach); }),
        promptOf("prompt: map not open", [](PromptLayer* p) { p->bigGateNotOpen(); }),
        promptOf("prompt: gate not open", [](PromptLayer* p) { p->simleGateNotOpen(); }),
        promptOf("prompt: hidden gate not open",
                 [](PromptLayer* p) {
                     p->hideGateNotOpen(kHiddenGate, {1, 4});
                 }),
        promptOf("prompt: challenge not open", [](PromptLayer* p) { p->challengeGateNotOpen(); }),
        promptOf("prompt: not open", [](PromptLayer* p) { p->notOpen(); }),
        promptOf("prompt: new role", [](PromptLayer* p) { p->addNewRole(); }),
        promptOf("prompt: new map", [](PromptLayer* p) { p->addNewGate(3); }),
        promptOf("prompt: challenge open", [](PromptLayer* p) { p->challengeGateOpen(); }),
        promptOf("prompt: leave challenge", [](PromptLayer* p) { p->challengeGateOut(); }),
        promptOf("prompt: replay challenge", [](PromptLayer* p) { p->challengeGateReplay(); }),
        promptOf("prompt: no food", [](PromptLayer* p) { p->specailFood(); }),
        promptOf("prompt: gems", [](PromptLayer* p) { p->jewelInformation(); }),
        promptOf("prompt: hourglass", [](PromptLayer* p) { p->moonLightInformation(); }),
        promptOf("prompt: role", [](PromptLayer* p) { p->roleIntruduceById(3); }),
        promptOf("prompt: pet park", [](PromptLayer* p) { p->petParkInformation(); }),
        promptOf("prompt: new hidden gate", [](PromptLayer* p) { p->addNewHideGate(kHiddenGate); }),
        promptOf("prompt: cheer", [](PromptLayer* p) { p->isCheer(); }),
        promptOf("prompt: leave", [](PromptLayer* p) { p->isBack(); }),
        promptOf("prompt: draw cost", [](PromptLayer* p) { p->drawOpenCost("1500"); }),
        promptOf("prompt: leave the shop", [](PromptLayer* p) { p->isChallengeShopBack(); }),
        promptOf("prompt: replay", [](PromptLayer* p) { p->isReplay(); }),
        promptOf("prompt: target", [](PromptLayer* p) { p->targetInformationByTargetId(4006); }),
        promptOf("prompt: aim line", [](PromptLayer* p) { p->miaoZhunXianInformation(); }),
        promptOf("prompt: Buddha light", [](PromptLayer* p) { p->miaoBuddhaRewardInformation(); }),
        promptOf("prompt: tutorial won", [](PromptLayer* p) { p->doGuideWin(); }),
        promptOf("prompt: tutorial award", [](PromptLayer* p) { p->doGuideAward(3); }),
        promptOf("prompt: tip", [](PromptLayer* p) { p->doGamingTip(1); }),
        tutorialDialog("tutorial: explanation", 1, 1),
        tutorialDialog("tutorial: two-line instruction", 2, 2),
        {"tutorial: trial gate",
         {"guide1.lyti"},
         [](ReadingTest& t) { return t.playTutorial(GuideLayer::kFirstStage); }},
        notice("notice: bought", InterimPromptLayer::kBought),
        notice("notice: too few ingots", InterimPromptLayer::kTooFewIngots),
        notice("notice: props full", InterimPromptLayer::kPropsFull),
        notice("notice: food full", InterimPromptLayer::kFoodFull),
    };
    for (int gate : kSceneryGates) {
        auto name = [gate](const char* what) { return "gate " + std::to_string(gate) + ": " + what; };
        states.push_back({name("count-down"), {"guide1.lyti", "countDown.lyti"}, [gate](ReadingTest& t) {
                              return t.playGate(gate, true);
                          }});
        states.push_back({name("playing"), {"guide1.lyti"}, [gate](ReadingTest& t) {
                              return t.playGate(gate) && (t.host().step(120), true);
                          }});
        states.push_back({name("9-combo"), {"guide1.lyti"}, [gate](ReadingTest& t) {
                              if (!t.playGate(gate)) return false;
                              t.game()->setContinueCount(9);
                              return t.host().step(60), true;
                          }});
        states.push_back({name("pause"), {"guide1.lyti", "pause.lyti"}, [gate](ReadingTest& t) {
                              return t.overGame(gate, [](GameControl* g) { return scenes().getPauseLayer(g); });
                          }});
        for (bool won : {true, false})
            states.push_back(
                {name(won ? "won" : "lost"), {"guide1.lyti", "gameover.lyti"}, [gate, won](ReadingTest& t) {
                     return t.overGame(gate, [won](GameControl* g) { return scenes().getGameOverLayer(g, won); });
                 }});
        states.push_back({name("Buddha reward"), {"guide1.lyti", "budd.lyti"}, [gate](ReadingTest& t) {
                              return t.overGame(gate, [](GameControl* g) { return scenes().getBuddhaLayer(g); });
                          }});
        states.push_back({name("gem announcement"), {"guide1.lyti", "gameAppend.lyti"}, [gate](ReadingTest& t) {
                              return t.overGame(gate, [](GameControl* g) { return scenes().getGameAttachLayer(g); });
                          }});
        states.push_back({name("tip"), {"guide1.lyti", "prompt.lyti"}, [gate](ReadingTest& t) {
                              return t.overGame(gate, [](GameControl* g) {
                                  PromptLayer* p = scenes().getPromptLayer(g, ScreenType::Game);
                                  if (p) p->doGamingTip(1);
                                  return p;
                              });
                          }});
    }
    // Map 1's talk has a reply, which comes once the count-down has gone.
    states.push_back({"gate 30: talk reply", {"guide1.lyti"}, [](ReadingTest& t) {
                          return t.playGate(kReplyGate) && (t.host().step(kReplyFrames), true);
                      }});
    return states;
}

const std::vector<ScreenState>& states() {
    static const std::vector<ScreenState> all = allStates();
    return all;
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const ScreenState& s : states())
        for (Language l : {Language::Chinese, Language::English}) out.push_back({&s, l});
    return out;
}

const char* codeOf(Language l) { return l == Language::Chinese ? "CH" : "EN"; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string out;
    for (char c : info.param.state->name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out + "_" + codeOf(info.param.language);
}

// A finding as the open list names it: screen, language, kind and the nodes without their boxes.
std::string keyOf(const std::string& screen, Language l, const ReadingFinding& f) {
    static const std::regex box(R"( \[[-0-9 ]+\])");
    std::string key = screen + " | " + codeOf(l) + " | " + ReadingFinding::kindName(f.kind) + " | " +
                      std::regex_replace(f.first, box, "");
    if (!f.second.empty()) key += " | " + std::regex_replace(f.second, box, "");
    return key;
}

std::multiset<std::string> openFindings(const std::string& screen, Language l) {
    std::multiset<std::string> out;
    std::ifstream in(testDataDir() + "/reading/open.txt");
    const std::string prefix = screen + " | " + codeOf(l) + " | ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.insert(line);
    return out;
}

void keep(HeadlessHost& host, const std::string& base, const std::vector<std::string>& lines) {
    const char* dir = std::getenv("QH_SNAPSHOT_DIR");
    if (!dir || !*dir) return;
    EXPECT_TRUE(host.snapshot(std::string(dir) + "/" + base + ".png"));
    std::ofstream out(std::string(dir) + "/" + base + ".txt");
    for (const std::string& line : lines) out << line << '\n';
}

TEST_P(ReadingTest, ReadsRight) {
    const ScreenState& state = *GetParam().state;
    const Language language = GetParam().language;
    ASSERT_TRUE(state.open(*this)) << state.name << " does not open";
    std::vector<ReadingAllowance> allowances;
    for (const char* layout : state.layouts) {
        std::vector<ReadingAllowance> more = ReadingCheck::allowancesOf(layout);
        allowances.insert(allowances.end(), more.begin(), more.end());
    }
    std::multiset<std::string> stillOpen = openFindings(state.name, language);
    std::vector<std::string> lines;
    for (const ReadingFinding& f : ReadingCheck::check(host().runningScene(), host().renderer(), allowances)) {
        const std::string line = state.name + " " + codeOf(language) + ": " + f.describe();
        std::printf("reading: %s\n", line.c_str());
        lines.push_back(line);
        if (f.allowed()) continue;
        const std::string key = keyOf(state.name, language, f);
        if (auto listed = stillOpen.find(key); listed != stillOpen.end()) stillOpen.erase(listed);
        else ADD_FAILURE() << line << "\n  key: " << key;
    }
    for (const std::string& gone : stillOpen) ADD_FAILURE() << "listed as open but no longer found: " << gone;
    keep(host(), caseName({GetParam(), 0}), lines);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadingTest, ::testing::ValuesIn(allCases()), caseName);

} // namespace
} // namespace qh
