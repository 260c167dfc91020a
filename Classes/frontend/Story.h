// The story cartoon: one episode played as a timeline of "cartoon.lyti", then a
// pulsing tap hint; the tap after it moves on (the prologue to episode 1, an
// episode to its game, the ending through its last picture to the won game's
// results). Built hidden; it starts itself when it has entered. Depends on the
// shell (scene holder, profile, music) and on the game controller it hands over.
#pragma once

#include <string>
#include <vector>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenLayer.h"

namespace qh {

class Sprite;

class Story : public ScreenLayer {
public:
    /// The prologue, shown before episode 1 of the first map.
    static constexpr int kPrologue = -999;
    /// The ending, laid over the won game that completes the last map.
    static constexpr int kEnding = 999;
    static constexpr const char* kTapHint = asset::picture<"story/dianjijixu.png">();
    static constexpr const char* kToBeContinued = asset::picture<"gam/g_weiwan.png">();

    static Story* create() { return makeAutoreleased<Story>(); }
    ~Story() override;
    const char* className() const override { return "Story"; }

    /// The timeline of an episode: "cartoon1" for -999, "cartoon2".."cartoon6" for 1..5,
    /// "cartoon7" for 999; "" for any other id.
    static std::string sequenceOfEpisode(int storyId);

    /// The episode: -999, 1..5 or 999; the cartoon listens to touches from now on.
    void setId(int storyId);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }
    /// The won game under the ending; the type is kept and not read.
    void setNextLayer(int type, ScreenLayer* layer) { next_ = {layer, type}; }
    /// Shows the cartoon, plays the selected gate's map music and runs the episode's timeline.
    void startSelf() override;
    /// Once an episode's timeline has ended the tap hint pulses and taps count.
    void doAnimationCompleted() override;

    void onTouchesEnded(const std::vector<Touch*>& touches) override;

    int getId() const { return storyId_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Story();

private:
    void showTapHint();
    void playFirstEpisode();
    void startGame();
    void finishEnding();

    ForwardLink next_;
    Sprite* hint_ = nullptr;
    int storyId_ = 0;
    Sprite* toBeContinued_ = nullptr;
    // Set by the tap that leaves: the scene switches only at the next frame, and a second tap before
    // it would build a second episode or game.
    bool leaving_ = false;
};

} // namespace qh
