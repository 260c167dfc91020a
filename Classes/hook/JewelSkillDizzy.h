// The gem skill that stuns the walking monsters: a frame after it is made it
// turns every monster dizzy for ten seconds under a swirl of stars, then gives
// each one that is still dizzy its state back.
// Depends on JewelSkillSprite, HookGame, DynamicTarget and engine/particles.
#pragma once

#include "Classes/hook/JewelSkillSprite.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace qh {

class JewelSkillDizzy : public Node, public JewelSkillSprite {
public:
    /// Frames the monsters stay dizzy.
    static constexpr int kDuration = 600;

    /// Waiting, with gem mode on; it starts itself on its first frame. Never on a layer itself.
    static JewelSkillDizzy* create(HookGame* game) { return makeAutoreleased<JewelSkillDizzy>(game); }
    const char* className() const override { return "JewelSkillDizzy"; }

    void doSkill(HookGame* game) override;
    void updateSkill(float dt, HookGame* game) override;
    void releaseSkill(HookGame* game) override;
    Node* getNode() override { return this; }
    ParticleSystem* getParticle() const { return particle_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit JewelSkillDizzy(HookGame* game);

private:
    static bool isMonster(const DynamicTarget& mover);

    RefPtr<ParticleSystem> particle_;
    int duration_ = 1;
    int frames_ = 0;
};

} // namespace qh
