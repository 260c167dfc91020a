#include "Classes/bot/PlayerBot.h"

#include "Classes/bot/GameRoutine.h"
#include "Classes/bot/ResultsVisit.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

PlayerBot::PlayerBot(uint32_t seed) : random_(seed), menus_(random_), challenge_(seed) { ResultsVisit::startOver(); }

PlayerBot::~PlayerBot() = default;

void PlayerBot::beforeFrame() {
    input_.beginFrame();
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
        challenge_.noticeResults(*results);
    }
    if (challenge_.answer(*top, input_)) return;
    menus_.answer(*top, input_);
}

void PlayerBot::noticeGame(GameControl* game) {
    if (playing_.get() == game && game_) return;
    playing_ = game;
    game_ = std::make_unique<GameRoutine>(random_);
    ++gamesStarted_;
}

} // namespace qh
