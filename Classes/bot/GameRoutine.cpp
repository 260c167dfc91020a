#include "Classes/bot/GameRoutine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "Classes/bot/BotInput.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/game/GameControl.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "engine/scene/MenuItem.h"

namespace qh {

namespace {

// What a player makes of each picture, by TargetId 4001..4017: stones and bones are hardly worth
// the pull, gold by its size, the diamond, gems, chest and rice bag most.
constexpr std::array<int, 17> kWorth = {1, 3, 2, 3, 4, 1, 1, 0, 4, 1, 2, 3, 3, 3, 3, 3, 3};
constexpr int kCreatureWorth = 2;
constexpr int kBestWorth = 4;
// The count label on each prop button's menu.
constexpr int kCountLabelTag = 10086;
constexpr int kClockAnchorTag = 1;
constexpr float kClockLabelReach = 80;
constexpr int kHourglassAt = 10;
// A player glances at the clock now and then, not every frame.
constexpr int kClockEvery = 30;
constexpr int kHeavyWeight = 9;
// Places at the foot of the field to tap for a throw; the first not under a button is used.
constexpr std::array<Vec2, 4> kThrowPoints = {Vec2(400, 30), Vec2(600, 30), Vec2(250, 30), Vec2(400, 150)};

// Distance along the ray to the rectangle, or nothing when the ray misses it.
std::optional<float> rayHits(Vec2 from, Vec2 dir, const Rect& r) {
    float t0 = 0, t1 = std::numeric_limits<float>::max();
    const float lo[2] = {r.minX(), r.minY()}, hi[2] = {r.maxX(), r.maxY()};
    const float o[2] = {from.x, from.y}, d[2] = {dir.x, dir.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float a = (lo[axis] - o[axis]) / d[axis], b = (hi[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}

// A skeleton figure's own rectangle can be empty (its pictures are its bones'); a player sees a
// creature about this big round its place.
Rect creatureRect(const Node& figure) {
    constexpr float kCreatureSize = 60;
    Rect r = SceneReader::screenRect(&figure, 8);
    if (r.size.width > 0 && r.size.height > 0) return r;
    return Rect::fromCentre(figure.getWorldPosition(), Size(kCreatureSize, kCreatureSize));
}

std::optional<int> clockShown(GameControl& game) {
    Node* anchor = game.getChildByTag(kClockAnchorTag);
    if (!anchor) return std::nullopt;
    Vec2 at = anchor->getWorldPosition();
    std::optional<int> best;
    float bestDistance = kClockLabelReach;
    for (Node* child : game.getChildren()) {
        auto shown = SceneReader::numberShown(child);
        float distance = (child->getWorldPosition() - at).length();
        if (shown && child->isVisible() && distance < bestDistance) best = shown, bestDistance = distance;
    }
    return best;
}

} // namespace

GameRoutine::GameRoutine(std::mt19937& random) : pace_(std::uniform_int_distribution<int>(40, 100)(random)) {}

int GameRoutine::worthOf(int targetId) { return Target::isKnownId(targetId) ? kWorth[targetId - Target::kFirstId] : 0; }

int GameRoutine::worthAsked(int framesWaited) const { return std::max(0, kBestWorth - framesWaited / pace_); }

void GameRoutine::play(GameControl& game, BotInput& input) {
    if (game.isBackGround() || game.getIsGameOver() || input.isFingerDown()) return;
    ++frames_;
    if (!hook_) {
        auto hooks = SceneReader::findAll<Hanger>(&game);
        if (hooks.empty()) return;
        hook_ = hooks.front(); // the role's own hook, there for the whole game
    }
    Hanger& hook = *hook_.get();
    if (useProps(game, hook, input)) return;
    throwIfWorth(game, hook, input);
}

bool GameRoutine::throwIfWorth(GameControl& game, Hanger& hook, BotInput& input) {
    if (hook.getStatus() != Hanger::kSwinging || !hook.getCanThrow()) return false;
    ++waited_;
    if (bestWorthOnAim(game, hook) < std::max(1, worthAsked(waited_))) return false;
    input.tap(freePoint(game));
    waited_ = 0;
    return true;
}

int GameRoutine::bestWorthOnAim(GameControl& game, const Hanger& hook) const {
    double radians = hook.getAngle() * std::numbers::pi / 180;
    Vec2 dir(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)));
    Vec2 from = hook.getWorldPosition();
    int best = -1;
    // The gate puts its targets, and the figures of its creatures, straight on the game layer;
    // creatures are the figures below the hook (the role's own figure stands above it).
    for (Node* n : game.getChildren()) {
        if (!n->isVisible()) continue;
        if (Target* target = kinds_.asTarget(n)) {
            bool free = target->getStatus() == Target::kIdle || target->getStatus() == Target::kOnCloud;
            if (free && rayHits(from, dir, SceneReader::screenRect(target, 8)))
                best = std::max(best, worthOf(target->getId()));
        } else if (kinds_.isFigure(n) && n->getWorldPosition().y < from.y) {
            if (rayHits(from, dir, creatureRect(*n))) best = std::max(best, kCreatureWorth);
        }
    }
    return best;
}

bool GameRoutine::useProps(GameControl& game, Hanger& hook, BotInput& input) {
    if (!hourglassUsed_ && frames_ % kClockEvery == 0) {
        auto seconds = clockShown(game);
        if (seconds && *seconds > 0 && *seconds <= kHourglassAt && tapProp(game, "OnProp3", input)) {
            hourglassUsed_ = true;
            return true;
        }
    }
    Target* caught = hook.getStatus() == Hanger::kPulling ? hook.getGrabbedTarget() : nullptr;
    if (!caught || lastCatch_.get() == caught) return false;
    lastCatch_ = caught;
    if (caught->getTypeById() == Target::kStoneType) return tapProp(game, "OnProp1", input);
    if (caught->getSpeed() >= kHeavyWeight) return tapProp(game, "OnProp2", input);
    return false;
}

bool GameRoutine::tapProp(GameControl& game, const char* name, BotInput& input) {
    MenuItem* button = SceneReader::findButton(&game, name);
    if (!button) return false;
    Node* menu = button->getParent();
    auto held = menu ? SceneReader::numberShown(menu->getChildByTag(kCountLabelTag)) : std::nullopt;
    if (!held || *held <= 0) return false;
    input.tap(SceneReader::tapPointOf(button));
    return true;
}

Vec2 GameRoutine::freePoint(GameControl& game) const {
    for (Vec2 p : kThrowPoints) {
        if (!SceneReader::isOnButton(&game, p)) return p;
    }
    return kThrowPoints.front();
}

} // namespace qh
