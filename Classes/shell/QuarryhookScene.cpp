/*
 * Builds the game's screens from their layout files and moves them in and out of scenes. The
 * getters share one path: build() reads the layout, the getter returns null if that failed, and
 * otherwise it hands the new screen its loading layer, owner, ids and animation manager. A getter
 * does not put its screen into a scene; that is left to the caller and the scene-switching
 * methods. removeLayerToRunningSceneAndSetNextLayer starts a screen by its ScreenType and takes
 * the loading layer away. getSence wires up the first pair, loading and main.
 */
#include "Classes/shell/QuarryhookScene.h"

#include <memory>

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
#include "Classes/hook/RoleSkillEffect.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/pets/SelectPet.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

namespace {

// A new screen of class T from its layout, read with a registry of its own, and the layout's
// animation manager; both null (with an error line naming the getter) when the read fails.
template <typename T>
struct Built {
    T* screen = nullptr;
    AnimationManager* manager = nullptr;
    // Tests the screen alone: a true Built promises a screen but says nothing about the manager.
    explicit operator bool() const { return screen != nullptr; }
};

// The getter argument serves the log lines only, so a wrong name there changes no behaviour but
// misleads whoever reads the log. The file and className arguments must both fit the layout, and T
// is the class the caller gets back.
template <typename T>
Built<T> build(const char* getter, const char* file, const char* className) {
    // A local registry ties className to T for this one read. That lets one layout name stand for
    // different classes: "lytLayerPlay" in guide1.lyti becomes a GuideLayer in getGuideLayer and a
    // GameControl in getGameLayer.
    LoaderRegistry registry;
    registry.addClass<T>(className);
    LayoutReader::Result result = LayoutReader::read(file, registry);
    Built<T> built;
    if (!result) {
        Log::error("QuarryhookScene::%s  layout \"%s\" could not be read; no screen", getter, file);
        return built;
    }
    // A successful read does not prove the root's class, so the cast checks it. When it yields
    // null, the manager has not been set yet, and built goes back with both pointers null.
    built.screen = dynamic_cast<T*>(result.root.get());
    if (!built.screen) {
        Log::error("QuarryhookScene::%s  layout \"%s\" root is a %s, not the screen's class; no screen", getter, file,
                   result.root->className());
        return built;
    }
    // The root and the manager are autoreleased: they live to the end of the frame unless kept.
    built.manager = result.animationManager.get();
    return built;
}

// The next screen arrives as a plain Layer, and startSelf is called on the concrete class, so the
// cast decides whether the call can be made. A screen that does not match is logged and left
// unstarted. The next argument must not be null, since the error line reads its className().
template <typename T>
bool startAs(Layer* next, int type) {
    if (auto* screen = dynamic_cast<T*>(next)) {
        screen->startSelf();
        return true;
    }
    Log::error("QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer  next screen of ScreenType %d is a %s; "
               "nothing started",
               type, next->className());
    return false;
}

} // namespace

// Must list the same types as the switch in removeLayerToRunningSceneAndSetNextLayer. A type added
// only there is refused before the switch is reached; a type added only here falls into the
// switch's default and starts nothing, without a log line.
bool ScreenType::hasStart(int type) {
    switch (type) {
    case Main:
    case BigLevel:
    case SimleLevel:
    case Game:
    case Story:
    case PetPark:
    case SelectRoleAndProp:
    case Shop:
    case SelectChallenge: return true;
    default: return false;
    }
}

QuarryhookScene* QuarryhookScene::getInstance() {
    Global* global = Global::getInstance();
    // Created on first use and owned by Global through the unique_ptr. Later calls find it there
    // and return the same object, so callers hold a borrowed pointer and must not delete it.
    if (!global->getQuarryhookScene()) global->setQuarryhookScene(std::make_unique<QuarryhookScene>());
    return global->getQuarryhookScene();
}

// -- scene switching

void QuarryhookScene::replaceScene(Layer* layer) {
    // A null layer, such as the result of a getter whose layout could not be read, leaves the
    // running scene as it is.
    if (!layer) return;
    Scene* scene = Scene::create();
    if (!scene) return;
    // The layer must have no parent at this point, because addLayerToScene refuses one that is
    // already placed.
    addLayerToScene(layer, scene);
    Director::getInstance().replaceScene(scene);
}

void QuarryhookScene::addLayerToScene(Layer* layer, Scene* scene) {
    if (!layer || !scene) return;
    // A node has one parent, so a layer that is already placed is refused, not moved. To move one,
    // take it out of its parent first and hold a reference to it in between.
    if (layer->getParent()) {
        Log::error("QuarryhookScene::addLayerToScene  the %s is already in a scene; not added again",
                   layer->className());
        return;
    }
    // The layer keeps the z order and tag it already carries, so a caller who wants others must
    // set them before this call.
    scene->addChild(layer, layer->getLocalZOrder(), layer->getTag());
}

void QuarryhookScene::addLayerToRunningScene(Layer* layer) {
    // With no running scene the null check in addLayerToScene ends the call quietly, without a log
    // line.
    addLayerToScene(layer, Director::getInstance().getRunningScene());
}

void QuarryhookScene::removeLayerToRunningScene(Layer* layer) {
    // Works through the layer's own parent and does not ask for the running scene, so a layer in
    // another scene would be removed just the same.
    if (layer) layer->removeFromParentAndCleanup(true);
}

void QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer(LoadingLayer* loading, int type, Layer* next) {
    // Two checks come before the start: the type must have one, and there must be a next screen.
    // With type Shop and a Shop as next, both pass, startSelf runs on the shop and then the
    // loading layer goes.
    if (!ScreenType::hasStart(type)) {
        Log::error("QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer  ScreenType %d has no start; nothing "
                   "started",
                   type);
    } else if (!next) {
        Log::error("QuarryhookScene::removeLayerToRunningSceneAndSetNextLayer  no next screen for ScreenType %d", type);
    } else {
        // The class to start is a template argument fixed at compile time, so the run-time type
        // has to be turned into it case by case.
        switch (type) {
        case ScreenType::Main: startAs<MainLayer>(next, type); break;
        case ScreenType::BigLevel: startAs<BigLevelMenu>(next, type); break;
        case ScreenType::SimleLevel: startAs<SimleLevelMenu>(next, type); break;
        case ScreenType::Game: startAs<GameControl>(next, type); break;
        case ScreenType::Story: startAs<qh::Story>(next, type); break;
        case ScreenType::PetPark: startAs<PetParkLayer>(next, type); break;
        case ScreenType::SelectRoleAndProp: startAs<SelectRoleAndPropMenu>(next, type); break;
        case ScreenType::Shop: startAs<qh::Shop>(next, type); break;
        case ScreenType::SelectChallenge: startAs<qh::SelectChallenge>(next, type); break;
        default: break;
        }
    }
    // Reached on each path, so the loading layer goes away even when a check failed or the class
    // did not match. On success the next screen has already had its startSelf call. A null loading
    // layer is ignored.
    removeLayerToRunningScene(loading);
}

Scene* QuarryhookScene::getSence() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    LoadingLayer* loading = getLoadingLayer();
    // Loading is built first because the main screen takes it as an argument. If loading failed,
    // main is not attempted, and either failure ends in the same null result below.
    MainLayer* main = loading ? getMainLayer(loading) : nullptr;
    if (!main) {
        Log::error("QuarryhookScene::getSence  the loading screen or the main screen could not be built; no scene");
        return nullptr;
    }
    // Set before main is handed over, so the flag is already in place whenever the loading layer
    // comes to use main.
    main->setIsFrist(true);
    loading->setNextLayer(ScreenType::Main, main);
    loading->addLoadingLayer(0, main);
    // Only the loading layer is added to the scene here; main has been passed to it by the two
    // calls above.
    addLayerToScene(loading, scene);
    return scene;
}

// Leaves the scene itself running and removes just the last entry of its child list: with children
// A and B, B goes and A stays. Calling it again removes A, and after that it does nothing.
void QuarryhookScene::popScene() {
    Scene* running = Director::getInstance().getRunningScene();
    if (!running || running->getChildren().empty()) return;
    running->getChildren().back()->removeFromParentAndCleanup(true);
}

// -- the screen factory, one getter per row

GuideLayer* QuarryhookScene::getGuideLayer(int stage, LoadingLayer* loading) {
    auto b = build<GuideLayer>("getGuideLayer", "guide1.lyti", "lytLayerPlay");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager);
    b.screen->setLoadingLayer(loading);
    // The stage goes in last, once the manager and the loading layer are set, so setGuideLayer can
    // count on both. setGameControl and setChallengeLayer have the same place in the two getters
    // below.
    b.screen->setGuideLayer(stage);
    return b.screen;
}

GameControl* QuarryhookScene::getGameLayer(int gateId, int roleId, LoadingLayer* loading) {
    auto b = build<GameControl>("getGameLayer", "guide1.lyti", "lytLayerPlay");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager);
    b.screen->setLoadingLayer(loading);
    b.screen->setGameControl(gateId, roleId);
    return b.screen;
}

ChallengeLayer* QuarryhookScene::getChallengeLayer(int gateId, int roleId, LoadingLayer* loading) {
    auto b = build<ChallengeLayer>("getChallengeLayer", "challenge1.lyti", "lytLayerPlay2");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager);
    b.screen->setLoadingLayer(loading);
    b.screen->setChallengeLayer(gateId, roleId);
    return b.screen;
}

SettingMenu* QuarryhookScene::getSettingMenu(ScreenLayer* owner, int type) {
    auto b = build<SettingMenu>("getSettingMenu", "setting.lyti", "lytLayerSetup");
    if (!b) return nullptr;
    // Owner and type go in before the manager here, while getAboutLayer and getHalpLayer do it the
    // other way round. Look at both setters of a class before changing its order.
    b.screen->setForwardLayer(owner, type);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

PauseLayer* QuarryhookScene::getPauseLayer(GameControl* game) {
    auto b = build<PauseLayer>("getPauseLayer", "pause.lyti", "lytLayerPause");
    if (!b) return nullptr;
    // The owner is a GameControl by type, so no ScreenType goes with it, unlike the getters that
    // accept any ScreenLayer.
    b.screen->setForwardLayer(game);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

SimleLevelMenu* QuarryhookScene::getSimleLevelMenu(LoadingLayer* loading) {
    auto b = build<SimleLevelMenu>("getSimleLevelMenu", "simlegate.lyti", "lytLayer");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

GameOverLayer* QuarryhookScene::getGameOverLayer(GameControl* game, bool won) {
    auto b = build<GameOverLayer>("getGameOverLayer", "gameover.lyti", "lytLayerWin");
    if (!b) return nullptr;
    // This line and its twin below bracket setAnimationManager, so the difference between the two
    // counts shows how many references that call added or dropped.
    Log::debug("QuarryhookScene::getGameOverLayer 1 %d", b.screen->referenceCount());
    b.screen->setAnimationManager(b.manager, game, won);
    Log::debug("QuarryhookScene::getGameOverLayer 2 %d", b.screen->referenceCount());
    return b.screen;
}

ChallengeCount* QuarryhookScene::getChallengeCountMenu(GameControl* game) {
    auto b = build<ChallengeCount>("getChallengeCountMenu", "challengeCount.lyti", "lytLayerScore");
    if (!b) return nullptr;
    // The game travels in the same call as the manager, so there is no separate setForwardLayer
    // step to put in order.
    b.screen->setAnimationManager(b.manager, game);
    return b.screen;
}

// Takes the type before the owner, the reverse of getSettingMenu and getPromptLayer, and passes
// them on in that order.
ChallengeModeOver* QuarryhookScene::getChallengeModeOverMenu(int type, ScreenLayer* owner) {
    auto b = build<ChallengeModeOver>("getChallengeModeOverMenu", "challengeOver.lyti", "lytLayerRank");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager, type, owner);
    return b.screen;
}

SelectChallenge* QuarryhookScene::getSelectChallengeMenu(LoadingLayer* loading) {
    auto b = build<SelectChallenge>("getSelectChallengeMenu", "selectChallenge.lyti", "lytLayerBattle");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

SelectRoleAndPropMenu* QuarryhookScene::getSelectRoleAndPropMenu(LoadingLayer* loading) {
    // The file name has capitals where most layouts here start in lower case; it must match
    // exactly on a case-sensitive file system.
    auto b = build<SelectRoleAndPropMenu>("getSelectRoleAndPropMenu", "SelectRoleAndProp.lyti", "lytLayerChoose");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

BigLevelMenu* QuarryhookScene::getBigLevelMenu(LoadingLayer* loading) {
    // Logged before the read, so the line appears even when no screen comes of it.
    Log::debug("QuarryhookScene::getBigLevelMenu");
    auto b = build<BigLevelMenu>("getBigLevelMenu", "bigLevel.lyti", "lytLayerMap");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

GameAttach* QuarryhookScene::getGameAttachLayer(GameControl* game) {
    auto b = build<GameAttach>("getGameAttachLayer", "gameAppend.lyti", "lytLayerPlay2");
    if (!b) return nullptr;
    b.screen->setForwardLayer(game);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

RoleSkillEffect* QuarryhookScene::getRoleSkillEffect(GameControl* game) {
    auto b = build<RoleSkillEffect>("getRoleSkillEffect", "roleSkill.lyti", "lytLayerSkill");
    if (!b) return nullptr;
    b.screen->setForwardLayer(game);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

CountDownEffect* QuarryhookScene::getCountDownEffect(GameControl* game) {
    auto b = build<CountDownEffect>("getCountDownEffect", "countDown.lyti", "lytLayerCountdown");
    if (!b) return nullptr;
    b.screen->setForwardLayer(game);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

RoleInformation* QuarryhookScene::getRoleInformation(SelectRoleAndPet* owner) {
    auto b = build<RoleInformation>("getRoleInformation", "roleInformation.lyti", "lytLayerUnlock");
    if (!b) return nullptr;
    // The owner must be a SelectRoleAndPet, the role and pet menu; the similarly named
    // SelectRoleAndPropMenu is a different class.
    b.screen->setForwardLayer(owner);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

// Needs no arguments, since it is the screen the others are given. Build it before a screen whose
// getter takes a LoadingLayer, as getSence does.
LoadingLayer* QuarryhookScene::getLoadingLayer() {
    auto b = build<LoadingLayer>("getLoadingLayer", "loading.lyti", "lytLayerLoading");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

MainLayer* QuarryhookScene::getMainLayer(LoadingLayer* loading) {
    auto b = build<MainLayer>("getMainLayer", "main.lyti", "lytLayerHomepage");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

MainAttachLayer* QuarryhookScene::getMainAttachLayer(MainLayer* owner) {
    auto b = build<MainAttachLayer>("getMainAttachLayer", "mainAppend.lyti", "lytLayerHomepage2");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager, owner);
    return b.screen;
}

CustomAboutLayer* QuarryhookScene::getAboutLayer(ScreenLayer* owner, int type) {
    auto b = build<CustomAboutLayer>("getAboutLayer", "about.lyti", "lytLayerAbout");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager);
    b.screen->setForwardLayer(owner, type);
    return b.screen;
}

HalpLayer* QuarryhookScene::getHalpLayer(ScreenLayer* owner, int type) {
    auto b = build<HalpLayer>("getHalpLayer", "halp.lyti", "lytLayerHelp");
    if (!b) return nullptr;
    b.screen->setAnimationManager(b.manager);
    b.screen->setForwardLayer(owner, type);
    return b.screen;
}

PetParkLayer* QuarryhookScene::getPetParkLayer(LoadingLayer* loading) {
    auto b = build<PetParkLayer>("getPetParkLayer", "petpark.lyti", "lytLayerMonster");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

Story* QuarryhookScene::getStory(int storyId, LoadingLayer* loading) {
    auto b = build<Story>("getStory", "cartoon.lyti", "lytLayerCartoon");
    if (!b) return nullptr;
    // The story id is set first, so it is already known when the loading layer and the manager
    // arrive.
    b.screen->setId(storyId);
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

// The dialog comes back without a title or message: the caller still has to call exactly one kind
// operation. The type must be the owner's real ScreenType, because closing and confirming use it
// to choose which return of the owner to call.
PromptLayer* QuarryhookScene::getPromptLayer(ScreenLayer* owner, int type) {
    auto b = build<PromptLayer>("getPromptLayer", "prompt.lyti", "lytLayerTips");
    if (!b) return nullptr;
    b.screen->setForwardLayer(owner, type);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

// The one getter that takes both a loading layer and an owner with its type. Both are set before
// the manager.
Shop* QuarryhookScene::getShopLayer(LoadingLayer* loading, ScreenLayer* owner, int type) {
    auto b = build<Shop>("getShopLayer", "shop.lyti", "lytLayerShop");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setForwardLayer(owner, type);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

SelectRoleAndPet* QuarryhookScene::getSelectRoleAndPetMenu(LoadingLayer* loading) {
    // Shares the layout name "lytLayerChoose" with getSelectRoleAndPropMenu but reads another
    // file; the registry made for each read keeps the two classes apart.
    auto b = build<SelectRoleAndPet>("getSelectRoleAndPetMenu", "selectRolePet.lyti", "lytLayerChoose");
    if (!b) return nullptr;
    b.screen->setLoadingLayer(loading);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

SelectPet* QuarryhookScene::getSelectPetMenu(ScreenLayer* owner) {
    auto b = build<SelectPet>("getSelectPetMenu", "selectPet.lyti", "lytLayerChoose2");
    if (!b) return nullptr;
    // Any ScreenLayer may be the owner, yet no type is passed, so this setForwardLayer takes one
    // argument where the prompt's takes two.
    b.screen->setForwardLayer(owner);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

RegisterLayer* QuarryhookScene::getRegisterLayer(MainLayer* owner) {
    auto b = build<RegisterLayer>("getRegisterLayer", "register.lyti", "lytLayerGift");
    if (!b) return nullptr;
    b.screen->setForwardLayer(owner);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

ExitLayer* QuarryhookScene::getExitLayer(MainLayer* owner) {
    auto b = build<ExitLayer>("getExitLayer", "exit.lyti", "lytLayerExit");
    if (!b) return nullptr;
    b.screen->setForwardLayer(owner);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

DrawLayer* QuarryhookScene::getDrawLayer(GameControl* game) {
    auto b = build<DrawLayer>("getDrawLayer", "draw.lyti", "lytLayerLottery");
    if (!b) return nullptr;
    b.screen->setForwardLayer(game);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

InterimPromptLayer* QuarryhookScene::getTempPromptLayer(ScreenLayer* owner, int type) {
    // A different dialog from the one getPromptLayer builds, with its own class and layout,
    // although the arguments are the same.
    auto b = build<InterimPromptLayer>("getTempPromptLayer", "timePrompt.lyti", "lytLayerTips2");
    if (!b) return nullptr;
    b.screen->setForwardLayer(owner, type);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

PayInfoLayer* QuarryhookScene::getPayInfoLayer(ScreenLayer* owner, int type) {
    auto b = build<PayInfoLayer>("getPayInfoLayer", "costLayer.lyti", "lytLayerMoney");
    if (!b) return nullptr;
    b.screen->setForwardLayer(owner, type);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

BuddhaReward* QuarryhookScene::getBuddhaLayer(GameControl* game) {
    auto b = build<BuddhaReward>("getBuddhaLayer", "budd.lyti", "lytLayerLight");
    if (!b) return nullptr;
    b.screen->setForwardLayer(game);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

SlipGuide* QuarryhookScene::getSlipGuideLayer(ScreenLayer* owner, int type) {
    auto b = build<SlipGuide>("getSlipGuideLayer", "slipGuide.lyti", "lytLayerSword");
    // As in the other getters, this return has to come before the first use of b.screen, which is
    // null after a failed build. The reason has already been logged by build, so none is added
    // here.
    if (!b) return nullptr;
    b.screen->setForwardLayer(owner, type);
    b.screen->setAnimationManager(b.manager);
    return b.screen;
}

} // namespace qh
