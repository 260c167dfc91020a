// One object lying in the level that the hook can catch: gold, stones, the
// diamond, the gems, the rice bag, the chest, two further items and the
// explosive barrel. Its kind (TargetId 4001..4017) fixes its picture, weight,
// pay and how it reacts to each kind of hook. Made by the gate, which steps it
// each frame, pays it once collected and removes it once collected or destroyed.
// It is a Catch, as the hook and the role see what the hook holds.
// Depends on Catch, Hanger, HookGame, Global and engine/scene.
#pragma once

#include "Classes/hook/Catch.h"
#include "Classes/hook/TargetExchangeBing.h"
#include "Classes/hook/TargetExchangeEffect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace qh {

class Hanger;
class HookGame;

class Target : public Sprite, public Catch {
public:
    /// TargetId range and the ids the hook and the blasts treat apart.
    static constexpr int kFirstId = 4001;
    static constexpr int kLastId = 4017;
    static constexpr int kBarrel = 4001;
    static constexpr int kChest = 4002;
    static constexpr int kBigGold = 4005;
    static constexpr int kBigStone = 4008;
    /// Id of the gem of PropId 9..13 is kGemBase + the PropId.
    static constexpr int kGemBase = 4003;
    /// TargetType of stones.
    static constexpr int kStoneType = 1;
    /// TargetStatus.
    static constexpr int kIdle = 0;
    static constexpr int kCarried = 1;
    static constexpr int kDrawn = 2;
    static constexpr int kCollected = 3;
    static constexpr int kDestroyed = 4;
    static constexpr int kOnCloud = 5;
    /// Reach of a barrel's blast, in points (strictly within).
    static constexpr double kBlastRadius = 100;

    /// A target of the id whose picture's lower-left corner is at (x, y); null (logged) for an id
    /// outside 4001..4017, so no half-made target can reach the game.
    static Target* create(double x, double y, int id, int pointIndex, int yunIndex);
    const char* className() const override { return "Target"; }

    /// True for the ids 4001..4017.
    static bool isKnownId(int id) { return id >= kFirstId && id <= kLastId; }

    int getId() const override { return id_; }
    int getYunIndex() const { return yunIndex_; }
    int getPointIndex() const { return pointIndex_; }
    int getStatus() const override { return status_; }
    bool isCanCarry() const { return canCarry_; }
    bool isCanCarried() const override { return canCarry_; }
    /// TargetType 0..8 of the current id.
    int getTypeById() const;
    /// Weight of the current id.
    int getSpeed() const override;
    /// Divisor of the pull speed of the current id (2, 3 or 4).
    int getSpeedType() const override;
    /// The hook that carries it, or null.
    Hanger* getHanger() const { return hanger_.get(); }

    /// Changes the TargetStatus; 1 needs the carrying hook, 2 the hook it flies to.
    void setStatus(int status, Hanger* hook) override;
    /// The frame step: follow the hook, fly to a gem skill's hook, or shine.
    void doAction(float dt, HookGame* game);
    /// Credits the coins and the prop of the current id to the game's counters.
    void getAwards() override;
    /// Length of the gem-skill flight stored by setStatus(2).
    float getDistance() override;
    /// The hook touched it: it is grabbed, collected, burnt, changed or set off by the hook's kind.
    void intersectByHanger(HookGame* game, Hanger* hook);
    /// A blast or the player's bomb reaches it: destroyed; a barrel blasts what lies around it.
    void intersectByBomb(HookGame* game);

    /// As a catch: its own figure and content size are what the hook sees and hits.
    Node* asNode() const override { return const_cast<Target*>(this); }
    Node* getArmature() const override { return const_cast<Target*>(this); }
    double getWidth() const override { return getContentSize().width; }
    double getHeight() const override { return getContentSize().height; }
    void doIntersectWithHanger(HookGame* game, Hanger* hook) override { intersectByHanger(game, hook); }
    /// A blast (no target) destroys it; static targets do not touch one another.
    void intersectWithTarget(int targetId, Target* target, HookGame* game) override;
    /// No spell takes a static target.
    void recoverLastStatus() override {}
    /// Becomes the target of another id (a known one keeps its own hang offset otherwise).
    void exchangeBitmapAndId(int id);
    /// Shows the picture of the id, whole.
    void exchangeBitmap(int id);
    /// Starts the change flash at its centre.
    void addEffect();
    /// Steps the shine frames and the sparkle between them.
    void shine(float dt);

    TargetExchangeBing* getExchangeBing() const { return exchangeBing_.get(); }
    TargetExchangeEffect* getExchangeEffect() const { return exchangeEffect_.get(); }
    bool getIsShining() const { return isShining_; }
    int getShineFrame() const { return shineFrame_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Target(int id, int pointIndex, int yunIndex);

private:
    void initById();
    void grab(HookGame* game, Hanger* hook);
    void explodeBarrel(HookGame* game);
    /// Where the centre hangs under the hook.
    Vec2 hangingPoint(const Hanger& hook) const;
    /// The smallest missing gem's id, held to the five gems.
    static int missingGemId(HookGame* game);

    WeakRef<Hanger> hanger_;
    int id_;
    int yunIndex_;
    int pointIndex_;
    int status_ = kIdle;
    bool canCarry_ = true;
    double startX_ = 0, startY_ = 0;
    double flightX_ = 0, flightY_ = 0;
    float distance_ = 0;
    float hangOffset_ = 0;
    bool isShining_ = true;
    int shineId_ = -1;
    int shineFrame_ = 0;
    int shineFrameCount_ = 0;
    float shineElapsed_ = 0;
    RefPtr<TargetExchangeBing> exchangeBing_;
    RefPtr<TargetExchangeEffect> exchangeEffect_;
};

} // namespace qh
