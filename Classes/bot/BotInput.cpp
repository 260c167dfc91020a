#include "Classes/bot/BotInput.h"

#include "engine/scene/Director.h"

namespace qh {

namespace {
// A touch id no mouse or script uses by default, so the bot's finger never lifts a player's.
constexpr int kBotTouchId = 7;
} // namespace

void BotInput::touch(TouchPhase phase, Vec2 point) {
    Director::getInstance().eventDispatcher().queueTouch(phase, kBotTouchId, point);
}

void BotInput::beginFrame() {
    if (steps_.empty()) return;
    touch(steps_.front().phase, steps_.front().point);
    steps_.pop_front();
}

void BotInput::tap(Vec2 point) {
    if (isFingerDown()) return;
    touch(TouchPhase::Began, point);
    steps_.push_back({TouchPhase::Ended, point});
    ++taps_;
}

void BotInput::swipe(Vec2 from, Vec2 to) {
    if (isFingerDown()) return;
    touch(TouchPhase::Began, from);
    steps_.push_back({TouchPhase::Moved, to});
    steps_.push_back({TouchPhase::Ended, to});
    ++taps_;
}

void BotInput::type(const std::string& text) { Director::getInstance().eventDispatcher().queueText(text); }

void BotInput::back() {
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    ++backs_;
}

} // namespace qh
