// The gem skill of the bouncing ball: it waits at the hook's tip, and on the tap
// flies off along the hook's angle, bouncing off the bottom, the sides and its
// own start height four times, collecting every target it touches.
// Depends on JewelSkillSprite, Hanger, the targets, Global and engine/particles.
#pragma once

#include "Classes/hook/JewelSkillSprite.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace qh {

class JewelSkillBall : public Sprite, public JewelSkillSprite {
public:
    /// Bounces the ball makes before it ends.
    static constexpr int kBounces = 4;

    /// Takes the role's hook (hidden) and turns gem mode on; the caller adds the ball to the game layer.
    static JewelSkillBall* create(HookGame* game, Hanger* hook) { return makeAutoreleased<JewelSkillBall>(game, hook); }
    const char* className() const override { return "JewelSkillBall"; }

    void doSkill(HookGame* game) override;
    void updateSkill(float dt, HookGame* game) override;
    void releaseSkill(HookGame* game) override;
    Node* getNode() override { return this; }
    int getBouncesLeft() const { return bouncesLeft_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    JewelSkillBall(HookGame* game, Hanger* hook);

private:
    void fly();
    bool bounce();
    void collect(HookGame* game);

    WeakRef<Hanger> hook_;
    RefPtr<ParticleSystem> particle_;
    int bouncesLeft_ = 0;
    double x_ = 0, y_ = 0;
    double startHeight_ = 0;
    double cos_ = 0, sin_ = -1;
};

} // namespace qh
