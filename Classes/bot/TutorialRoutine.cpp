/*
 * Follows the tutorial's pointing hand with one tap for each look period. play() finds a visible
 * hand, counts the calls it has been up, and then taps its position, or the nearest usable button
 * when a spotlight is showing. The remembered hand and its frame count carry over between calls,
 * so play() is written to run once a frame.
 */
#include "Classes/bot/TutorialRoutine.h"

#include <optional>

#include "Classes/bot/BotInput.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/game/Finger.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/SpotLightLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace qh {

namespace {

// A newcomer takes a moment to see where the hand points.
constexpr int kLookFrames = 20;
// The hand rests beside the button it shows, not on its middle.
constexpr float kButtonReach = 60;

Finger* fingerShown(GameControl& game) {
    for (Finger* finger : SceneReader::findAll<Finger>(&game)) {
        if (finger->isVisibleInTree()) return finger;
    }
    return nullptr;
}

bool spotlightUp(GameControl& game) {
    for (SpotLightLayer* spot : SceneReader::findAll<SpotLightLayer>(&game)) {
        if (spot->isVisibleInTree()) return true;
    }
    return false;
}

// The visible button nearest the point, within reach.
std::optional<Vec2> buttonNear(GameControl& game, Vec2 point) {
    std::optional<Vec2> nearest;
    // Starting from the reach makes one comparison both limit and rank: buttons 40 and 25 points
    // away give the second, one exactly 60 away gives none.
    float best = kButtonReach;
    for (MenuItem* item : SceneReader::findAll<MenuItem>(&game)) {
        auto* menu = dynamic_cast<Menu*>(item->getParent());
        if (!item->isVisibleInTree() || !item->isEnabled() || !menu || !menu->isEnabled()) continue;
        const Vec2 at = SceneReader::tapPointOf(item);
        const float distance = (at - point).length();
        if (distance < best) {
            nearest = at;
            best = distance;
        }
    }
    return nearest;
}

} // namespace

bool TutorialRoutine::play(GameControl& game, BotInput& input) {
    if (game.getType() != GameControl::kTutorialGame) return false;
    Finger* finger = fingerShown(game);
    if (!finger) {
        finger_ = nullptr;
        return false;
    }
    if (finger_.get() != finger) {
        finger_ = finger;
        framesShown_ = 0;
    }
    // Calls with a finger down are not counted, because the short circuit skips the increment. The
    // 20th counted call is the first to tap.
    if (input.isFingerDown() || ++framesShown_ < kLookFrames) return true;
    const Vec2 pointed = finger->getWorldPosition();
    if (!spotlightUp(game)) {
        input.tap(pointed);
    } else if (std::optional<Vec2> button = buttonNear(game, pointed)) {
        input.tap(*button);
    } else {
        // The count is kept here, so the next call searches again without another wait.
        return true;
    }
    framesShown_ = 0;
    return true;
}

} // namespace qh
