// How the bot plays a challenge run: after every fifth story game it wins,
// once the challenge mode is open, it takes the main panel's challenge button,
// plays the selected card (giving up through "OnBack" when the ingots are too
// few), lets the menus and the game routine take the shop and the games, and
// at the run's end types a name of its own into the name entry, leaves the
// ranking list and goes home from the settlement. Depends on the challenge,
// game and shell modules and engine/scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace qh {

class BotInput;
class GameOverLayer;
class ScreenLayer;

class ChallengeRoutine {
public:
    /// Story wins between two runs.
    static constexpr int kWinsPerRun = 5;
    /// Frames the bot lets a screen settle, and a step take effect, before its next step.
    static constexpr int kPatience = 45;
    /// Purchases (more time, the settlement's offers) the bot lets through in one run.
    static constexpr int kPurchasesPerRun = 3;

    /// The name it enters comes from the seed.
    explicit ChallengeRoutine(uint32_t seed);

    /// A results screen reached: a won story game brings the next run nearer.
    void noticeResults(const GameOverLayer& results);
    /// Takes the screen on top when it is a step of a run (or the panel when a run is due); false
    /// leaves it to the menus.
    bool answer(ScreenLayer& screen, BotInput& input);

    int runsStarted() const { return runsStarted_; }
    int runsFinished() const { return runsFinished_; }
    const std::string& playerName() const { return name_; }

private:
    bool runDue() const;
    bool onResults(ScreenLayer& screen, BotInput& input);
    bool homeward(BotInput& input);
    bool onPanel(ScreenLayer& screen, BotInput& input);
    bool onSelection(ScreenLayer& screen, BotInput& input);
    bool onRanking(ScreenLayer& screen, BotInput& input);
    bool onSettlement(ScreenLayer& screen, BotInput& input);
    bool onPurchase(ScreenLayer& screen, BotInput& input);
    /// Taps the button when the screen has it; true when tapped.
    bool press(ScreenLayer& screen, BotInput& input, const char* button);

    std::string name_;
    int wins_ = 0;
    bool inRun_ = false;
    int runsStarted_ = 0;
    int runsFinished_ = 0;
    WeakRef<ScreenLayer> screen_;
    int frames_ = 0;
    int steps_ = 0;
    int purchasesAsked_ = 0;
};

} // namespace qh
