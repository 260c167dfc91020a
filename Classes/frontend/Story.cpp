/*
 * Plays one story episode as a timeline and lets a tap after it decide what follows. The table
 * kEpisodes ties a story id to its sequence, its follow-up and the flags to save. The id has to be
 * set before startSelf, which looks up the sequence to run. When the sequence ends,
 * doAnimationCompleted adds the hint, and only then does onTouchesEnded act, going on to episode
 * 1, the game or the ending's results.
 */
#include "Classes/frontend/Story.h"

#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

/// What the tap after an episode's timeline does.
enum class Tap { FirstEpisode, Game, Ending };

struct Episode {
    int id;
    const char* sequence;
    Tap tap;
    /// An episode that also counts as seen with this one (0: none).
    int alsoSeen;
};

// Episode 1 saves the prologue as seen too: the prologue's own tap saves nothing, so leaving
// between the two keeps both unseen.
constexpr Episode kEpisodes[] = {
    {Story::kPrologue, "cartoon1", Tap::FirstEpisode, 0},
    {1, "cartoon2", Tap::Game, Story::kPrologue},
    {2, "cartoon3", Tap::Game, 0},
    {3, "cartoon4", Tap::Game, 0},
    {4, "cartoon5", Tap::Game, 0},
    {5, "cartoon6", Tap::Game, 0},
    {Story::kEnding, "cartoon7", Tap::Ending, 0},
};

const Episode* episodeOf(int storyId) {
    for (const Episode& episode : kEpisodes) {
        if (episode.id == storyId) return &episode;
    }
    return nullptr;
}

// The hint's order of 2 keeps it above the last picture at 1, so it goes on pulsing over that
// picture.
constexpr Vec2 kHintPosition{680, 80};
constexpr int kHintZ = 2;
constexpr int kToBeContinuedZ = 1;

} // namespace

Story::Story() : ScreenLayer({.enter = EnterRule::ReportOrStart, .hide = HideRule::UntilStarted}) {}

Story::~Story() { Log::debug("Story::~Story"); }

std::string Story::sequenceOfEpisode(int storyId) {
    const Episode* episode = episodeOf(storyId);
    return episode ? episode->sequence : "";
}

void Story::setId(int storyId) {
    storyId_ = storyId;
    setTouchEnabled(true);
}

void Story::startSelf() {
    showAsStarted();
    const int map = Global::getMapIdByGateId(Global::getInstance()->getSelectGateId());
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playGameBackGround(map);
    const Episode* episode = episodeOf(storyId_);
    if (!episode) {
        Log::error("Story::startSelf  storyId = %d  is no episode", storyId_);
        return;
    }
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(episode->sequence);
}

// The name is checked against the whole table, so the end of a sequence that belongs to no episode
// brings no hint.
void Story::doAnimationCompleted() {
    const std::string& last = animationManager_->getLastCompletedSequenceName();
    for (const Episode& episode : kEpisodes) {
        if (last == episode.sequence) {
            showTapHint();
            return;
        }
    }
}

// The pointer doubles as the mark that taps count: while it is null, onTouchesEnded ignores them.
// If the picture can't be created it stays null.
void Story::showTapHint() {
    if (hint_) return;
    hint_ = Sprite::create(kTapHint);
    if (!hint_) return;
    hint_->setPosition(kHintPosition);
    // Grows to 1.3 in one second, then shrinks to 0.8 in the next, without end.
    hint_->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 1.3f), ScaleTo::create(1.0f, 0.8f))));
    addChild(hint_, kHintZ);
}

void Story::onTouchesEnded(const std::vector<Touch*>&) {
    if (!hint_ || leaving_) return;
    const Episode* episode = episodeOf(storyId_);
    if (!episode) return;
    switch (episode->tap) {
    case Tap::FirstEpisode: playFirstEpisode(); break;
    case Tap::Game: startGame(); break;
    case Tap::Ending: finishEnding(); break;
    }
}

// The flag is set only once the next screen exists, so after a failed build another tap can try
// again.
void Story::playFirstEpisode() {
    if (Story* first = ScreenNavigator::buildAs<Story>(ScreenType::Story, {.id = 1})) {
        leaving_ = true;
        ScreenNavigator::replaceScene(first);
    }
}

// The seen flags are written before the game is built and stay set if that build fails. For story
// 1 that means -999 and 1, for story 3 just 3.
void Story::startGame() {
    const Episode* episode = episodeOf(storyId_);
    {
        // The inner block ends the batch before the game is built.
        SaveBatch batch("Story::startGame");
        Player* player = Player::getInstance();
        if (episode->alsoSeen != 0) player->setCarttonIsPlay(episode->alsoSeen, true);
        player->setCarttonIsPlay(storyId_, true);
    }
    const Global* global = Global::getInstance();
    if (ScreenLayer* game = ScreenNavigator::build(
            ScreenType::Game, {.id = global->getSelectGateId(), .roleId = global->getSelectRoleId()})) {
        leaving_ = true;
        ScreenNavigator::replaceScene(game);
    }
}

// Takes two taps. The first lays the last picture over the cartoon and returns with leaving_ still
// false, so that the second gets through and hands over to the results.
void Story::finishEnding() {
    if (!toBeContinued_) {
        toBeContinued_ = Sprite::create(kToBeContinued);
        if (!toBeContinued_) return;
        toBeContinued_->setAnchorPoint({0, 0});
        toBeContinued_->setPosition(0, 0);
        addChild(toBeContinued_, kToBeContinuedZ);
        return;
    }
    leaving_ = true;
    Player::getInstance()->setCarttonIsPlay(kEnding, true);
    // The game is read before the removal: nothing of the cartoon is used after it.
    RefPtr<ScreenLayer> held(next_.owner.get());
    // The held reference keeps the game alive while the cartoon, which links to it, is removed.
    // From here on only locals are used.
    auto* game = dynamic_cast<GameControl*>(held.get());
    ScreenNavigator::removeLayerToRunningScene(this);
    if (!game) {
        Log::error("Story::finishEnding  the ending has no game to hand back");
        return;
    }
    // The results are built with the game as their owner, so this comes after the null check.
    game->setVisible(true);
    if (ScreenLayer* results = ScreenNavigator::build(ScreenType::GameOver, {.owner = game, .won = true}))
        ScreenNavigator::addLayerToRunningScene(results);
}

} // namespace qh
