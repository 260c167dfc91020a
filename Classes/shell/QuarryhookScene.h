// The scene holder and screen factory: the one place that knows which layout
// file and registered class name belong to which screen, in one table that
// also says which ScreenType the loading screen's hand-over starts each screen
// under (tools/check_assets reads the same table). Every getter reads
// its layout afresh (nothing is cached) with a loader registry of its own, so
// rows that share a class name never clash, wires the new screen to whoever
// asked for it and returns it autoreleased; a layout that cannot be read gives
// none, with an error line, and every caller goes on without the screen.
// It also moves layers in and out of the running scene. Depends on
// engine/layout and engine/scene.
#pragma once

#include <string>
#include <vector>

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

/// The number by which a screen is named to the loading screen and to the dialogs that report
/// back to it. 1, 2, 4 and 5 are not used.
struct ScreenType {
    static constexpr int None = 0;
    static constexpr int Main = 3;
    static constexpr int BigLevel = 6;
    static constexpr int SimleLevel = 7;
    static constexpr int Pause = 8;
    static constexpr int Game = 9;
    static constexpr int Story = 10;
    static constexpr int PetPark = 11;
    static constexpr int SelectRoleAndProp = 12;
    static constexpr int MainAttach = 13;
    static constexpr int Shop = 14;
    static constexpr int GameOver = 15;
    static constexpr int SelectChallenge = 16;
    static constexpr int ChallengeCount = 17;
    static constexpr int PauseQuestion = 18;
    static constexpr int SelectRoleAndPet = 19;
    static constexpr int Register = 20;
    static constexpr int RoleInformation = 21;
    static constexpr int Draw = 22;
};

/// A row of the screen factory's table as the tools read it (quarryhook-run --list-assets).
struct ScreenEntry {
    std::string screen; ///< the screen's class, without the namespace
    std::string getter;
    std::string file;
    std::string className; ///< the class name its loader is registered under
    int startType = 0;     ///< the ScreenType the loading screen's hand-over starts it under; 0: none
};

class QuarryhookScene {
public:
    /// Every row of the screen factory's table, in the table's order.
    static std::vector<ScreenEntry> screenTable();

    /// The holder the application stored in Global; made there on first use when none was stored.
    static QuarryhookScene* getInstance();

    // -- scene switching
    /// A new scene holding the layer replaces the running one at the start of the next frame;
    /// with no layer nothing happens.
    void replaceScene(Layer* layer);
    /// Adds the layer to the scene with its own z order and tag, when both exist.
    void addLayerToScene(Layer* layer, Scene* scene);
    /// Adds the layer above everything in the running scene.
    void addLayerToRunningScene(Layer* layer);
    /// Removes the layer from its parent with clean-up (its actions and schedules stop).
    void removeLayerToRunningScene(Layer* layer);
    /// The loading screen's hand-over: starts the next screen as the class of its type (a type
    /// without a start, or a screen of another class, is logged and starts nothing), then removes
    /// the loading screen.
    void removeLayerToRunningSceneAndSetNextLayer(LoadingLayer* loading, int type, Layer* next);
    /// The first scene: a fresh loading screen with the main screen queued as its next screen;
    /// none (logged) when a screen cannot be built.
    Scene* getSence();
    /// Removes the last child of the running scene, with clean-up.
    void popScene();

    // -- the screen factory: each returns a new autoreleased screen, or none (logged)
    GuideLayer* getGuideLayer(int stage, LoadingLayer* loading);
    GameControl* getGameLayer(int gateId, int roleId, LoadingLayer* loading);
    ChallengeLayer* getChallengeLayer(int gateId, int roleId, LoadingLayer* loading);
    SettingMenu* getSettingMenu(ScreenLayer* owner, int type);
    PauseLayer* getPauseLayer(GameControl* game);
    SimleLevelMenu* getSimleLevelMenu(LoadingLayer* loading);
    GameOverLayer* getGameOverLayer(GameControl* game, bool won);
    ChallengeCount* getChallengeCountMenu(GameControl* game);
    ChallengeModeOver* getChallengeModeOverMenu(int type, ScreenLayer* owner);
    SelectChallenge* getSelectChallengeMenu(LoadingLayer* loading);
    SelectRoleAndPropMenu* getSelectRoleAndPropMenu(LoadingLayer* loading);
    BigLevelMenu* getBigLevelMenu(LoadingLayer* loading);
    GameAttach* getGameAttachLayer(GameControl* game);
    RoleSkillEffect* getRoleSkillEffect(GameControl* game);
    CountDownEffect* getCountDownEffect(GameControl* game);
    /// The role dialog over either selection screen, which it hands back to through reBack(int, bool).
    RoleInformation* getRoleInformation(ScreenLayer* owner);
    LoadingLayer* getLoadingLayer();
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
