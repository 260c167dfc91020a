// The scene holder and screen factory: the one place that knows which layout
// file and registered class name belong to which screen, in one table that
// also says which ScreenType the loading screen's hand-over starts each screen
// under (tools/check_assets reads the same table). Every getter reads
// its layout afresh (nothing is cached) with a loader registry of its own, so
// rows that share a class name never clash, wires the new screen to whoever
// asked for it and returns it autoreleased; a layout that cannot be read gives
// none, with an error line, and every caller goes on without the screen.
// It is the game's ScreenNavigator, which moves layers in and out of the
// running scene. Depends on the screens of every subsystem, engine/layout and
// engine/scene.
#pragma once

#include <string>
#include <vector>

#include "Classes/shell/ScreenNavigator.h"

namespace qh {

class BigLevelMenu;
class BuddhaReward;
class ChallengeCount;
class ChallengeLayer;
class ChallengeModeOver;
class CountDownEffect;
class CustomAboutLayer;
class DrawLayer;
class ExitLayer;
class GameAttach;
class GameControl;
class GameOverLayer;
class GuideLayer;
class HalpLayer;
class InterimPromptLayer;
class Layer;
class LoadingLayer;
class LoaderRegistry;
class MainAttachLayer;
class MainLayer;
class Node;
class PauseLayer;
class PayInfoLayer;
class PetParkLayer;
class PromptLayer;
class RegisterLayer;
class RoleInformation;
class RoleSkillEffect;
class Scene;
class ScreenLayer;
class SelectChallenge;
class SelectPet;
class SelectRoleAndPet;
class SelectRoleAndPropMenu;
class SettingMenu;
class Shop;
class SimleLevelMenu;
class SlipGuide;
class Story;

/// A row of the screen factory's table as the tools read it (quarryhook-run --list-assets).
struct ScreenEntry {
    std::string screen; ///< the screen's class, without the namespace
    std::string getter;
    std::string file;
    std::string className; ///< the class name its loader is registered under
    int startType = 0;     ///< the ScreenType the loading screen's hand-over starts it under; 0: none
};

class QuarryhookScene : public ScreenNavigator {
public:
    /// Every row of the screen factory's table, in the table's order.
    static std::vector<ScreenEntry> screenTable();

    /// The navigator registered in Global; registered here on first use when none was.
    static QuarryhookScene* getInstance();

    void removeLayerToRunningSceneAndSetNextLayer(LoadingLayer* loading, int type, Layer* next) override;
    Scene* getSence() override;
    /// The screen the hand-over starts under the ScreenType, built as its getter builds it with
    /// only the loading screen; the game and the story need their ids and give none.
    ScreenLayer* buildScreen(int type, LoadingLayer* loading) override;
    /// The screen of the row with the ScreenType; an owner that is a game or the main screen is also
    /// the game or the main screen of the rows that take one.
    ScreenLayer* buildByType(int type, const Request& request) override;

    // -- the screen factory: each returns a new autoreleased screen, or none (logged)
    GuideLayer* getGuideLayer(int stage, LoadingLayer* loading);
    GameControl* getGameLayer(int gateId, int roleId, LoadingLayer* loading);
    ChallengeLayer* getChallengeLayer(int gateId, int roleId, LoadingLayer* loading);
    SettingMenu* getSettingMenu(ScreenLayer* owner, int type);
    PauseLayer* getPauseLayer(GameControl* game);
    SimleLevelMenu* getSimleLevelMenu(LoadingLayer* loading);
    GameOverLayer* getGameOverLayer(GameControl* game, bool won);
    ChallengeCount* getChallengeCountMenu(ScreenLayer* opener);
    ChallengeModeOver* getChallengeModeOverMenu(int type, ScreenLayer* owner);
    SelectChallenge* getSelectChallengeMenu(LoadingLayer* loading);
    SelectRoleAndPropMenu* getSelectRoleAndPropMenu(LoadingLayer* loading);
    BigLevelMenu* getBigLevelMenu(LoadingLayer* loading);
    GameAttach* getGameAttachLayer(GameControl* game);
    RoleSkillEffect* getRoleSkillEffect(GameControl* game);
    CountDownEffect* getCountDownEffect(GameControl* game);
    /// The role dialog over either selection screen, which it hands back to through reBack(int, bool).
    RoleInformation* getRoleInformation(ScreenLayer* owner);
    LoadingLayer* getLoadingLayer() override;
    MainLayer* getMainLayer(LoadingLayer* loading);
    MainAttachLayer* getMainAttachLayer(MainLayer* owner);
    CustomAboutLayer* getAboutLayer(ScreenLayer* owner, int type);
    HalpLayer* getHalpLayer(ScreenLayer* owner, int type);
    PetParkLayer* getPetParkLayer(LoadingLayer* loading);
    Story* getStory(int storyId, LoadingLayer* loading);
    PromptLayer* getPromptLayer(ScreenLayer* owner, int type);
    Shop* getShopLayer(LoadingLayer* loading, ScreenLayer* owner, int type);
    SelectRoleAndPet* getSelectRoleAndPetMenu(LoadingLayer* loading);
    SelectPet* getSelectPetMenu(ScreenLayer* owner);
    RegisterLayer* getRegisterLayer(MainLayer* owner);
    ExitLayer* getExitLayer(MainLayer* owner);
    DrawLayer* getDrawLayer(GameControl* game);
    InterimPromptLayer* getTempPromptLayer(ScreenLayer* owner, int type);
    PayInfoLayer* getPayInfoLayer(ScreenLayer* owner, int type);
    BuddhaReward* getBuddhaLayer(GameControl* game);
    SlipGuide* getSlipGuideLayer(ScreenLayer* owner, int type);
};

} // namespace qh
