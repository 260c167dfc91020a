#include "Classes/screens/QuarryhookScene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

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
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

namespace {

// What a getter hands on to its row's calls: its own arguments, by name.
struct Arguments {
    LoadingLayer* loading = nullptr;
    /// The screen that opens an overlay, and its ScreenType.
    ScreenLayer* owner = nullptr;
    int type = -1;
    GameControl* game = nullptr;
    MainLayer* main = nullptr;
    /// The stage, the gate or the story.
    int id = 0;
    int roleId = 0;
    bool won = false;
};

// Under ScreenType 0 no screen starts: it stands for "no start" in the table.
constexpr int kNoStart = ScreenType::None;
// A screen that is not built by its ScreenType (the loading screen has a call of its own).
constexpr int kNoType = ScreenType::None;

// One row of the screen factory: the screen's class, its getter, its layout file, the class name
// its loader is registered under (the one the layout's root declares), the ScreenType by which
// ScreenNavigator::build makes it, the ScreenType under which the loading screen's hand-over starts it, and the calls
// the getter makes on the new screen, in the row's order ("manager" is the layout's animation manager).
struct ScreenRow {
    const std::type_info* screen;
    const char* getter;
    const char* file;
    const char* className;
    int type;
    int startType;
    void (*addLoader)(LoaderRegistry& registry, const char* className);
    /// The node as the row's class (or a class derived from it), or null.
    ScreenLayer* (*asScreen)(Node* node);
    void (*calls)(ScreenLayer& screen, AnimationManager* manager, const Arguments& arguments);
};

template <typename T, typename Calls>
constexpr ScreenRow row(const char* getter, const char* file, const char* className, int type, int startType, Calls) {
    return {&typeid(T), getter, file, className, type, startType,
            [](LoaderRegistry& registry, const char* name) { registry.addClass<T>(name); },
            [](Node* node) -> ScreenLayer* { return dynamic_cast<T*>(node); },
            // asScreen has checked the class before the calls are made.
            [](ScreenLayer& screen, AnimationManager* manager, const Arguments& arguments) {
                Calls{}(static_cast<T&>(screen), manager, arguments);
            }};
}

// The orders of calls that several rows share.
constexpr auto loadingThenManager = [](auto& s, AnimationManager* manager, const Arguments& a) {
    s.setLoadingLayer(a.loading);
    s.setAnimationManager(manager);
};
constexpr auto ownerThenManager = [](auto& s, AnimationManager* manager, const Arguments& a) {
    s.setForwardLayer(a.owner, a.type);
    s.setAnimationManager(manager);
};
constexpr auto managerThenOwner = [](auto& s, AnimationManager* manager, const Arguments& a) {
    s.setAnimationManager(manager);
    s.setForwardLayer(a.owner, a.type);
};
constexpr auto gameThenManager = [](auto& s, AnimationManager* manager, const Arguments& a) {
    s.setForwardLayer(a.game);
    s.setAnimationManager(manager);
};
constexpr auto mainThenManager = [](auto& s, AnimationManager* manager, const Arguments& a) {
    s.setForwardLayer(a.main);
    s.setAnimationManager(manager);
};

const ScreenRow kScreenLayout[] = {
    row<GuideLayer>("getGuideLayer", "guide1.lyti", "lytLayerPlay", ScreenType::Guide, kNoStart,
                    [](GuideLayer& s, AnimationManager* manager, const Arguments& a) {
                        s.setAnimationManager(manager);
                        s.setLoadingLayer(a.loading);
                        s.setGuideLayer(a.id);
                    }),
    // Also starts a tutorial or a challenge game, as GameControl.
    row<GameControl>("getGameLayer", "guide1.lyti", "lytLayerPlay", ScreenType::Game, ScreenType::Game,
                     [](GameControl& s, AnimationManager* manager, const Arguments& a) {
                         s.setAnimationManager(manager);
                         s.setLoadingLayer(a.loading);
                         s.setGameControl(a.id, a.roleId);
                     }),
    row<ChallengeLayer>("getChallengeLayer", "challenge1.lyti", "lytLayerPlay2", ScreenType::Challenge, kNoStart,
                        [](ChallengeLayer& s, AnimationManager* manager, const Arguments& a) {
                            s.setAnimationManager(manager);
                            s.setLoadingLayer(a.loading);
                            s.setChallengeLayer(a.id, a.roleId);
                        }),
    row<SettingMenu>("getSettingMenu", "setting.lyti", "lytLayerSetup", ScreenType::Setting, kNoStart,
                     ownerThenManager),
    row<PauseLayer>("getPauseLayer", "pause.lyti", "lytLayerPause", ScreenType::Pause, kNoStart, gameThenManager),
    row<SimleLevelMenu>("getSimleLevelMenu", "simlegate.lyti", "lytLayer", ScreenType::SimleLevel,
                        ScreenType::SimleLevel, loadingThenManager),
    row<GameOverLayer>("getGameOverLayer", "gameover.lyti", "lytLayerWin", ScreenType::GameOver, kNoStart,
                       [](GameOverLayer& s, AnimationManager* manager, const Arguments& a) {
                           Log::debug("QuarryhookScene::getGameOverLayer 1 %d", s.referenceCount());
                           s.setAnimationManager(manager, a.game, a.won);
                           Log::debug("QuarryhookScene::getGameOverLayer 2 %d", s.referenceCount());
                       }),
    row<ChallengeCount>("getChallengeCountMenu", "challengeCount.lyti", "lytLayerScore", ScreenType::ChallengeCount,
                        kNoStart,
                        [](ChallengeCount& s, AnimationManager* manager, const Arguments& a) {
                            s.setAnimationManager(manager, a.owner);
                        }),
    row<ChallengeModeOver>("getChallengeModeOverMenu", "challengeOver.lyti", "lytLayerRank",
                           ScreenType::ChallengeModeOver, kNoStart,
                           [](ChallengeModeOver& s, AnimationManager* manager, const Arguments& a) {
                               s.setAnimationManager(manager, a.type, a.owner);
                           }),
    row<SelectChallenge>("getSelectChallengeMenu", "selectChallenge.lyti", "lytLayerBattle",
                         ScreenType::SelectChallenge, ScreenType::SelectChallenge, loadingThenManager),
    row<SelectRoleAndPropMenu>("getSelectRoleAndPropMenu", "SelectRoleAndProp.lyti", "lytLayerChoose",
                               ScreenType::SelectRoleAndProp, ScreenType::SelectRoleAndProp, loadingThenManager),
    row<BigLevelMenu>("getBigLevelMenu", "bigLevel.lyti", "lytLayerMap", ScreenType::BigLevel, ScreenType::BigLevel,
                      loadingThenManager),
    row<GameAttach>("getGameAttachLayer", "gameAppend.lyti", "lytLayerPlay2", ScreenType::GameAttach, kNoStart,
                    gameThenManager),
    row<RoleSkillEffect>("getRoleSkillEffect", "roleSkill.lyti", "lytLayerSkill", ScreenType::RoleSkill, kNoStart,
                         gameThenManager),
    row<CountDownEffect>("getCountDownEffect", "countDown.lyti", "lytLayerCountdown", ScreenType::CountDown, kNoStart,
                         gameThenManager),
    row<RoleInformation>("getRoleInformation", "roleInformation.lyti", "lytLayerUnlock", ScreenType::RoleInformation,
                         kNoStart,
                         [](RoleInformation& s, AnimationManager* manager, const Arguments& a) {
                             s.setForwardLayer(a.owner);
                             s.setAnimationManager(manager);
                         }),
    row<LoadingLayer>(
        "getLoadingLayer", "loading.lyti", "lytLayerLoading", kNoType, kNoStart,
        [](LoadingLayer& s, AnimationManager* manager, const Arguments&) { s.setAnimationManager(manager); }),
    row<MainLayer>("getMainLayer", "main.lyti", "lytLayerHomepage", ScreenType::Main, ScreenType::Main,
                   loadingThenManager),
    row<MainAttachLayer>("getMainAttachLayer", "mainAppend.lyti", "lytLayerHomepage2", ScreenType::MainAttach, kNoStart,
                         [](MainAttachLayer& s, AnimationManager* manager, const Arguments& a) {
                             s.setAnimationManager(manager, a.main);
                         }),
    row<CustomAboutLayer>("getAboutLayer", "about.lyti", "lytLayerAbout", ScreenType::About, kNoStart,
                          managerThenOwner),
    row<HalpLayer>("getHalpLayer", "halp.lyti", "lytLayerHelp", ScreenType::Halp, kNoStart, managerThenOwner),
    row<PetParkLayer>("getPetParkLayer", "petpark.lyti", "lytLayerMonster", ScreenType::PetPark, ScreenType::PetPark,
                      loadingThenManager),
    row<Story>("getStory", "cartoon.lyti", "lytLayerCartoon", ScreenType::Story, ScreenType::Story,
               [](Story& s, AnimationManager* manager, const Arguments& a) {
                   s.setId(a.id);
                   s.setLoadingLayer(a.loading);
                   s.setAnimationManager(manager);
                   // The ending's owner is the game it hands back to.
                   if (a.owner) s.setNextLayer(a.type, a.owner);
               }),
    row<PromptLayer>("getPromptLayer", "prompt.lyti", "lytLayerTips", ScreenType::Prompt, kNoStart, ownerThenManager),
    row<Shop>("getShopLayer", "shop.lyti", "lytLayerShop", ScreenType::Shop, ScreenType::Shop,
              [](Shop& s, AnimationManager* manager, const Arguments& a) {
                  s.setLoadingLayer(a.loading);
                  s.setForwardLayer(a.owner, a.type);
                  s.setAnimationManager(manager);
              }),
    row<SelectRoleAndPet>("getSelectRoleAndPetMenu", "selectRolePet.lyti", "lytLayerChoose",
                          ScreenType::SelectRoleAndPet, kNoStart, loadingThenManager),
    row<SelectPet>("getSelectPetMenu", "selectPet.lyti", "lytLayerChoose2", ScreenType::SelectPet, kNoStart,
                   [](SelectPet& s, AnimationManager* manager, const Arguments& a) {
                       s.setForwardLayer(a.owner);
                       s.setAnimationManager(manager);
                   }),
    row<RegisterLayer>("getRegisterLayer", "register.lyti", "lytLayerGift", ScreenType::Register, kNoStart,
                       mainThenManager),
    row<ExitLayer>("getExitLayer", "exit.lyti", "lytLayerExit", ScreenType::Exit, kNoStart, mainThenManager),
    row<DrawLayer>("getDrawLayer", "draw.lyti", "lytLayerLottery", ScreenType::Draw, kNoStart, gameThenManager),
    row<InterimPromptLayer>("getTempPromptLayer", "timePrompt.lyti", "lytLayerTips2", ScreenType::TempPrompt, kNoStart,
                            ownerThenManager),
    row<PayInfoLayer>("getPayInfoLayer", "costLayer.lyti", "lytLayerMoney", ScreenType::PayInfo, kNoStart,
                      ownerThenManager),
    row<BuddhaReward>("getBuddhaLayer", "budd.lyti", "lytLayerLight", ScreenType::Buddha, kNoStart, gameThenManager),
    row<SlipGuide>("getSlipGuideLayer", "slipGuide.lyti", "lytLayerSword", ScreenType::SlipGuide, kNoStart,
                   ownerThenManager),
};

const ScreenRow& rowOf(const std::type_info& screen) {
    for (const ScreenRow& row : kScreenLayout) {
        if (*row.screen == screen) return row;
    }
    QH_ASSERT(false, "QuarryhookScene: a getter's screen class has no row in the screen factory");
    return kScreenLayout[0];
}

// The row whose screen the hand-over starts under the ScreenType, or null.
const ScreenRow* startRowOf(int type) {
    if (type == kNoStart) return nullptr;
    for (const ScreenRow& row : kScreenLayout) {
        if (row.startType == type) return &row;
    }
    return nullptr;
}

// The row of the screen that ScreenNavigator::build makes for the ScreenType, or null.
const ScreenRow* typeRowOf(int type) {
    if (type == kNoType) return nullptr;
    for (const ScreenRow& row : kScreenLayout) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

// The story road's way on when a screen of it cannot be built: the gate list, else the main screen.
bool toGateListOrMain() {
    return ScreenLayer::changeScreenThroughLoading(ScreenType::SimleLevel) ||
           ScreenLayer::changeScreenThroughLoading(ScreenType::Main);
}

// The challenge road's way home; the main screen ends any run that is left.
bool toMain() { return ScreenLayer::changeScreenThroughLoading(ScreenType::Main); }

// A screen whose caller has given up its own state before asking for it, and what hands the player
// on when it cannot be built. Every other caller checks for none and goes on as it was.
struct HandBack {
    const std::type_info* screen;
    const char* wayOn;
    bool (*handBack)(const Arguments& arguments);
};

const HandBack kHandBacks[] = {
    // The game has ended: without its results it can only be left.
    {&typeid(GameOverLayer), "the gate list", [](const Arguments&) { return toGateListOrMain(); }},
    // The main screen's buttons are its panel's: without it the story goes on at the gate list.
    {&typeid(MainAttachLayer), "the gate list",
     [](const Arguments&) { return ScreenLayer::changeScreenThroughLoading(ScreenType::SimleLevel); }},
    // The main screen waits for the gift's answer before its panel starts: no gift is due.
    {&typeid(RegisterLayer), "the main screen",
     [](const Arguments& a) { return a.main && a.main->registerReBack(false); }},
    // The shop has left for the run's game, or the game for its next level: the run cannot go on.
    {&typeid(ChallengeLayer), "the main screen", [](const Arguments&) { return toMain(); }},
    // The run is over: its settlement leads home.
    {&typeid(ChallengeCount), "the main screen", [](const Arguments&) { return toMain(); }},
    // The run is over and the ranking list is all that is left before its settlement.
    {&typeid(ChallengeModeOver), "the run's settlement",
     [](const Arguments& a) {
         return ScreenNavigator::open(ScreenType::ChallengeCount, {.owner = a.owner}) != nullptr || toMain();
     }},
};

// Re-entry guard: a way on that cannot be built itself hands back nothing more.
bool handingBack = false;

void handBackFrom(const ScreenRow& row, const Arguments& arguments) {
    for (const HandBack& h : kHandBacks) {
        if (*h.screen != *row.screen || handingBack) continue;
        handingBack = true;
        const bool done = h.handBack(arguments);
        handingBack = false;
        if (done) {
            Log::error("QuarryhookScene::%s  without its screen the player goes on at %s", row.getter, h.wayOn);
        } else {
            Log::error("QuarryhookScene::%s  without its screen %s cannot be reached either", row.getter, h.wayOn);
        }
    }
}

// A new screen from its row's layout, read with a registry of its own, after the row's calls; none
// (with an error line naming the getter, and the player handed on) when the read fails.
ScreenLayer* buildRow(const ScreenRow& row, const Arguments& arguments) {
    LoaderRegistry registry;
    row.addLoader(registry, row.className);
    ScreenLayer* screen = nullptr;
    AnimationManager* manager = nullptr;
    {
        LayoutReader::Result result = LayoutReader::read(row.file, registry);
        if (!result) {
            Log::error("QuarryhookScene::%s  layout \"%s\" could not be read; no screen", row.getter, row.file);
            handBackFrom(row, arguments);
            return nullptr;
        }
        screen = row.asScreen(result.root.get());
        if (!screen) {
            Log::error("QuarryhookScene::%s  layout \"%s\" root is a %s, not the screen's class; no screen", row.getter,
                       row.file, result.root->className());
            handBackFrom(row, arguments);
            return nullptr;
        }
        // The root and the manager are autoreleased: they live to the end of the frame unless kept.
        manager = result.animationManager.get();
    }
    row.calls(*screen, manager, arguments);
    return screen;
}

// "qh::GuideLayer" -> "GuideLayer".
std::string classNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

template <typename T> T* make(const Arguments& arguments) {
    return static_cast<T*>(buildRow(rowOf(typeid(T)), arguments));
}

std::unique_ptr<ScreenNavigator> makeNavigator() { return std::make_unique<QuarryhookScene>(); }

// The shell's screens reach the factory from the first frame on, whichever program links it.
[[maybe_unused]] const bool registered = (ScreenNavigator::registerMaker(makeNavigator), true);

} // namespace

std::vector<ScreenEntry> QuarryhookScene::screenTable() {
    std::vector<ScreenEntry> table;
    for (const ScreenRow& row : kScreenLayout) {
        table.push_back({classNameOf(*row.screen), row.getter, row.file, row.className, row.startType});
    }
    return table;
}

QuarryhookScene* QuarryhookScene::getInstance() {
    ScreenNavigator::registerMaker(makeNavigator);
    // The factory is the only navigator the game registers.
    return static_cast<QuarryhookScene*>(ScreenNavigator::get());
}

void QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer(LoadingLayer* loading, int type, Layer* next) {
    const ScreenRow* row = startRowOf(type);
    if (!row) {
        Log::error("QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer  ScreenType %d has no start; nothing "
                   "started",
                   type);
    } else if (!next) {
        Log::error("QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer  no next screen for ScreenType %d", type);
    } else if (ScreenLayer* screen = row->asScreen(next)) {
        screen->startSelf();
    } else {
        Log::error("QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer  next screen of ScreenType %d is a %s; "
                   "nothing started",
                   type, next->className());
    }
    removeLayerToRunningScene(loading);
}

Scene* QuarryhookScene::getSence() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    LoadingLayer* loading = getLoadingLayer();
    MainLayer* main = getMainLayer(loading);
    if (main) main->setIsFrist(true);
    if (loading && main) {
        loading->setNextLayer(ScreenType::Main, main);
        loading->addLoadingLayer(0, main);
        addLayerToScene(loading, scene);
        return scene;
    }
    // Without the loading screen the first screen shows alone; without the main screen the gate list
    // stands in for it.
    ScreenLayer* first = main ? static_cast<ScreenLayer*>(main) : buildScreen(ScreenType::SimleLevel, loading);
    if (!first) {
        Log::error("QuarryhookScene::getSence  neither the main screen nor the gate list could be built; no scene");
        return nullptr;
    }
    Log::error("QuarryhookScene::getSence  the game starts at the %s",
               main ? "main screen without the loading screen" : "gate list, without the main screen");
    if (loading) {
        loading->setNextLayer(ScreenType::SimleLevel, first);
        loading->addLoadingLayer(0, first);
        addLayerToScene(loading, scene);
    } else {
        addLayerToScene(first, scene);
        // No loading screen hands it over: it starts as the hand-over would start it.
        first->startSelf();
    }
    return scene;
}

ScreenLayer* QuarryhookScene::buildScreen(int type, LoadingLayer* loading) {
    const ScreenRow* row = startRowOf(type);
    if (!row || type == ScreenType::Game || type == ScreenType::Story) {
        Log::error("QuarryhookScene::buildScreen  ScreenType %d has no screen built by its type; none", type);
        return nullptr;
    }
    return buildRow(*row, {.loading = loading, .type = ScreenType::None});
}

ScreenLayer* QuarryhookScene::buildByType(int type, const Request& request) {
    const ScreenRow* row = typeRowOf(type);
    if (!row) {
        Log::error("QuarryhookScene::buildByType  ScreenType %d has no screen; none", type);
        return nullptr;
    }
    return buildRow(*row, {.loading = request.loading,
                           .owner = request.owner,
                           .type = request.ownerType,
                           .game = dynamic_cast<GameControl*>(request.owner),
                           .main = dynamic_cast<MainLayer*>(request.owner),
                           .id = request.id,
                           .roleId = request.roleId,
                           .won = request.won});
}

// -- the screen factory: each getter names its arguments for its row

GuideLayer* QuarryhookScene::getGuideLayer(int stage, LoadingLayer* loading) {
    return make<GuideLayer>({.loading = loading, .id = stage});
}

GameControl* QuarryhookScene::getGameLayer(int gateId, int roleId, LoadingLayer* loading) {
    return make<GameControl>({.loading = loading, .id = gateId, .roleId = roleId});
}

ChallengeLayer* QuarryhookScene::getChallengeLayer(int gateId, int roleId, LoadingLayer* loading) {
    return make<ChallengeLayer>({.loading = loading, .id = gateId, .roleId = roleId});
}

SettingMenu* QuarryhookScene::getSettingMenu(ScreenLayer* owner, int type) {
    return make<SettingMenu>({.owner = owner, .type = type});
}

PauseLayer* QuarryhookScene::getPauseLayer(GameControl* game) { return make<PauseLayer>({.game = game}); }

SimleLevelMenu* QuarryhookScene::getSimleLevelMenu(LoadingLayer* loading) {
    return make<SimleLevelMenu>({.loading = loading});
}

GameOverLayer* QuarryhookScene::getGameOverLayer(GameControl* game, bool won) {
    return make<GameOverLayer>({.game = game, .won = won});
}

ChallengeCount* QuarryhookScene::getChallengeCountMenu(ScreenLayer* opener) {
    return make<ChallengeCount>({.owner = opener});
}

ChallengeModeOver* QuarryhookScene::getChallengeModeOverMenu(int type, ScreenLayer* owner) {
    return make<ChallengeModeOver>({.owner = owner, .type = type});
}

SelectChallenge* QuarryhookScene::getSelectChallengeMenu(LoadingLayer* loading) {
    return make<SelectChallenge>({.loading = loading});
}

SelectRoleAndPropMenu* QuarryhookScene::getSelectRoleAndPropMenu(LoadingLayer* loading) {
    return make<SelectRoleAndPropMenu>({.loading = loading});
}

BigLevelMenu* QuarryhookScene::getBigLevelMenu(LoadingLayer* loading) {
    Log::debug("QuarryhookScene::getBigLevelMenu");
    return make<BigLevelMenu>({.loading = loading});
}

GameAttach* QuarryhookScene::getGameAttachLayer(GameControl* game) { return make<GameAttach>({.game = game}); }

RoleSkillEffect* QuarryhookScene::getRoleSkillEffect(GameControl* game) {
    return make<RoleSkillEffect>({.game = game});
}

CountDownEffect* QuarryhookScene::getCountDownEffect(GameControl* game) {
    return make<CountDownEffect>({.game = game});
}

RoleInformation* QuarryhookScene::getRoleInformation(ScreenLayer* owner) {
    return make<RoleInformation>({.owner = owner});
}

LoadingLayer* QuarryhookScene::getLoadingLayer() { return make<LoadingLayer>({}); }

MainLayer* QuarryhookScene::getMainLayer(LoadingLayer* loading) { return make<MainLayer>({.loading = loading}); }

MainAttachLayer* QuarryhookScene::getMainAttachLayer(MainLayer* owner) {
    return make<MainAttachLayer>({.main = owner});
}

CustomAboutLayer* QuarryhookScene::getAboutLayer(ScreenLayer* owner, int type) {
    return make<CustomAboutLayer>({.owner = owner, .type = type});
}

HalpLayer* QuarryhookScene::getHalpLayer(ScreenLayer* owner, int type) {
    return make<HalpLayer>({.owner = owner, .type = type});
}

PetParkLayer* QuarryhookScene::getPetParkLayer(LoadingLayer* loading) {
    return make<PetParkLayer>({.loading = loading});
}

Story* QuarryhookScene::getStory(int storyId, LoadingLayer* loading) {
    return make<Story>({.loading = loading, .id = storyId});
}

PromptLayer* QuarryhookScene::getPromptLayer(ScreenLayer* owner, int type) {
    return make<PromptLayer>({.owner = owner, .type = type});
}

Shop* QuarryhookScene::getShopLayer(LoadingLayer* loading, ScreenLayer* owner, int type) {
    return make<Shop>({.loading = loading, .owner = owner, .type = type});
}

SelectRoleAndPet* QuarryhookScene::getSelectRoleAndPetMenu(LoadingLayer* loading) {
    return make<SelectRoleAndPet>({.loading = loading});
}

SelectPet* QuarryhookScene::getSelectPetMenu(ScreenLayer* owner) { return make<SelectPet>({.owner = owner}); }

RegisterLayer* QuarryhookScene::getRegisterLayer(MainLayer* owner) { return make<RegisterLayer>({.main = owner}); }

ExitLayer* QuarryhookScene::getExitLayer(MainLayer* owner) { return make<ExitLayer>({.main = owner}); }

DrawLayer* QuarryhookScene::getDrawLayer(GameControl* game) { return make<DrawLayer>({.game = game}); }

InterimPromptLayer* QuarryhookScene::getTempPromptLayer(ScreenLayer* owner, int type) {
    return make<InterimPromptLayer>({.owner = owner, .type = type});
}

PayInfoLayer* QuarryhookScene::getPayInfoLayer(ScreenLayer* owner, int type) {
    return make<PayInfoLayer>({.owner = owner, .type = type});
}

BuddhaReward* QuarryhookScene::getBuddhaLayer(GameControl* game) { return make<BuddhaReward>({.game = game}); }

SlipGuide* QuarryhookScene::getSlipGuideLayer(ScreenLayer* owner, int type) {
    return make<SlipGuide>({.owner = owner, .type = type});
}

} // namespace qh
