#include "Classes/bot/BotInput.h"

#include "engine/scene/Director.h"

namespace qh {

namespace {
// A touch id no mouse or script uses by default, so the bot's finger never lifts a player's.
constexpr int kBotTouchId = 7;
} // namespace

void BotInput::beginFrame() {
    if (!pending_) return;
    Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Ended, kBotTouchId, *pending_);
    pending_.reset();
}

void BotInput::tap(Vec2 point) {
    if (pending_) return;
    Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Began, kBotTouchId, point);
    pending_ = point;
    ++taps_;
}

void BotInput::back() {
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    ++backs_;
}

} // namespace qh
