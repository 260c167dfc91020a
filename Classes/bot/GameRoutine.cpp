#include "Classes/bot/GameRoutine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "Classes/bot/BotInput.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/game/GameControl.h"
#include "Classes/hook/Catch.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "engine/scene/MenuItem.h"

namespace qh {

namespace {

// The coins each picture pays, by TargetId 4001..4017, as a player learns them from the counter:
// the barrel is not worth setting off (it takes its neighbours with it), the chest pays 300 to
// 500, the rice bag no coins.
constexpr std::array<float, 17> kCoins = {1, 400, 50, 100, 250, 10, 20, 50, 700, 5, 30, 50, 50, 50, 50, 50, 1};
// A creature as a player sizes it up: about a middle nugget's pay and weight.
constexpr ThrowOption kCreature = {100, 6, 3, 0, 0};
constexpr int kCountLabelTag = GameControl::kPropCountTag;
constexpr float kClockLabelReach = 80;
// A player glances at the clock and the coins now and then, not every frame.
constexpr int kClockEvery = 30;
constexpr int kPlanEvery = 10;
// What a first catch is taken to pull at before the bot has seen its hook pull.
constexpr float kUsualPull = 19;
constexpr int kStrengthPull = 30;
constexpr int kStrengthFrames = 15 * 60;
constexpr int kHourglassAt = 10;
constexpr int kHourglassEvery = 60;
// A catch that would take longer than this to come in is worth a prop.
constexpr float kSlowPullFrames = 150;
constexpr float kHopelessPullFrames = 600;
constexpr float kWorthStrength = 100;
constexpr double kSwingLow = 190, kSwingHigh = 350;
constexpr double kUsualSwingStep = 1.5;
constexpr int kMostWait = 300;
constexpr float kSettleFrames = 360;
constexpr float kFlightSpeed = 4.5f;
// Places at the foot of the field to tap for a throw; the first not under a button is used.
constexpr std::array<Vec2, 4> kThrowPoints = {Vec2(400, 30), Vec2(600, 30), Vec2(250, 30), Vec2(400, 150)};

Vec2 direction(double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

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

bool isFree(const Target& target) {
    return target.getStatus() == Target::kIdle || target.getStatus() == Target::kOnCloud;
}

std::optional<int> clockShown(GameControl& game) {
    Node* anchor = game.getChildByTag(GameControl::kClockTag);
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

GameRoutine::GameRoutine(std::mt19937& random)
    : tolerance_(std::uniform_real_distribution<float>(0.8f, 1.0f)(random)) {}

ThrowOption GameRoutine::optionOf(const Target& target) {
    if (!Target::isKnownId(target.getId())) return {};
    return {kCoins[target.getId() - Target::kFirstId], target.getSpeed(), target.getSpeedType(), 0, 0};
}

void GameRoutine::play(GameControl& game, BotInput& input) {
    if (game.isBackGround() || game.getIsGameOver() || input.isFingerDown()) return;
    ++frames_;
    if (!hook_) {
        auto hooks = SceneReader::findAll<Hanger>(&game);
        if (hooks.empty()) return;
        hook_ = hooks.front(); // the role's own hook, there for the whole game
    }
    Hanger& hook = *hook_.get();
    watchHook(hook);
    readClock(game);
    if (useProps(game, hook, input)) return;
    throwIfBest(game, hook, input);
}

void GameRoutine::watchHook(const Hanger& hook) {
    const Vec2 at = hook.getWorldPosition();
    const int status = hook.getStatus();
    if (status == Hanger::kSwinging) {
        // The reel the hook swings round, which a thrown hook's distance is counted from.
        pivot_ = at - direction(hook.getAngle()) * hook.getDistanceToCentre();
        if (lastStatus_ == Hanger::kSwinging && hook.getAngle() != lastAngle_)
            swingStep_ = hook.getAngle() - lastAngle_;
    }
    // A catch of known weight coming in tells the hook's own pull: a step of (pull - weight) x 2 /
    // divisor tenths of a point.
    const Catch* caught = hook.getGrabbedCatch();
    const float step = (at - lastAt_).length();
    if (status == Hanger::kPulling && lastStatus_ == Hanger::kPulling && caught && step > 0 && step < 10) {
        float pull = step * 10 * static_cast<float>(caught->getSpeedType()) / 2 +
                     static_cast<float>(caught->getSpeed());
        if (frames_ < strengthUntil_) pull -= kStrengthPull;
        learnedPull_ = pull;
    }
    lastAngle_ = hook.getAngle();
    lastStatus_ = status;
    lastAt_ = at;
}

void GameRoutine::readClock(GameControl& game) {
    if (frames_ % kClockEvery != 1 && secondsLeft_) return;
    secondsLeft_ = clockShown(game);
    clockReadAt_ = frames_;
}

float GameRoutine::pullBase() const {
    const float own = learnedPull_ > 0 ? learnedPull_ : kUsualPull;
    return frames_ < strengthUntil_ ? own + kStrengthPull : own;
}

bool GameRoutine::throwIfBest(GameControl& game, Hanger& hook, BotInput& input) {
    if (hook.getStatus() != Hanger::kSwinging) {
        plan_.clear();
        return false;
    }
    if (!hook.getCanThrow()) return false;
    if (plan_.empty() || frames_ % kPlanEvery == 0) plan_ = reachable(game, hook);
    const float framesLeft = secondsLeft_ ? static_cast<float>(*secondsLeft_ * 60 - (frames_ - clockReadAt_))
                                          : std::numeric_limits<float>::max();
    const float pull = pullBase();
    float bestRate = 0;
    for (Reach& reach : plan_) {
        reach.option.swingFrames = swingFramesTo(reach.angle);
        bestRate = std::max(bestRate, ThrowChoice::rateOf(reach.option, pull, framesLeft));
    }
    trackMovers(game);
    const auto now = firstOnAim(game, hook, hook.getAngle(), true);
    ++waited_;
    // With nothing the swing can reach (hidden, or out of the swing), a player throws at anything
    // in the end rather than stand.
    const bool bored = plan_.empty() && waited_ > kMostWait;
    if (!bored) {
        if (!now) return false;
        const float rate = ThrowChoice::rateOf(now->option, pull, framesLeft);
        // A target that will not come onto the line (it moves, or stands behind others) is given up
        // bit by bit: the longer the wait, the less a throw must bring.
        const float settle = std::max(0.0f, 1 - static_cast<float>(waited_) / kSettleFrames);
        if (rate <= 0 || rate < tolerance_ * bestRate * settle) return false;
    }
    input.tap(freePoint(game));
    waited_ = 0;
    return true;
}

std::vector<GameRoutine::Reach> GameRoutine::reachable(GameControl& game, const Hanger& hook) const {
    const Vec2 pivot = pivot_;
    std::vector<Reach> out;
    for (Node* n : game.getChildren()) {
        Target* target = kinds_.asTarget(n);
        if (!target || !target->isVisible() || !isFree(*target)) continue;
        const Vec2 to = target->getWorldPosition() - pivot;
        double angle = std::atan2(to.y, to.x) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
        if (angle < kSwingLow || angle > kSwingHigh) continue;
        // Only what lies first on its own aim line can be had: what stands before it is taken instead.
        auto first = firstOnAim(game, hook, angle, false);
        if (first && first->node == target) out.push_back({angle, first->option});
    }
    return out;
}

std::optional<GameRoutine::Seen> GameRoutine::firstOnAim(GameControl& game, const Hanger& hook, double angle,
                                                         bool creatures) const {
    const Vec2 dir = direction(angle);
    const Vec2 from = pivot_ + dir * hook.getDistanceToCentre();
    std::optional<Seen> first;
    float nearest = std::numeric_limits<float>::max();
    // The gate puts its targets, and the figures of its creatures, straight on the game layer;
    // creatures are the figures below the hook (the role's own figure stands above it).
    for (Node* n : game.getChildren()) {
        if (!n->isVisible()) continue;
        std::optional<float> hit;
        ThrowOption option;
        Rect box;
        if (Target* target = kinds_.asTarget(n)) {
            if (!isFree(*target)) continue;
            box = SceneReader::screenRect(target, 8);
            option = optionOf(*target);
        } else if (creatures && kinds_.isFigure(n) && n->getWorldPosition().y < from.y) {
            box = creatureRect(*n);
            option = kCreature;
        } else {
            continue;
        }
        // The line thrown now is judged against where a moving thing will be when the hook gets there.
        if (creatures) box = Rect::fromCentre(ahead(n, from, Vec2(box.midX(), box.midY())), box.size);
        hit = rayHits(from, dir, box);
        if (hit && *hit < nearest) {
            nearest = *hit;
            option.distance = *hit;
            first = Seen{n, option};
        }
    }
    return first;
}

void GameRoutine::trackMovers(GameControl& game) {
    std::unordered_map<const Node*, Vec2> seen;
    pace_.clear();
    for (Node* n : game.getChildren()) {
        if (!n->isVisible() || !(kinds_.asTarget(n) || kinds_.isFigure(n))) continue;
        const Vec2 at = n->getWorldPosition();
        seen[n] = at;
        auto before = seenAt_.find(n);
        if (before != seenAt_.end() && before->second != at) pace_[n] = at - before->second;
    }
    seenAt_ = std::move(seen);
}

Vec2 GameRoutine::ahead(const Node* node, Vec2 from, Vec2 at) const {
    auto pace = pace_.find(node);
    if (pace == pace_.end()) return at;
    // Two rounds: the meeting point of the first guess gives the flight of the second.
    Vec2 meet = at;
    for (int round = 0; round < 2; ++round) meet = at + pace->second * ((meet - from).length() / kFlightSpeed);
    return meet;
}

float GameRoutine::swingFramesTo(double angle) const {
    const double step = std::abs(swingStep_) > 0 ? std::abs(swingStep_) : kUsualSwingStep;
    const double at = lastAngle_;
    double degrees = 0;
    if (swingStep_ >= 0) degrees = angle >= at ? angle - at : (kSwingHigh - at) + (kSwingHigh - angle);
    else degrees = angle <= at ? at - angle : (at - kSwingLow) + (angle - kSwingLow);
    return static_cast<float>(degrees / step);
}

bool GameRoutine::shortOfGoal(GameControl& game) const {
    // The HUD shows the coins and, to their right on the same line, the goal.
    Node* caption = game.getChildByTag(GameControl::kCaptionTag);
    if (!caption) return true;
    std::optional<int> coins, goal;
    float goalX = -1;
    for (Node* child : game.getChildren()) {
        auto shown = SceneReader::numberShown(child);
        if (!shown || !child->isVisible() || std::abs(child->getPositionY() - (caption->getPositionY() + 3)) > 1)
            continue;
        if (child->getPositionX() > goalX) {
            if (goal) coins = goal;
            goal = shown, goalX = child->getPositionX();
        } else {
            coins = shown;
        }
    }
    return !coins || !goal || *coins < *goal;
}

bool GameRoutine::useProps(GameControl& game, Hanger& hook, BotInput& input) {
    if (secondsLeft_ && *secondsLeft_ > 0 && *secondsLeft_ <= kHourglassAt &&
        frames_ - hourglassAt_ >= kHourglassEvery && shortOfGoal(game) && tapProp(game, "OnProp3", input)) {
        hourglassAt_ = frames_;
        secondsLeft_.reset();
        return true;
    }
    Catch* caught = hook.getStatus() == Hanger::kPulling ? hook.getGrabbedCatch() : nullptr;
    if (!caught || lastCatch_.get() == caught->asNode()) return false;
    lastCatch_ = caught->asNode();
    return useOnCatch(game, hook, *caught, input);
}

bool GameRoutine::useOnCatch(GameControl& game, Hanger& hook, Catch& caught, BotInput& input) {
    const Target* target = hook.getGrabbedTarget();
    if (target && target->getTypeById() == Target::kStoneType) return tapProp(game, "OnProp1", input);
    ThrowOption option = target ? optionOf(*target) : kCreature;
    option.weight = caught.getSpeed();
    option.speedType = caught.getSpeedType();
    option.distance = (hook.getWorldPosition() - pivot_).length() - static_cast<float>(hook.getDistanceToCentre());
    // What is left of its trip is the pull; the flight out is over.
    const float trip = ThrowChoice::tripFrames(option, pullBase());
    const float pullFrames = trip < 0 ? std::numeric_limits<float>::max() : trip - option.distance / kFlightSpeed;
    if (frames_ >= strengthUntil_ && pullFrames > kSlowPullFrames && option.worth >= kWorthStrength &&
        shortOfGoal(game) && tapProp(game, "OnProp2", input)) {
        strengthUntil_ = frames_ + kStrengthFrames;
        return true;
    }
    if (pullFrames > kHopelessPullFrames) return tapProp(game, "OnProp1", input);
    return false;
}

bool GameRoutine::tapProp(GameControl& game, const char* name, BotInput& input) {
    // The gem panel's menu holds twins of the prop buttons on the same spots; the count stands on
    // the prop button's own menu.
    for (MenuItem* button : SceneReader::findAll<MenuItem>(&game)) {
        Node* menu = button->getParent();
        if (button->getSelectorName() != name || !button->isVisibleInTree() || !menu) continue;
        auto held = SceneReader::numberShown(menu->getChildByTag(kCountLabelTag));
        if (!held) continue;
        if (*held <= 0) return false;
        input.tap(SceneReader::tapPointOf(button));
        return true;
    }
    return false;
}

Vec2 GameRoutine::freePoint(GameControl& game) const {
    for (Vec2 p : kThrowPoints) {
        if (!SceneReader::isOnButton(&game, p)) return p;
    }
    return kThrowPoints.front();
}

} // namespace qh
