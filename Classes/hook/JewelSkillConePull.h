// What the magnet and the gourd share: a picture at the hook's tip with a cone
// ahead of it while they wait, and on their start a pull that marks every target
// still to be caught inside the cone as drawn and, for 180 frames, shrinks the
// gem-skill scale in Global by which the drawn targets fly to the hook.
// Depends on JewelSkillSprite, Hanger, the targets, Global and engine/particles.
#pragma once

#include "Classes/hook/JewelSkillSprite.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace qh {

class JewelSkillConePull : public Sprite, public JewelSkillSprite {
public:
    /// Frames of the pull.
    static constexpr int kPullFrames = 180;
    /// How far ahead of the tip the cone's picture stands.
    static constexpr double kConeAhead = 130;

    /// The pull starts from wherever the hook is.
    void doSkill(HookGame* game) override;
    void updateSkill(float dt, HookGame* game) override;
    Node* getNode() override { return this; }
    Sprite* getCone() const { return cone_.get(); }
    ParticleSystem* getParticle() const { return particle_.get(); }

    /// One kind's pictures, cone and particle.
    struct Kind {
        const char* picture;
        const char* conePicture;
        double halfAngle; // degrees
        const char* particle;
    };

protected:
    JewelSkillConePull(const Kind& kind, HookGame* game, Hanger* hook);

    /// The kind's own part of a waiting frame, after the picture and cone follow the tip.
    virtual void wait(HookGame* game) = 0;
    /// Removes the particle, the cone and the skill from the layer and gives the hook back, and after
    /// a pull shows the fly-ins and the aim line again; false when it was done before.
    bool removeEffects(HookGame* game);
    /// Whether the pull has started.
    bool hasPulled() const { return particle_ != nullptr; }
    Hanger* getHook() const { return hook_.get(); }

private:
    void followTip();
    /// Marks what the cone holds as drawn; the largest distance of a drawn target.
    float drawTargets(HookGame* game);
    bool inCone(const Rect& box, double fromX, double fromY) const;

    const Kind& kind_;
    RefPtr<ParticleSystem> particle_;
    RefPtr<Sprite> cone_;
    WeakRef<Hanger> hook_;
    int duration_ = 0;
    float time_ = 0;
};

} // namespace qh
