// A player that plays by itself: once before each frame it looks at the running
// scene and acts only as a player can, by tapping the screen and pressing the
// back key into the host's input queue. In a game it aims and throws and uses
// its props (GameRoutine); on every other screen it presses the buttons a
// player would to go on to the next game (MenuRoutine). Its choices come from
// its own source seeded at construction, so a seed gives the same run.
// Depends on the shell, game, hook and movers modules and engine/scene.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "Classes/bot/BotInput.h"
#include "Classes/bot/ChallengeRoutine.h"
#include "Classes/bot/GateRecord.h"
#include "Classes/bot/MenuRoutine.h"
#include "Classes/bot/TutorialRoutine.h"
#include "engine/base/Ref.h"

namespace qh {

class GameControl;
class GameOverLayer;
class GameRoutine;
class ScreenLayer;

class PlayerBot {
public:
    explicit PlayerBot(uint32_t seed);
    ~PlayerBot();
    PlayerBot(const PlayerBot&) = delete;
    PlayerBot& operator=(const PlayerBot&) = delete;

    /// Looks at the running scene and puts this frame's input in the queue.
    void beforeFrame();

    /// Games the bot has seen start, and results screens it has reached.
    int gamesStarted() const { return gamesStarted_; }
    int resultsReached() const { return resultsReached_; }
    const BotInput& input() const { return input_; }
    const ChallengeRoutine& challenge() const { return challenge_; }
    const GateRecord& record() const { return record_; }

private:
    void noticeGame(GameControl* game);

    std::mt19937 random_;
    BotInput input_;
    MenuRoutine menus_;
    ChallengeRoutine challenge_;
    std::unique_ptr<GameRoutine> game_;
    TutorialRoutine tutorial_;
    GateRecord record_;
    long frames_ = 0;
    bool resultsLogged_ = false;
    WeakRef<ScreenLayer> lastTop_;
    WeakRef<GameControl> playing_;
    WeakRef<GameOverLayer> results_;
    int gamesStarted_ = 0;
    int resultsReached_ = 0;
};

} // namespace qh
