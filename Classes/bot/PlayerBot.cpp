/*
 * Gives the bot one turn per frame: the screen on top is found, news of a game or results screen
 * is recorded, and then the routines are asked in order. In a game the tutorial routine comes
 * before the game routine; elsewhere the challenge routine comes before the menus, and a true
 * answer ends the turn.
 */
#include "Classes/bot/PlayerBot.h"

#include "Classes/bot/GameRoutine.h"
#include "Classes/bot/PetVisit.h"
#include "Classes/bot/ResultsVisit.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/bot/ShopVisit.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

PlayerBot::PlayerBot(uint32_t seed) : random_(seed), menus_(random_), challenge_(seed) {
    ResultsVisit::startOver();
    ShopVisit::startOver(&record_);
    PetVisit::startOver();
}

// The constructor handed out the address of record_, so it is withdrawn here while the member
// still exists.
PlayerBot::~PlayerBot() { ShopVisit::forget(&record_); }

void PlayerBot::beforeFrame() {
    input_.beginFrame();
    ++frames_;
    Scene* scene = Director::getInstance().getRunningScene();
    ScreenLayer* top = SceneReader::topScreen(scene);
    if (!top) return;
    if (top != lastTop_.get()) {
        lastTop_ = top;
        Log::debug("PlayerBot: %s on top", top->className());
    }
    if (auto* game = dynamic_cast<GameControl*>(top)) {
        noticeGame(game);
        if (tutorial_.play(*game, input_)) return;
        game_->play(*game, input_);
        return;
    }
    if (auto* results = dynamic_cast<GameOverLayer*>(top); results && results_.get() != results) {
        results_ = results;
        ++resultsReached_;
        resultsLogged_ = false;
        challenge_.noticeResults(*results);
    }
    // Asked again in each frame that this screen is on top, until the record returns true.
    if (auto* results = results_.get(); results == top && !resultsLogged_)
        resultsLogged_ = record_.resultsShown(*results, frames_);
    if (challenge_.answer(*top, input_)) return;
    menus_.answer(*top, input_);
}

void PlayerBot::noticeGame(GameControl* game) {
    // A game that comes back on top after a dialog keeps its routine and is not counted twice.
    if (playing_.get() == game && game_) return;
    playing_ = game;
    game_ = std::make_unique<GameRoutine>(random_);
    record_.gameStarted(*game);
    PetVisit::gameStarted();
    ++gamesStarted_;
}

} // namespace qh
