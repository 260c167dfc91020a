// The pause menu over a paused game (normal, tutorial or challenge). It shows
// where the game is (the challenge level, the map and scene numbers, or a
// trial picture) and offers Continue (also any key), which resumes the game
// and its music, Menu and Replay, which ask through a prompt (ScreenType 18)
// before leaving, and the shop, settings and help overlays, which it owns as
// ScreenType 8. Each press plays the exit sequence first and is carried out
// when it ends; presses while a sequence runs are ignored, and once the menu
// has chosen to leave the game nothing more is carried out before the scene
// switch. Depends on GameControl, GuideLayer, the shell's Global, Player,
// MusicControl, PromptLayer and ScreenNavigator, the front end's screens and
// the shop.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;
class LabelAtlas;
class Sprite;

class PauseLayer : public ScreenLayer {
public:
    /// Tags of the layout: the caption's holder and the button menu.
    static constexpr int kCaptionTag = 1;
    static constexpr int kMenuTag = 999;
    /// pendingAction: the button chosen last.
    enum Action { kShop = 0, kMenu = 1, kReplay = 2, kContinue = 3, kSet = 4, kHelp = 5 };

    static PauseLayer* create() { return makeAutoreleased<PauseLayer>(); }
    ~PauseLayer() override;
    const char* className() const override { return "PauseLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Any key presses Continue.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the paused game, builds the caption and listens for keys.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and runs the entrance "chuxian" (buttons off until it ends).
    void setAnimationManager(AnimationManager* manager);
    /// Busy turns the button menu off.
    void setIsDoAction(bool busy);

    void onMenuItemContinueClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);
    void onMenuItemMenuClicked(Ref* sender);
    void onMenuItemReplayClicked(Ref* sender);
    void onMenuItemSetClicked(Ref* sender);
    void onMenuItemHelpClicked(Ref* sender);

    /// The answer of a confirmation prompt: false brings the menu back; true carries out the
    /// chosen Menu (main screen, or the gate list after a normal game) or Replay (the pre-game
    /// shop, or challenge selection) through a loading screen, once.
    bool reBack2(bool confirmed) override;
    /// Brings the menu back after an overlay: runs "chuxian" again and shows the caption.
    bool reBack() override;
    /// Shows the pause menu again, then reBack (the shop's return).
    bool reBackWithVisiable() override;
    /// Runs the exit "xiaoshi" and hides the caption.
    void doXiaoShiAnimation();
    void doAnimationCompleted() override;

    bool isBusy() const { return busy_; }
    /// True once the menu has chosen to leave the game; the scene switch follows.
    bool isLeaving() const { return leaving_; }
    bool isChallengeCaption() const { return isChallenge_; }
    bool isTrialCaption() const { return isTrial_; }
    LabelAtlas* getChallengeLevelLabel() const { return challengeLevelLabel_.get(); }
    LabelAtlas* getMapLabel() const { return mapLabel_.get(); }
    LabelAtlas* getSceneLabel() const { return sceneLabel_.get(); }
    Sprite* getScenePicture() const { return scenePicture_.get(); }
    /// The word beside a normal gate's map and gate numbers; none in a trial or a challenge.
    Sprite* getGateWords() const { return gateWords_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PauseLayer();

private:
    void buildCaption(Node* holder);
    void setCaptionVisible(bool visible);
    void choose(Action action);
    /// The game music again after Continue: the map's, or the tutorial stage's.
    void restartGameMusic();
    void carryOut();
    /// After the exit of Menu or Replay: the confirmation prompt, or a tutorial stage again.
    void askOrReplay();
    /// A confirmed Menu or Replay: the screen to leave for, through a loading screen.
    void leaveGame();

    RefPtr<Sprite> addPicture(Node* holder, const std::string& file, float x, float y);
    RefPtr<LabelAtlas> addDigits(Node* holder, int value, float x, float y);

    bool busy_ = false;
    int pendingAction_ = -1;
    bool isChallenge_ = false;
    bool isTrial_ = false;
    RefPtr<Sprite> trialPicture_;
    RefPtr<Sprite> scenePicture_;
    RefPtr<Sprite> challengePicture_;
    RefPtr<LabelAtlas> challengeLevelLabel_;
    RefPtr<LabelAtlas> mapLabel_;
    RefPtr<LabelAtlas> sceneLabel_;
    int extraDigits_ = 0;
    RefPtr<Sprite> dashPicture_;
    RefPtr<Sprite> gateWords_;
    WeakRef<GameControl> game_;
    bool leaving_ = false;
};

} // namespace qh
