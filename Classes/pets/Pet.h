// One pet of the pet park in one life stage: its nest, its egg or its skeleton,
// its speech bubble and its cheer badge, and the two flip-books of its life
// cycle. Everything that outlasts the park lives in the profile (Player), read
// and written by the pet's PetElementId. The kinds (PetOfKind and the four
// classes built on it) bring the pictures and movements; PetManager builds them.
// Depends on the shell's Player, Global and MusicControl.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace qh {

class Armature;
class BornEffect;
class GrowEffect;
class ParticleSystem;
class Sprite;

/// Life stage of a pet in the park.
using PetLifeStatus = int;

class Pet : public Node {
public:
    static constexpr PetLifeStatus kEgg = 0;
    static constexpr PetLifeStatus kYoung = 1;
    static constexpr PetLifeStatus kGrown = 2;
    /// What doAction reports.
    static constexpr int kNothing = 0;
    static constexpr int kHatched = 1;
    static constexpr int kGrewUp = 2;
    /// A born egg hatches on the first tick after this many seconds of ticks.
    static constexpr float kHatchDelay = 1.5f;

    ~Pet() override;
    const char* className() const override { return "Pet"; }

    /// One park frame of dt seconds: kNothing, kHatched (now young) or kGrewUp (now grown).
    virtual int doAction(float dt);
    /// Takes the stage from the profile; the kind makes egg and skeleton and sets the element first.
    virtual void initSelf();
    /// Plays what the stage and the selection ask for and takes the hit size.
    virtual void exchangeAction() {}
    /// Shows the egg (kEgg) or the skeleton at the stage's scale.
    virtual void setLifeStatus(PetLifeStatus status);
    /// Shows the bubble; the kind makes it or changes its picture first.
    virtual void setTip();

    /// Starts the hatch: owned and no longer born, saved at once.
    void doBorn();
    void finishBorn();
    /// Adds hearts with notes (kind 0) or hearts (any other kind) rising; true when that made it full.
    bool addHeart(int count, int kind);
    /// Starts the growth and hides the bubble.
    void doGrow();
    void finishGrow();

    /// Selection as the park shows it; a change replays the stage's action.
    void setBeSelected(bool selected);
    bool isBeSelected() const { return beSelected_; }
    /// Shows or hides the badge; a change saves "selected_pet" (the element, or -1).
    void setIsCheer(bool cheer);
    bool getIsCheer() const;

    int getElementId() const { return elementId_; }
    PetLifeStatus getLifeStatus() const { return lifeStatus_; }
    Armature* getArmature() const { return armature_.get(); }
    Sprite* getEgg() const { return egg_.get(); }
    Sprite* getTip() const { return tip_.get(); }
    ParticleSystem* getHeartEffect() const { return heartEffect_.get(); }
    BornEffect* getBornEffect() const { return bornEffect_.get(); }
    GrowEffect* getGrowEffect() const { return growEffect_.get(); }
    /// Hit size in points, unscaled: the skeleton's (young, grown) or the egg's.
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    /// Seconds of ticks received; never reset.
    float getElapsed() const { return elapsed_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    /// The nest and the hidden badge; the kind's initSelf adds the rest.
    Pet();

    RefPtr<ParticleSystem> heartEffect_;
    float width_ = 0;
    float height_ = 0;
    float elapsed_ = 0;
    int elementId_ = 0;
    PetLifeStatus lifeStatus_ = kEgg;
    bool beSelected_ = false;
    RefPtr<Sprite> tip_;
    RefPtr<Sprite> nest_;
    RefPtr<Sprite> cheerMark_;
    RefPtr<Sprite> egg_;
    RefPtr<Armature> armature_;
    RefPtr<GrowEffect> growEffect_;
    RefPtr<BornEffect> bornEffect_;
};

} // namespace qh
