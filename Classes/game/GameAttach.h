// The overlay a game puts above itself for the gem-skill announcement (five
// gem pictures spin with a sparkle on each, a caption names the skill, a burst
// ends it) and for the tutorial's dialogs (a box with the stage's pictures and
// a blinking tap-to-continue, closed by a touch once it has opened). It
// removes itself when the announcement ends, when the dialog is closed and on
// "OnOff". A layout that cannot play the announcement ends it at once, and a
// dialog whose opening cannot play is ready at once, so the game is never left
// blocked. Depends on GameControl, GuideLayer, the shell's ScreenNavigator,
// engine/layout and engine/particles.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;
class ParticleSystem;

class GameAttach : public ScreenLayer {
public:
    /// Gem pictures carry the tags 11, 21, 31, 41, 51.
    static constexpr int kGemCount = 5;
    static constexpr int kFirstGemTag = 11;
    /// The announcement panel: the caption's holder and the burst's place.
    static constexpr int kPanelTag = 91;
    /// The dialog box that takes the dialog's pictures.
    static constexpr int kDialogTag = 61;
    /// The two tap-to-continue pictures on the dialog box, the first hidden.
    static constexpr int kTapHiddenTag = 10086;
    static constexpr int kTapShownTag = 10087;
    /// Seconds between two swaps of the tap-to-continue pictures.
    static constexpr float kBlinkSeconds = 0.3f;

    static GameAttach* create() { return makeAutoreleased<GameAttach>(); }
    ~GameAttach() override;
    const char* className() const override { return "GameAttach"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;
    /// Starts the per-frame step afresh each time the layer enters.
    void onEnter() override;
    /// A touch closes an opened dialog; the game below sees the same touch.
    void onTouchesEnded(const std::vector<Touch*>& touches) override;

    /// Keeps the game the overlay hands back.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager, listens for the ends of its sequences and takes touches.
    void setAnimationManager(AnimationManager* manager);

    /// The announcement of a gem skill (JewelSkillType 0..3 has a caption) over the blocked game.
    void doJewelSkillEffect(int kind);
    /// The tutorial dialog of a stage: part 1 explains a step, part 2 asks for the action.
    void doGuideInformation(int stage, int part);
    /// Puts the pictures of both dialogs of a stage in the cache, to be decoded before they open.
    static void putDialogPicturesAhead(int stage);
    /// "OnOff": unblocks the game and removes the overlay.
    void onMenuItemOffClicked(Ref* sender);
    /// Puts the sparkles on the spinning gems and records where the gems stand.
    void calFangShe1();
    /// The burst at the announcement panel.
    void calFangShe2();
    /// Moves the sparkles with their gems, or blinks the dialog's tap picture; dt in seconds.
    void doAction(float dt);
    void doAnimationCompleted() override;

    bool isDialogReady() const { return dialogReady_; }
    ParticleSystem* getEmitter(int gem) const { return emitters_[gem].get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GameAttach();

private:
    /// Puts each sparkle on its gem; with skipEndedSpins, not those whose gem has ended its spin.
    void placeEmitters(bool skipEndedSpins);
    void followEndedSpins();
    void blink(float dt);
    /// The end of the announcement: sparkles gone, gems spent, the game unblocked, the layer removed.
    void endAnnouncement();
    void closeDialog();
    /// Removes the layer; only the first call does anything.
    bool removeOnce();

    WeakRef<GameControl> game_;
    bool announcing_ = false;
    std::array<RefPtr<ParticleSystem>, kGemCount> emitters_;
    std::array<float, kGemCount> recordedX_{};
    std::array<float, kGemCount> recordedY_{};
    bool dialogReady_ = false;
    bool dialog_ = false;
    float blinkTimer_ = 0;
    int part_ = 0;
    bool removed_ = false;
};

} // namespace qh
