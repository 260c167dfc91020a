// The walking monsters' template (DynamicTargetId 5001..5006): an edge bouncer
// that shows a speech bubble at its turns, is carried on the hook's tip, can be
// made dizzy, pays its pet element when collected and may add a reaction of its
// own to what it walks into. Each monster gives its values in a MonsterKind and
// its awards; the template does the rest. Depends on DynamicTarget,
// DizzySpecialEffect, Hanger, the shell's Global, Player and MusicControl and
// engine/scene, actions and skeleton.
#pragma once

#include <span>

#include "Classes/movers/DynamicTarget.h"

namespace qh {

class DizzySpecialEffect;
class Sprite;

/// The skeleton animations a monster of one DynamicTargetType plays on entering its statuses.
struct MonsterAnimations {
    int type;
    /// Statuses 0, 1 and 9.
    int walk;
    /// Statuses 2, 6 and 7.
    int hooked;
    /// Statuses 3 and 4.
    int end;
};

/// The values that set one monster apart.
struct MonsterKind {
    const char* skeleton;
    const char* armature;
    double width;
    double height;
    /// Tenths of a point per tick, for every type unless the kind says otherwise.
    double moveSpeed;
    /// Extra distance between the hook tip and the centre of the carried monster.
    float hangOffset;
    int hookedSound;
    /// The speech-bubble picture; null for none.
    const char* bubble;
    /// The dizzy clouds' x offset from the skeleton while it faces toward smaller x.
    float dizzyOffset;
    int speed;
    int speedType;
    /// Rows by type; types without a row take the fallback.
    std::span<const MonsterAnimations> animations;
    MonsterAnimations fallback;
    /// Animation of status 8 (eating); -1 when the kind refuses status 8.
    int eatAnimation = -1;
};

class DynamicTargetMonster : public DynamicTarget {
public:
    /// Speech-bubble z order on the game layer.
    static constexpr int kBubbleZ = 998;
    /// Z order of the skeleton while it hangs on the hook.
    static constexpr int kHookedZ = 997;

    ~DynamicTargetMonster() override;

    void doAction(float dt, HookGame* game) override;
    void setStatus(int status, Hanger* hook) override;
    int getSpeed() const override { return kind_.speed; }
    int getSpeedType() const override { return kind_.speedType; }
    /// The base reaction, then the kind's own unless the base reaction destroyed it.
    void intersectWithTarget(int targetId, Target* target, HookGame* game) override;

    /// The dizzy clouds, once built; null before.
    DizzySpecialEffect* getDizzyEffect() const;
    /// The speech bubble while it exists.
    Sprite* getBubble() const;

protected:
    DynamicTargetMonster(int id, int type, double x, double y, const MonsterKind& kind);

    /// The rest of the construction: the skeleton and starting status, then that status's entry
    /// actions. The kind's constructor calls it, so that the kind's own overrides run.
    void setUp();
    /// Builds the skeleton and starts moving at the kind's speed for the type.
    void setArmatureByTypeAndStatus(int type) override;
    void setAngle() override { setAngle1(); }

    /// Tenths of a point per tick for a DynamicTargetType; the kind's one speed unless overridden.
    virtual double moveSpeedOf(int type) const { return kind_.moveSpeed; }
    /// The kind's own reaction to a static target it walked into, after the base reaction.
    virtual void reactToTouch(int targetId, Target* target, HookGame* game) {}

    /// Pieces of the template tick the kinds that add steps of their own reuse.
    void stepStatus(float dt, HookGame* game);
    void stepDizzy(float dt, HookGame* game);
    void stepBubble(HookGame* game);
    /// Status 8 and the static target destroyed without award.
    void eat(Target* target);
    const MonsterAnimations& animationsOfType() const;

    const MonsterKind& kind_;
    RefPtr<DizzySpecialEffect> dizzyEffect_;
    RefPtr<Sprite> bubble_;
    bool showBubble_ = false;

private:
    void enterStatus(int status, Hanger* hook);
    void stepHooked();
    void stepEnd(bool paid);
    void stepDrawn();
    void removeBubble();
};

} // namespace qh
